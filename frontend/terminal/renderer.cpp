// The frame differ: emulated cells against the cells the terminal shows.
#include "frontend/terminal/renderer.h"

#include <algorithm>

#include "platform/cp437.h"

namespace pc {
namespace {

// A run of unchanged cells shorter than this is sent again rather than jumped over: a cursor
// address costs about as much.
constexpr int jump_gap = 5;

constexpr std::uint8_t any_colour = 0xFF;  // a blank's foreground: it does not show

bool is_blank(std::uint8_t ch) { return ch == 0x00 || ch == 0x20 || ch == 0xFF; }

}  // namespace

int view_top_for(int cursor_row, int terminal_rows) {
  const int shown = std::min(terminal_rows, screen_rows);
  if (shown <= 0) return 0;
  const int row = std::clamp(cursor_row, 0, screen_rows - 1);
  return row < shown ? 0 : row - shown + 1;
}

Renderer::Renderer(const TermCaps& caps, RenderOptions options) : caps_(caps), options_(options) {
  for (int colour = 0; colour < 16; ++colour) {
    fg_[static_cast<std::size_t>(colour)] = fg_bytes(colour);
    bg_[static_cast<std::size_t>(colour)] = bg_bytes(colour);
  }
}

void Renderer::resize(int rows, int cols) {
  rows_ = std::max(rows, 1);
  cols_ = std::max(cols, 1);
  invalidate();
}

void Renderer::invalidate() {
  clear_pending_ = true;
  changed_rows_.invalidate();
  for (auto& row : shown_) row.fill(Shown{});
  pen_ = Pen{};
  cur_row_ = cur_col_ = -1;
  shape_ = Shape::unknown;
  visibility_ = Visibility::unknown;
}

Renderer::Shown Renderer::effective(const VideoState& video, int row, int col) const {
  Shown cell;
  cell.known = true;
  cell.ch = video.ch(row, col) == 0x00 ? 0x20 : video.ch(row, col);
  const std::uint8_t attr = video.attr(row, col);
  cell.look = cell_look(attr, video.mode);
  if (cell.look.blink && own_blink()) {
    if (!blink_visible_) cell.ch = 0x20;
    cell.look.blink = false;
  }
  if (is_blank(cell.ch) && !cell.look.underline) {
    cell.look.fg = any_colour;
    cell.look.blink = false;
  }
  return cell;
}

bool Renderer::corner(int term_row, int col) const { return term_row == rows_ - 1 && col == cols_ - 1; }

std::string Renderer::frame(const VideoState& video) {
  std::string out;
  if (clear_pending_) {
    out += caps_.sgr0;
    out += caps_.clear;
    pen_ = Pen{};
    cur_row_ = cur_col_ = 0;
    clear_pending_ = false;
  }
  view_top_ = view_top_for(video.cursor_row, rows_);
  const int used_rows = std::min(rows_, screen_rows);
  std::string cells;
  corner_written_ = false;
  // The rows whose bytes are as last drawn, in the same look and view, show already.
  const std::uint32_t look = static_cast<std::uint32_t>(video.mode) | (blink_visible_ ? 0x100u : 0u) |
      (static_cast<std::uint32_t>(view_top_) << 9);
  const std::uint32_t changed = changed_rows_.take(video, look);
  for (int r = 0; r < used_rows; ++r)
    if ((changed >> (r + view_top_) & 1u) != 0) draw_row(video, r, cells);
  // The terminal's bottom-right cell: with automatic margins on, writing it could scroll the
  // terminal, so they are switched off around a frame that writes it.
  const bool guard = corner_written_ && !caps_.rmam.empty();
  if (guard) out += caps_.rmam;
  out += cells;
  if (guard) out += caps_.smam;
  place_cursor(video, out);
  if (bell_pending_) out += caps_.bel;
  bell_pending_ = false;
  return out;
}

void Renderer::draw_row(const VideoState& video, int term_row, std::string& out) {
  const int row = term_row + view_top_;
  const int cols = std::min(cols_, screen_cols);
  std::array<Shown, screen_cols> want{};
  int first = -1, last = -1;
  for (int c = 0; c < cols; ++c) {
    want[c] = effective(video, row, c);
    const Shown& had = shown_[term_row][c];
    if (!had.known || had.ch != want[c].ch || !(had.look == want[c].look)) {
      if (first < 0) first = c;
      last = c;
    }
  }
  if (first < 0) return;
  int c = first;
  while (c <= last) {
    // Jump over a long run of cells the terminal already shows.
    int gap = 0;
    while (c + gap <= last && shown_[term_row][c + gap].known && shown_[term_row][c + gap].ch == want[c + gap].ch &&
           shown_[term_row][c + gap].look == want[c + gap].look)
      ++gap;
    if (gap >= jump_gap || (gap > 0 && (cur_row_ != term_row || cur_col_ != c))) {
      c += gap;
      continue;
    }
    for (int g = 0; g <= gap && c <= last; ++g, ++c) draw_cell(term_row, c, want[c], out);
  }
}

void Renderer::draw_cell(int term_row, int col, const Shown& cell, std::string& out) {
  const bool at_corner = corner(term_row, col) && caps_.am;
  if (at_corner && caps_.rmam.empty() && !caps_.xenl) {
    // No way to switch the margins off: write the corner's glyph one cell to the left, then
    // insert the left cell's glyph in front of it, which pushes the corner glyph into place.
    if (col == 0) return;
    Shown left = shown_[term_row][col - 1];
    if (!left.known || (caps_.ich1.empty() && caps_.smir.empty())) {
      shown_[term_row][col] = cell;  // the terminal cannot show this cell: leave it alone
      return;
    }
    draw_cell(term_row, col - 1, cell, out);
    move_to(term_row, col - 1, out);
    out += caps_.ich1.empty() ? caps_.smir : caps_.ich1;
    set_pen(left.look, out);
    put_glyph(left.ch, out);
    if (caps_.ich1.empty()) out += caps_.rmir;
    shown_[term_row][col - 1] = left;
    shown_[term_row][col] = cell;
    cur_row_ = cur_col_ = -1;
    return;
  }
  move_to(term_row, col, out);
  set_pen(cell.look, out);
  if (at_corner) corner_written_ = true;
  put_glyph(cell.ch, out);
  shown_[term_row][col] = cell;
  if (col + 1 >= cols_) {
    cur_row_ = cur_col_ = -1;  // at the margin the terminal's cursor position is its own affair
  } else {
    cur_col_ = col + 1;
  }
}

void Renderer::put_glyph(std::uint8_t ch, std::string& out) const {
  if (options_.utf8) {
    out += cp437_utf8(ch);
  } else {
    out += cp437_ascii(ch);
  }
}

void Renderer::move_to(int row, int col, std::string& out) {
  if (cur_row_ == row && cur_col_ == col) return;
  out += tparm2(caps_.cup, row, col);
  cur_row_ = row;
  cur_col_ = col;
}

std::string Renderer::fg_bytes(int colour) const {
  if (options_.direct_colour) {
    const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
    return "\x1b[38;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  }
  if (caps_.colors >= 16) return tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour)));
  if (caps_.colors >= 8) return tparm1(caps_.setaf, ansi_index(static_cast<std::uint8_t>(colour & 7)));
  return "";
}

