// Reading the current descriptor, the descriptor dump, the error hook, and putting the whole
// screen manager back as a fresh program start finds it.
#pragma once

#include <cstdint>

std::int16_t get_curr_wid();
std::int16_t get_max_row();
std::int16_t get_row();
std::int16_t get_col();
std::int16_t get_max_col();
int get_corners(std::int16_t* top, std::int16_t* left, std::int16_t* bottom, std::int16_t* right,
                std::int16_t* bordered);
int csr_is_on();
void dump_wsd(const char* label);
void err_hook(int code);

// err_hook changes nothing the system relies on; it only remembers its latest codes, so that
// tests and tools can see what went wrong. err_hook_code(0) is the latest code, 1 the one
// before, and so on; -1 where there is none (at most err_hook_memory are kept).
inline constexpr int err_hook_memory = 8;
int err_hook_code(int back);
int err_hook_calls();  // codes given since screen_reset

// Puts every table and flag of the screen manager back as a fresh program start finds them
// (wsd unset, all slots free, the interpreter not initialised, key_table zero).
void screen_reset();
