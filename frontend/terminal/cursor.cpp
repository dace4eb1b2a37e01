// The renderer's cursor: the shortest motion, the cursor's place, shape and visibility, the
// bytes that give the terminal its own cursor back, and the way to a row below the screen.
#include "frontend/terminal/cursor.h"

namespace pc {

// Builds the bytes that move and shape the terminal's cursor, and remembers what they did so that
// later calls send only changes. motion and motion_from only compute; move_to and place append to
// out and update the record. After forget, the next move uses the full address and the next place
// sends visibility again.
void TermCursor::forget() {
  row_ = col_ = -1;
  shape_ = Shape::unknown;
  visibility_ = Visibility::unknown;
}

std::string TermCursor::motion(int row, int col, int& delay_ms) const {
  return motion_from(row_, col_, row, col, delay_ms);
}

std::string TermCursor::motion_from(int from_row, int from_col, int row, int col, int& delay_ms) const {
  auto cap = [this, &delay_ms](const std::string& value) { return padded(caps_, value, 1, delay_ms); };
  std::string best = cap(tparm2(caps_.cup, row, col));
  // Relative motion needs a known start on the same row; otherwise the full address is the answer.
  if (from_row != row || from_col < 0) return best;
  auto consider = [&best](const std::string& way) {
    // An empty way means the capability is missing, not a free move. On a tie the earlier
    // candidate stays.
    if (!way.empty() && way.size() < best.size()) best = way;
  };
  auto steps = [](const std::string& one, int n) {
    std::string way;
    for (int i = 0; i < n && !one.empty(); ++i) way += one;
    return way;
  };
  const int dc = col - from_col;
  if (!caps_.hpa.empty()) consider(cap(tparm1(caps_.hpa, col)));
  if (dc > 0) {
    if (!caps_.cuf.empty()) consider(cap(tparm1(caps_.cuf, dc)));
    if (dc <= 4) consider(steps(cap(caps_.cuf1), dc));
  } else if (dc < 0) {
    if (!caps_.cub.empty()) consider(cap(tparm1(caps_.cub, -dc)));
    // Where cub1 is a one-byte backspace, three columns back cost 3 bytes against 4 for ESC[3D.
    if (-dc <= 4) consider(steps(cap(caps_.cub1), -dc));
    if (!caps_.cr.empty()) {
      if (col == 0) consider(cap(caps_.cr));
      // Column 0 is left out because the carriage return alone reaches it, and terminals commonly
      // take a count of 0 as 1.
      if (col > 0 && !caps_.cuf.empty()) consider(cap(caps_.cr) + cap(tparm1(caps_.cuf, col)));
    }
  }
  return best;
}

void TermCursor::move_to(int row, int col, std::string& out, int& delay_ms) {
  if (at(row, col)) return;
  out += motion(row, col, delay_ms);
  set_place(row, col);
}

void TermCursor::place(const VideoState& video, int row, int col, std::string& out, int& delay_ms) {
  auto cap = [this, &delay_ms](const std::string& value) { return padded(caps_, value, 1, delay_ms); };
  if (video.cursor_hidden()) {
    if (visibility_ != Visibility::hidden) out += cap(caps_.civis);
    visibility_ = Visibility::hidden;
  } else {
    // cnorm can change the shape as well, so a cursor just made visible gets its shape sent again.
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
        // Takes back an earlier cvvis; a newly shown cursor has already had its cnorm above.
        out += cap(caps_.cnorm);
      }
      shape_ = shape;
    }
  }
  move_to(row, col, out, delay_ms);
}

std::string TermCursor::restore_bytes() const {
  std::string out = padded(caps_, caps_.sgr0);
  if (!caps_.ss.empty()) out += padded(caps_, caps_.se);
  out += padded(caps_, caps_.cnorm);
  if (caps_.am) out += padded(caps_, caps_.smam);
  return out;
}

std::string TermCursor::to_row(int row, int rows) const {
  if (row < rows) return padded(caps_, tparm2(caps_.cup, row, 0));
  const std::string scroll = caps_.ind.empty() ? std::string("\n") : padded(caps_, caps_.ind);
  // With 24 rows, row 24 is reached by addressing row 23 and scrolling, as the scroll works from
  // the bottom row.
  return padded(caps_, tparm2(caps_.cup, rows - 1, 0)) + scroll;
}

}  // namespace pc
