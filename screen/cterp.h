// The character interpreter: the screen manager's print path.
#pragma once

#include <cstdint>

// A handler receives the position in the text by reference: on entry it is on the character
// that selected the handler; it leaves it on the last character it consumed.
using cterp_handler = void (*)(const char*& pos);

extern cterp_handler cterp_table[256];
extern std::int16_t cterp_indent;
extern std::uint16_t video_segment;

void cterp_init();
// Back to a fresh program start: not initialised, indent 0 (called by screen_reset).
void cterp_reset();
void cterp_puts(const char* text);
[[gnu::format(printf, 1, 2)]] void cterp_printf(const char* format, ...);
// How many texts are being interpreted, one inside another: 0 outside the interpreter, 2 or
// more while a code or command prints a text of its own (an error, a title).
int cterp_depth();
int cterp_enable(int value);
int cterp_enabled();

// The value of every table entry without a handler of its own: such a character is written
// unchanged, and the interpreter never calls this.
void cterp_nullfunc(const char*& pos);
