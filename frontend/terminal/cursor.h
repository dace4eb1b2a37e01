// The renderer's cursor on the terminal: where it is, its shape and visibility, the shortest
// motion to a cell, and the bytes that give the terminal its own cursor back.
#pragma once

#include <cstdint>
#include <string>

#include "frontend/terminal/term_caps.h"
#include "platform/video.h"

namespace pc {

// The terminal's cursor as far as the bytes sent so far tell. Rows and columns are the
// terminal's, from 0.
class TermCursor {
 public:
  // A cursor whose place, shape and visibility are not known.
  explicit TermCursor(const TermCaps& caps) : caps_(caps) {}

  // Place, shape and visibility no longer known (at start, after a resume or a resize).
  void forget();
  // The place no longer known (past the margin, after an insert): the next move addresses.
  void lose_place() { row_ = col_ = -1; }
  // The terminal put its cursor here by itself (a clear, an erase, a glyph written).
  void set_place(int row, int col) {
    row_ = row;
    col_ = col;
  }
  // Whether the cursor stands on this cell; false while its place is not known.
  bool at(int row, int col) const { return row_ == row && col_ == col; }

  // The shortest bytes from where the cursor is to this cell: on its row a count or a column
  // (cuf, cub, hpa), single steps (cuf1, cub1), a carriage return and steps; else the address
  // (cup). Padding delays a terminal without a pad character must wait are added to delay_ms.
  std::string motion(int row, int col, int& delay_ms) const;
  // The same from the cell (from_row, from_col), wherever the cursor is now.
  std::string motion_from(int from_row, int from_col, int row, int col, int& delay_ms) const;
  // Appends to out the motion to this cell (nothing when the cursor is there) and keeps it.
  void move_to(int row, int col, std::string& out, int& delay_ms);
  // Appends to out what shows the emulated cursor at this cell: hidden (civis), or shown
  // (cnorm) in the PC cursor's shape, a block or an underline (a cursor style where the
  // terminal has one, else cvvis for a block), then moved there.
  void place(const VideoState& video, int row, int col, std::string& out, int& delay_ms);

  // Attributes off, cursor shown in the terminal's own shape, automatic margins on.
  std::string restore_bytes() const;
  // The cursor to column 0 of this row; a row at or past the terminal's last (rows) is reached
  // by scrolling the terminal once from its last row (ind, else a newline).
  std::string to_row(int row, int rows) const;

 private:
  // The cursor's shape and visibility as last sent; unknown: send them again.
  enum class Shape : std::uint8_t { unknown, underline, block };
  enum class Visibility : std::uint8_t { unknown, hidden, shown };

  TermCaps caps_;
  int row_ = -1, col_ = -1;  // where the terminal's cursor is; -1: not known
  Shape shape_ = Shape::unknown;
  Visibility visibility_ = Visibility::unknown;
};

}  // namespace pc
