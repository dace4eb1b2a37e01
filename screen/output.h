// Text output and clearing: the BIOS calls, characters into the current window, clearing.
#pragma once

#include <cstdint>

#include "platform/video.h"

std::uint16_t vid_call(pc::VideoService service, int ch, int page, int attr, std::uint16_t count, int row, int col);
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