std::string Renderer::bg_bytes(int colour) const {
  if (options_.direct_colour) {
    const Rgb& rgb = cga_palette[static_cast<std::size_t>(colour)];
    return "\x1b[48;2;" + std::to_string(rgb.r) + ';' + std::to_string(rgb.g) + ';' + std::to_string(rgb.b) + 'm';
  }
  if (caps_.colors >= 8) return tparm1(caps_.setab, ansi_index(static_cast<std::uint8_t>(colour & 7)));
  return "";
}

void Renderer::set_pen(const CellLook& look, std::string& out) {
  const bool colour_fg = look.fg != any_colour;
  // Without 16 colours, intensity is the terminal's bold (which most show bright). A blank
  // shows neither, so it keeps whatever the pen has.
  const bool bold = colour_fg ? (look.fg & 8) != 0 && !options_.direct_colour && caps_.colors < 16 : pen_.bold;
  const bool blink = colour_fg ? look.blink && !caps_.blink.empty() : pen_.blink;
  const bool underline = look.underline && !caps_.smul.empty();
  if (!pen_.known || (pen_.bold && !bold) || (pen_.blink && !blink) || (pen_.underline && !underline)) {
    out += caps_.sgr0;
    pen_ = Pen{};
    pen_.known = true;
  }
  if (bold && !pen_.bold) out += caps_.bold;
  if (blink && !pen_.blink) out += caps_.blink;
  if (underline && !pen_.underline) out += caps_.smul;
  pen_.bold = bold;
  pen_.blink = blink;
  pen_.underline = underline;
  if (colour_fg && pen_.fg != look.fg) {
    out += fg_[look.fg];
    pen_.fg = look.fg;
  }
  if (pen_.bg != look.bg) {
    out += bg_[look.bg];
    pen_.bg = look.bg;
  }
}

void Renderer::place_cursor(const VideoState& video, std::string& out) {
  if (video.cursor_hidden()) {
    if (visibility_ != Visibility::hidden) out += caps_.civis;
    visibility_ = Visibility::hidden;
  } else {
    const bool newly_shown = visibility_ != Visibility::shown;
    if (newly_shown) out += caps_.cnorm;
    visibility_ = Visibility::shown;
    // The cell is 8 scan lines high in colour text, 14 on the monochrome adapter.
    const int height = video.mode == 7 ? 14 : 8;
    const int lines = video.cursor_end >= video.cursor_start ? video.cursor_end - video.cursor_start + 1 : height;
    const Shape shape = lines * 3 < height ? Shape::underline : Shape::block;
    if (shape != shape_ || newly_shown) {
      if (!caps_.ss.empty()) {
        out += tparm1(caps_.ss, shape == Shape::block ? 1 : 3);  // blinking, as the PC's cursor
      } else if (shape == Shape::block) {
        out += caps_.cvvis;
      } else if (!newly_shown) {
        out += caps_.cnorm;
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
  std::string out = caps_.sgr0;
  if (!caps_.ss.empty()) out += caps_.se;
  out += caps_.cnorm;
  if (caps_.am) out += caps_.smam;
  return out;
}

}  // namespace pc
