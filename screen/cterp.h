// The character interpreter: the screen manager's print path.
#pragma once

#include <cstdint>

// A handler receives the position in the text by reference: on entry it is on the character
// that selected the handler; it leaves it on the last character it consumed.
using cterp_handler = void (*)(const char*& pos);

// The handler of each character; cterp_nullfunc where a character is written as it is.
extern cterp_handler cterp_table[256];
// The column (from 0) where a line feed or carriage return starts the next row (~IND).
extern std::int16_t cterp_indent;
// The segment of screen memory that ~RIF writes an image into, colour or monochrome.
extern std::uint16_t video_segment;

// Fills the handler table, once per run: later calls change nothing.
void cterp_init();
// Back to a fresh program start: not initialised, indent 0 (called by screen_reset).
void cterp_reset();
// Interprets the text into the current window ('^' codes, controls, '~' commands), or writes it
// as it is while interpretation is off; a null text does nothing.
void cterp_puts(const char* text);
// Formats like printf into at most 257 characters (a longer result is cut) and interprets that.
[[gnu::format(printf, 1, 2)]] void cterp_printf(const char* format, ...);
// How many texts are being interpreted, one inside another: 0 outside the interpreter, 2 or
// more while a code or command prints a text of its own (an error, a title).
int cterp_depth();
// Turns interpretation on (non-zero) or off (0) and gives the new setting.
int cterp_enable(int value);
// The current setting: non-zero while the text is interpreted.
int cterp_enabled();

// The value of every table entry without a handler of its own: such a character is written
// unchanged, and the interpreter never calls this.
void cterp_nullfunc(const char*& pos);
