// The frame differ: emulated cells against the cells the terminal shows.
#include "frontend/terminal/renderer.h"

#include <algorithm>

#include "frontend/terminal/colours.h"
#include "platform/cp437.h"

namespace pc {
namespace {

bool is_blank(std::uint8_t ch) { return ch == 0x00 || ch == 0x20 || ch == 0xFF; }

}  // namespace

int view_top_for(int cursor_row, int terminal_rows) {
  const int shown = std::min(terminal_rows, screen_rows);
  if (shown <= 0) return 0;
  const int row = std::clamp(cursor_row, 0, screen_rows - 1);
  return row < shown ? 0 : row - shown + 1;
}

Renderer::Renderer(const TermCaps& caps, RenderOptions options)
    : caps_(caps), options_(options), pen_(caps, options.monochrome, options.direct_colour), cursor_(caps) {}

void Renderer::resize(int rows, int cols) {
  rows_ = std::max(rows, 1);
  cols_ = std::max(cols, 1);
  invalidate();
}

void Renderer::invalidate() {
  clear_pending_ = true;
  changed_rows_.invalidate();
  for (auto& row : shown_) row.fill(Shown{});
  pen_.forget();
  cursor_.forget();
}

int Renderer::take_delay_ms() {
  const int ms = delay_ms_;
  delay_ms_ = 0;
  return ms;
}

Renderer::Shown Renderer::effective(const VideoState& video, int row, int col) const {
  Shown cell;
  cell.known = true;
  cell.ch = video.ch(row, col) == 0x00 ? 0x20 : video.ch(row, col);
  CellLook pc_look = cell_look(video.attr(row, col), video.mode);
  if (pc_look.blink && own_blink()) {
    if (!blink_visible_) cell.ch = 0x20;
    pc_look.blink = false;
  }
  PenLook& look = cell.look;
  if (options_.monochrome) {
    const MonoLook mono = mono_terminal_look(pc_look);
    look.fg = look.bg = 0;
    look.reverse = mono.reverse && !caps_.rev.empty();
    look.bold = mono.bold && !caps_.bold.empty();
    look.underline = mono.underline && !caps_.smul.empty();
    look.blink = mono.blink && !caps_.blink.empty();
    look.invisible = mono.invisible;
    if (look.invisible && caps_.invis.empty()) cell.ch = 0x20;  // the nearest: a blank
  } else {
    look.fg = pc_look.fg;
    look.bg = pc_look.bg;
    look.bold = (look.fg & 8) != 0 && !options_.direct_colour && caps_.colors < 16;
    look.blink = pc_look.blink && !caps_.blink.empty();
    look.underline = pc_look.underline && !caps_.smul.empty();
  }
  if (is_blank(cell.ch) && !look.underline) {
    look.fg = PenLook::any_colour;
    look.bold = look.blink = look.invisible = false;
    if (leaving_ && !options_.monochrome && !look.reverse && look.bg == 0) look.bg = PenLook::terminal_colour;
  }
  return cell;
}

// Whether erased cells show this blank: in colour only where erasing fills with the current
// background (bce); without colours, a blank that is neither reversed nor underlined.
bool Renderer::erasable(const PenLook& look) const {
  if (look.fg != PenLook::any_colour || look.underline || look.reverse) return false;
  // The terminal's own background is what erasing gives with the default pen, bce or not.
  return options_.monochrome || caps_.bce || look.bg == PenLook::terminal_colour;
}

PenLook Renderer::blank_look(const VideoState& video) const {
  std::array<int, 8> count{};
  for (int r = 0; r < screen_rows; ++r)
    for (int c = 0; c < screen_cols; ++c) {
      const Shown cell = effective(video, r, c);
      if (cell.look.fg == PenLook::any_colour && !options_.monochrome) ++count[cell.look.bg & 7];
    }
  PenLook look;
  look.fg = PenLook::any_colour;
  look.bg =
      options_.monochrome ? 0 : static_cast<std::uint8_t>(std::max_element(count.begin(), count.end()) - count.begin());
  return look;
}

void Renderer::clear_screen(const VideoState& video, std::string& out) {
  out += cap(caps_.sgr0);
  pen_.forget();
  // A clear fills the terminal with the current background where it erases so (or with
  // plain blanks on a terminal without colours): the cells it leaves are then known. Only
  // where the terminal is the PC screen's width, so that no colour lands beyond it.
  const PenLook blank = blank_look(video);
  const bool known = erasable(blank) && full_width() && rows_ <= screen_rows;
  if (known && !options_.monochrome) pen_.set(blank, out, delay_ms_);
  out += cap(caps_.clear);
  for (auto& row : shown_) row.fill(known ? Shown{0x20, blank, true} : Shown{});
  cursor_.set_place(0, 0);
  clear_pending_ = false;
}

std::string Renderer::frame(const VideoState& video) {
  std::string out;
  if (clear_pending_) clear_screen(video, out);
  view_top_ = view_top_for(video.cursor_row, rows_);
  const int used_rows = std::min(rows_, screen_rows);
  std::string cells;
  corner_written_ = false;
  // The rows whose bytes are as last drawn, in the same look and view, show already.
  const std::uint32_t look = static_cast<std::uint32_t>(video.mode) | (blink_visible_ ? 0x100u : 0u) |
      (static_cast<std::uint32_t>(view_top_) << 9) | (leaving_ ? 0x4000u : 0u);
  const std::uint32_t changed = changed_rows_.take(video, look);
  for (int r = 0; r < used_rows; ++r)
    if ((changed >> (r + view_top_) & 1u) != 0) draw_row(video, r, cells);
  // The terminal's bottom-right cell: with automatic margins on, writing it could scroll the
  // terminal, so they are switched off around a frame that writes it.
  const bool guard = corner_written_ && !caps_.rmam.empty();
  if (guard) out += cap(caps_.rmam);
  out += cells;
  if (guard) out += cap(caps_.smam);
  // The emulated cursor's cell, kept on the rows and columns the terminal shows.
  const int row = std::clamp(static_cast<int>(video.cursor_row) - view_top_, 0, used_rows - 1);
  const int col = std::clamp(static_cast<int>(video.cursor_col), 0, std::min(cols_, screen_cols) - 1);
  cursor_.place(video, row, col, out, delay_ms_);
  if (bell_pending_) out += padded(caps_, caps_.bel);
  bell_pending_ = false;
  return out;
}

void Renderer::draw_row(const VideoState& video, int term_row, std::string& out) {
  const int row = term_row + view_top_;
  const int cols = std::min(cols_, screen_cols);
  std::array<Shown, screen_cols> want{};
  auto& shown = shown_[static_cast<std::size_t>(term_row)];
  int first = -1, last = -1;
  for (int c = 0; c < cols; ++c) {
    want[c] = effective(video, row, c);
    if (!(shown[c] == want[c])) {
      if (first < 0) first = c;
      last = c;
    }
  }
  int c = first;
  while (first >= 0 && c <= last) {
    int gap = 0;  // cells the terminal already shows
    std::size_t gap_bytes = 0;
    bool same_pen = true;
    while (c + gap <= last && shown[c + gap] == want[c + gap]) {
      gap_bytes += options_.utf8 ? cp437_utf8(want[c + gap].ch).size() : 1;
      same_pen = same_pen && pen_.shows(want[c + gap].look);
      ++gap;
    }
    if (gap > 0) {
      // Write them again where that is shorter than moving over them.
      const bool here = cursor_.at(term_row, c);
      if (!here || !same_pen || gap_bytes >= cursor_.motion(term_row, c + gap, delay_ms_).size()) {
        c += gap;
        continue;
      }
      for (int g = 0; g < gap; ++g, ++c) draw_cell(term_row, c, want[c], out);
      continue;
    }
    if (erase_run(term_row, c, last, want, out)) {
      while (c <= last && shown[c] == want[c]) ++c;
      continue;
    }
    draw_cell(term_row, c, want[c], out);
    ++c;
  }
}

// A run of the same erasable blank from col on, erased at once where that is shorter than
// writing it: to the end of the row (el), or so many cells (ech), the cursor staying.
bool Renderer::erase_run(int term_row, int col, int last, const std::array<Shown, screen_cols>& want,
                         std::string& out) {
  const PenLook& look = want[col].look;
  if (!erasable(look) || want[col].ch != 0x20) return false;
  const int cols = std::min(cols_, screen_cols);
  int end = col;  // one past the run
  while (end < cols && want[end].ch == 0x20 && want[end].look == look) ++end;
  const int written = std::min(end, last + 1) - col;  // the cells that writing would send
  const bool to_end = end == cols && full_width() && !caps_.el.empty();
  if (!to_end && caps_.ech.empty()) return false;
  const int erased = to_end ? cols - col : written;
  const std::string erase = to_end ? cap(caps_.el) : cap(tparm1(caps_.ech, erased));
  std::size_t cost = erase.size();
  if (!to_end && col + erased <= last)  // and the way on from col past the erased cells
    cost += cursor_.motion_from(term_row, col, term_row, col + erased, delay_ms_).size();
  if (cost >= static_cast<std::size_t>(written)) return false;
  cursor_.move_to(term_row, col, out, delay_ms_);
  pen_.set(look, out, delay_ms_);
  out += erase;
  auto& shown = shown_[static_cast<std::size_t>(term_row)];
  for (int k = col; k < col + erased; ++k) shown[k] = Shown{0x20, look, true};
  cursor_.set_place(term_row, col);
  return true;
}

void Renderer::draw_cell(int term_row, int col, const Shown& cell, std::string& out) {
  const bool at_corner = corner(term_row, col) && caps_.am;
  auto& shown = shown_[static_cast<std::size_t>(term_row)];
  if (at_corner && caps_.rmam.empty() && !caps_.xenl) {
    // No way to switch the margins off: write the corner's glyph one cell to the left, then
    // insert the left cell's glyph in front of it, which pushes the corner glyph into place.
    if (col == 0) return;
    Shown left = shown[col - 1];
    if (!left.known || (caps_.ich1.empty() && caps_.smir.empty())) {
      shown[col] = cell;  // the terminal cannot show this cell: leave it alone
      return;
    }
    draw_cell(term_row, col - 1, cell, out);
    cursor_.move_to(term_row, col - 1, out, delay_ms_);
    out += cap(caps_.ich1.empty() ? caps_.smir : caps_.ich1);
    pen_.set(left.look, out, delay_ms_);
    put_glyph(left.ch, out);
    if (caps_.ich1.empty()) out += cap(caps_.rmir);
    shown[col - 1] = left;
    shown[col] = cell;
    cursor_.lose_place();
    return;
  }
  cursor_.move_to(term_row, col, out, delay_ms_);
  pen_.set(cell.look, out, delay_ms_);
  if (at_corner) corner_written_ = true;
  put_glyph(cell.ch, out);
  shown[col] = cell;
  if (col + 1 >= cols_) {
    cursor_.lose_place();  // at the margin the terminal's cursor position is its own affair
  } else {
    cursor_.set_place(term_row, col + 1);
  }
}

void Renderer::put_glyph(std::uint8_t ch, std::string& out) const {
  if (options_.utf8) {
    out += cp437_utf8(ch);
  } else {
    out += cp437_ascii(ch);
  }
}

int Renderer::first_free_row() const {
  const int used_rows = std::min(rows_, screen_rows);
  for (int r = used_rows - 1; r >= 0; --r)
    for (const Shown& cell : shown_[static_cast<std::size_t>(r)]) {
      const PenLook& look = cell.look;
      const bool own = cell.ch == 0x20 && look.fg == PenLook::any_colour && !look.underline && !look.reverse &&
          (options_.monochrome || look.bg == PenLook::terminal_colour);
      if (cell.known && !own) return r + 1;
    }
  return 0;
}

std::string Renderer::leave(const VideoState& video) {
  leaving_ = true;
  std::string out = frame(video);
  leaving_ = false;
  const int used_rows = std::min(rows_, screen_rows);
  const int cursor = std::clamp(static_cast<int>(video.cursor_row) - view_top_, 0, used_rows - 1);
  out += cap(caps_.sgr0);
  out += cursor_.to_row(std::max(cursor, first_free_row()), rows_);
  invalidate();  // whatever comes next starts afresh
  return out;
}

}  // namespace pc
