// Draws the emulated screen into a terminal's main screen. It keeps the frame it last sent
// and, for each row, the span of cells that differ from the new screen; a frame sends only
// those cells, only the attributes that change between them, then places the cursor.
// Pure: it turns screens into bytes, and the front end writes them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "frontend/terminal/colours.h"
#include "frontend/terminal/term_caps.h"
#include "platform/video.h"

namespace pc {

struct RenderOptions {
  bool utf8 = true;            // glyphs as UTF-8; else their plain ASCII stand-ins
  bool direct_colour = false;  // the exact CGA palette (24-bit colour)
};

// On a terminal of fewer than 25 rows (80 x 24) the emulated screen is shown from row 1,
// except while the emulated cursor stands below the terminal's last row: then the view moves
// down just far enough to show the cursor's row (rows 2-25 on 24 rows). So the title window
// shows while the program runs and when it ends (cursor on row 6), and a prompt or marquee on
// row 25, where the cursor is, shows when it is there.
int view_top_for(int cursor_row, int terminal_rows);

class Renderer {
 public:
  Renderer(const TermCaps& caps, RenderOptions options);

  // The terminal's size. The next frame clears the terminal and draws every cell.
  void resize(int rows, int cols);
  // The next frame clears the terminal and draws every cell (after a resume, a resize).
  void invalidate();
  // The next frame rings the terminal's bell.
  void ring_bell() { bell_pending_ = true; }
  // Blinking where the terminal has no blink attribute: in the off phase blinking cells show
  // as blanks in their background colour. Ignored where the terminal blinks itself.
  void set_blink_visible(bool visible) { blink_visible_ = visible; }
  bool own_blink() const { return caps_.blink.empty(); }

  // The bytes that bring the terminal from what it shows to this screen.
  std::string frame(const VideoState& video);

  int view_top() const { return view_top_; }
  // Attributes off, cursor shown in the terminal's own shape, automatic margins on.
  std::string restore_bytes() const;

 private:
  enum class Shape : std::uint8_t { unknown, underline, block };
  enum class Visibility : std::uint8_t { unknown, hidden, shown };

  struct Shown {
    std::uint8_t ch = 0;
    CellLook look;
    bool known = false;
  };
  struct Pen {
    bool known = false;  // false: after sgr0 or at start, colours are the terminal's own
    bool bold = false, blink = false, underline = false;
    int fg = -1, bg = -1;
  };

  Shown effective(const VideoState& video, int row, int col) const;
  void draw_row(const VideoState& video, int term_row, std::string& out);
  void draw_cell(int term_row, int col, const Shown& cell, std::string& out);
  void put_glyph(std::uint8_t ch, std::string& out) const;
  void set_pen(const CellLook& look, std::string& out);
  void move_to(int row, int col, std::string& out);
  void place_cursor(const VideoState& video, std::string& out);
  std::string fg_bytes(int colour) const;
  std::string bg_bytes(int colour) const;
  bool corner(int term_row, int col) const;

  TermCaps caps_;
  RenderOptions options_;
  int rows_ = screen_rows, cols_ = screen_cols;
  int view_top_ = 0;
  bool clear_pending_ = true;
  bool bell_pending_ = false;
  bool blink_visible_ = true;
  std::array<std::array<Shown, screen_cols>, screen_rows> shown_{};
  std::array<std::string, 16> fg_, bg_;  // the colours' sequences, worked out once
  Pen pen_;
  int cur_row_ = -1, cur_col_ = -1;  // where the terminal's cursor is; -1: not known
  Shape shape_ = Shape::unknown;
  Visibility visibility_ = Visibility::unknown;
  bool corner_written_ = false;  // this frame writes the terminal's bottom-right cell
};

}  // namespace pc
