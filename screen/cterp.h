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
int cterp_enable(int value);
int cterp_enabled();
int cterp_int_args(const char*& pos, std::int16_t* a, std::int16_t* b, std::int16_t* c, std::int16_t* d,
                   std::int16_t* e, std::int16_t* f, std::int16_t* g);

void cterp_nullfunc(const char*& pos);
void cterp_bell(const char*& pos);
void cterp_backspace(const char*& pos);
void cterp_tab(const char*& pos);
void cterp_linefeed(const char*& pos);
void cterp_formfeed(const char*& pos);
void cterp_return(const char*& pos);
void cterp_attr(const char*& pos);
