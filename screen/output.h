// Text output and clearing: the BIOS calls, characters into the current window, clearing.
#pragma once

#include <cstdint>

#include "platform/video.h"

// The video mode the BIOS reports (7 for the monochrome adapter, 3 for colour text).
int vid_mode();
// Screen cells at the hardware cursor, outside any window: put_cell writes one where the cursor
// stands and steps it one column right; get_cell moves the cursor to the 0-based screen row and
// column and reads the cell there (character low byte, attribute high byte).
void put_cell(std::uint8_t ch, std::uint8_t attr);
std::uint16_t get_cell(int r, int c);
// Writes the character with the window's attribute at its cursor and steps the cursor on (to
// the next row after the last column, to row 1 after the last row). 1 when the cursor was
// placed; 0 when the window has no room for it.
int wrt_char(int ch);
// As wrt_char, but the cell keeps its attribute (for border glyphs).
int wrt_glyph(int ch);
// wrt_char for each character of the text, none interpreted.
void wrt_str(const char* s);
// Interprets each text of the null-ended list on its own row from row r, column c; a row
// outside the window is skipped.
void wrt_list(std::int16_t r, std::int16_t c, const char* const* list);
// Blanks the current window's row from the cursor to the last column, attributes kept.
void clr_eol();
// Blanks from the cursor to the end of the window; the cursor stays.
void clr_eow();
// Fills the current window with ch in its attribute.
void fill_wndo(int ch);
// Blanks the current window in its attribute and puts its cursor on row 1, column 1; gives 1.
int clr_wndo();
// Fills the whole screen with ch in the current window's attribute.
void fill_page(int ch);
// Fills the whole screen with blanks in attribute 07h, which becomes the window's.
void clr_screen();
// Writes n blanks from row r, column c of the current window (cut at its last column) and puts
// the cursor back there; a place outside the window does nothing.
void blank_run(std::int16_t r, std::int16_t c, std::int16_t n);
// Copies at most n characters of src into dst and ends it with a zero (dst holds n + 1).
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
