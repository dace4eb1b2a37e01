// Text output and clearing in the current window, on the BIOS video services.
#include "screen/output.h"

#include "platform/video.h"
#include "screen/cterp.h"
#include "screen/watch.h"
#include "screen/window.h"

WrapCounts wrap_counts;

namespace {

constexpr int blank = ' ';

// A wrap counts once text is written after it: a cursor that stepped past the last cell (a
// corner mark, a line that just fills its row) has put nothing on the next row yet. Only
// text counts (wrt_char); the border's glyphs do not.
struct PendingWrap {
  const WndoDesc* window = nullptr;
  std::int16_t row = 0, col = 0;
};
PendingWrap next_row_pending;
const WndoDesc* first_row_pending = nullptr;

void count(int& counter) {
  ++counter;
  wrap_counts.max_row = wsd->max_row;
  wrap_counts.max_col = wsd->max_col;
}

// Called with the hardware cursor on the window's cursor, before ch is written there. Back on
// the first row, only a character that changes the cell counts: a blank written on a blank
// covers nothing.
void count_pending_wraps(int ch) {
  if (next_row_pending.window == wsd && wsd->row == next_row_pending.row && wsd->col == next_row_pending.col)
    count(wrap_counts.to_next_row);
  next_row_pending.window = nullptr;
  // In a window of one row every line feed comes back to it: that is its use, not an overflow.
  if (first_row_pending != wsd || wsd->max_row < 2) return;
  const std::uint16_t cell = bios_read_cell();
  if (cell != ((wsd->attrib & 0xFF) << 8 | (ch & 0xFF))) {
    count(wrap_counts.to_first_row);
    first_row_pending = nullptr;
  }
}

std::uint8_t low_byte(int v) { return static_cast<std::uint8_t>(v & 0xFF); }

// The BIOS writes where the hardware cursor stands. Clearing the screen, saving a footprint and
// painting attributes leave it elsewhere, and so do the console and the standard streams; so
// every write at the window's cursor first puts the hardware cursor there.
void to_window_cursor() { goto_rc(wsd->row, wsd->col); }

// One character at the window's cursor, then the cursor one step on: from the last column to
// column 1 of the next row, from the last row back to row 1. Text takes the window's
// attribute; a glyph keeps the cell's.
int write_step(int ch, bool text) {
  to_window_cursor();
  if (text) {
    count_pending_wraps(ch);
    if (screen_watch != nullptr) screen_watch->text_char(low_byte(ch));
    bios_write_cell(low_byte(ch), low_byte(wsd->attrib), 1);
  } else {
    bios_write_char(low_byte(ch), 1);
  }
  ++wsd->col;
  if (wsd->col > wsd->max_col) {
    wsd->col = 1;
    ++wsd->row;
    if (wsd->row > wsd->max_row) {
      wsd->row = 1;
      if (text) first_row_pending = wsd;
    }
    if (text) next_row_pending = {wsd, wsd->row, wsd->col};
  }
  return goto_rc(wsd->row, wsd->col);
}

}  // namespace

int vid_mode() { return bios_video_mode(); }

void put_cell(std::uint8_t ch, std::uint8_t attr) {
  bios_write_cell(ch, attr, 1);
  const BiosCursor at = bios_read_cursor();
  bios_set_cursor_pos(at.row, static_cast<std::uint8_t>(at.col + 1));
}

std::uint16_t get_cell(int r, int c) {
  bios_set_cursor_pos(low_byte(r), low_byte(c));
  return bios_read_cell();
}

void wrapped_to_first_row() { first_row_pending = wsd; }

void placed_cursor() {
  next_row_pending = PendingWrap{};
  if (first_row_pending == wsd) first_row_pending = nullptr;
}

void reset_wrap_counts() {
  wrap_counts = WrapCounts{};
  next_row_pending = PendingWrap{};
  first_row_pending = nullptr;
}

int wrt_char(int ch) { return write_step(ch, true); }

int wrt_glyph(int ch) { return write_step(ch, false); }

void wrt_str(const char* s) {
  for (; *s != '\0'; ++s) wrt_char(static_cast<unsigned char>(*s));
}

void wrt_list(std::int16_t r, std::int16_t c, const char* const* list) {
  for (; *list != nullptr; ++list, ++r) {
    if (goto_rc(r, c)) cterp_puts(*list);
  }
}

void clr_eol() {
  const int count = wsd->max_col - wsd->col + 1;
  if (count < 1) return;  // a count below 1 would reach far past the window
  to_window_cursor();
  bios_write_char(blank, static_cast<std::uint16_t>(count));
}

void clr_eow() {
  const std::int16_t row = wsd->row;
  const std::int16_t col = wsd->col;
  clr_eol();
  for (std::int16_t r = static_cast<std::int16_t>(row + 1); r <= wsd->max_row; ++r) {
    goto_rc(r, 1);
    clr_eol();
  }
  goto_rc(row, col);
}

void fill_wndo(int ch) {
  for (std::int16_t r = 1; r <= wsd->max_row; ++r) {
    goto_rc(r, 1);
    bios_write_cell(low_byte(ch), low_byte(wsd->attrib), static_cast<std::uint16_t>(wsd->max_col));
  }
}

int clr_wndo() {
  if (first_row_pending == wsd) first_row_pending = nullptr;  // nothing left to write over
  fill_wndo(blank);
  goto_rc(1, 1);
  return 1;
}

void fill_page(int ch) {
  for (int row = 0; row < pc::screen_rows; ++row) {
    bios_set_cursor_pos(static_cast<std::uint8_t>(row), 0);
    bios_write_cell(low_byte(ch), low_byte(wsd->attrib), pc::screen_cols);
  }
}

void clr_screen() {
  wsd->attrib = 0x07;
  fill_page(blank);
}

void blank_run(std::int16_t r, std::int16_t c, std::int16_t n) {
  if (r < 1 || r > wsd->max_row || c < 1 || c > wsd->max_col) return;
  if (wsd->max_col - c + 1 < n) n = static_cast<std::int16_t>(wsd->max_col - c + 1);
  goto_rc(r, c);
  for (std::int16_t i = 0; i < n; ++i) wrt_char(blank);
  goto_rc(r, c);
}

void copy_n(char* dst, const char* src, int n) {
  int i = 0;
  for (; i < n && src[i] != '\0'; ++i) dst[i] = src[i];
  dst[i] = '\0';
}
