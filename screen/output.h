// Text output and clearing: the BIOS calls, characters into the current window, clearing.
#pragma once

#include <cstdint>

#include "platform/video.h"

int vid_mode();
// Screen cells at the hardware cursor, outside any window: put_cell writes one where the cursor
// stands and steps it one column right; get_cell moves the cursor to the 0-based screen row and
// column and reads the cell there (character low byte, attribute high byte).
void put_cell(std::uint8_t ch, std::uint8_t attr);
std::uint16_t get_cell(int r, int c);
int wrt_char(int ch);
int wrt_glyph(int ch);
void wrt_str(const char* s);
void wrt_list(std::int16_t r, std::int16_t c, const char* const* list);
void clr_eol();
void clr_eow();
void fill_wndo(int ch);
int clr_wndo();
void fill_page(int ch);
void clr_screen();
void blank_run(std::int16_t r, std::int16_t c, std::int16_t n);
void copy_n(char* dst, const char* src, int n);

// How often text has wrapped since the screen manager was reset: past a window's last column
// onto its next row, and past its last row back to row 1 (by a character or a line feed),
// each counted when a character is written there afterwards, before the window is cleared.
// The size of the window of the latest wrap is kept too. The program never reads them;
// kestravo-pack's checker does, to tell an author where a text wraps.
struct WrapCounts {
  int to_next_row = 0;
  int to_first_row = 0;
  std::int16_t max_row = 0, max_col = 0;  // the window of the latest wrap
};
extern WrapCounts wrap_counts;
// The line feed took the current window's cursor back to row 1 (cterp_ctrl.cpp).
void wrapped_to_first_row();
// The text placed the cursor on purpose (~GHM, ~GEL, ~GEW, ^g): what it writes next is not
// text running on past a wrap.
void placed_cursor();
// Back to no wraps at all (screen_reset).
void reset_wrap_counts();
