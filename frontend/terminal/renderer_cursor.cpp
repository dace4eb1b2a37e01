// The renderer's cursor: the shortest motion, the cursor's place, shape and visibility, the
// bytes that give the terminal its own cursor back, and where the cursor goes as the program
// leaves the terminal.
#include <algorithm>

#include "frontend/terminal/renderer.h"

namespace pc {

// The shortest way from where the cursor is: on its row a count or a column (cuf, cub, hpa),
// single steps (cuf1, cub1), a carriage return and steps; else the address (cup).
std::string Renderer::motion(int row, int col) {
  std::string best = cap(tparm2(caps_.cup, row, col));
  if (cur_row_ != row || cur_col_ < 0) return best;
  auto consider = [&best](const std::string& way) {
    if (!way.empty() && way.size() < best.size()) best = way;
  };
  auto steps = [](const std::string& one, int n) {
    std::string way;
    for (int i = 0; i < n && !one.empty(); ++i) way += one;
    return way;
  };
  const int dc = col - cur_col_;
  if (!caps_.hpa.empty()) consider(cap(tparm1(caps_.hpa, col)));
  if (dc > 0) {
    if (!caps_.cuf.empty()) consider(cap(tparm1(caps_.cuf, dc)));
    if (dc <= 4) consider(steps(cap(caps_.cuf1), dc));
  } else if (dc < 0) {
    if (!caps_.cub.empty()) consider(cap(tparm1(caps_.cub, -dc)));
    if (-dc <= 4) consider(steps(cap(caps_.cub1), -dc));
    if (!caps_.cr.empty()) {
      if (col == 0) consider(cap(caps_.cr));
      if (col > 0 && !caps_.cuf.empty()) consider(cap(caps_.cr) + cap(tparm1(caps_.cuf, col)));
    }
  }
  return best;
}

void Renderer::move_to(int row, int col, std::string& out) {
  if (cur_row_ == row && cur_col_ == col) return;
  out += motion(row, col);
  cur_row_ = row;
  cur_col_ = col;
}

void Renderer::place_cursor(const VideoState& video, std::string& out) {
  if (video.cursor_hidden()) {
    if (visibility_ != Visibility::hidden) out += cap(caps_.civis);
    visibility_ = Visibility::hidden;
  } else {
    const bool newly_shown = visibility_ != Visibility::shown;
    if (newly_shown) out += cap(caps_.cnorm);
    visibility_ = Visibility::shown;
    // The cell is 8 scan lines high in colour text, 14 on the monochrome adapter.
    const int height = video.mode == 7 ? 14 : 8;
    const int lines = video.cursor_end >= video.cursor_start ? video.cursor_end - video.cursor_start + 1 : height;
    const Shape shape = lines * 3 < height ? Shape::underline : Shape::block;
    if (shape != shape_ || newly_shown) {
      if (!caps_.ss.empty()) {
        out += cap(tparm1(caps_.ss, shape == Shape::block ? 1 : 3));  // blinking, as the PC's cursor
      } else if (shape == Shape::block) {
        out += cap(caps_.cvvis);
      } else if (!newly_shown) {
        out += cap(caps_.cnorm);
      }
      shape_ = shape;
    }
  }
  const int used_rows = std::min(rows_, screen_rows);
  const int row = std::clamp(static_cast<int>(video.cursor_row) - view_top_, 0, used_rows - 1);
  const int col = std::clamp(static_cast<int>(video.cursor_col), 0, std::min(cols_, screen_cols) - 1);
  move_to(row, col, out);
}

std::string Renderer::restore_bytes() const {
  std::string out = padded(caps_, caps_.sgr0);
  if (!caps_.ss.empty()) out += padded(caps_, caps_.se);
  out += padded(caps_, caps_.cnorm);
  if (caps_.am) out += padded(caps_, caps_.smam);
  return out;
}

// The terminal row after the last one that shows anything but blanks in the terminal's own
// look; 0 when none does.
int Renderer::first_free_row() const {
  const int used_rows = std::min(rows_, screen_rows);
  for (int r = used_rows - 1; r >= 0; --r)
    for (const Shown& cell : shown_[static_cast<std::size_t>(r)]) {
      const Look& look = cell.look;
      const bool own = cell.ch == 0x20 && look.fg == any_colour && !look.underline && !look.reverse &&
          (options_.monochrome || look.bg == terminal_colour);
      if (cell.known && !own) return r + 1;
    }
  return 0;
}

// A row at or past the terminal's last is reached by scrolling the terminal once from it.
std::string Renderer::cursor_to_row(int row) const {
  if (row < rows_) return padded(caps_, tparm2(caps_.cup, row, 0));
  const std::string scroll = caps_.ind.empty() ? std::string("\n") : padded(caps_, caps_.ind);
  return padded(caps_, tparm2(caps_.cup, rows_ - 1, 0)) + scroll;
}

std::string Renderer::leave(const VideoState& video) {
  leaving_ = true;
  std::string out = frame(video);
  leaving_ = false;
  const int used_rows = std::min(rows_, screen_rows);
  const int cursor = std::clamp(static_cast<int>(video.cursor_row) - view_top_, 0, used_rows - 1);
  out += cap(caps_.sgr0);
  out += cursor_to_row(std::max(cursor, first_free_row()));
  invalidate();  // whatever comes next starts afresh
  return out;
}

std::string Renderer::below_screen_bytes() const { return cursor_to_row(std::min(rows_, screen_rows)); }

}  // namespace pc
