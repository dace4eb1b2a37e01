// Reading the current descriptor, the descriptor dump, the error hook, and putting the whole
// screen manager back as a fresh program start finds it.
#pragma once

#include <cstdint>

// The current window's number, -1 for the base descriptor.
std::int16_t get_curr_wid();
// The current window's size and cursor (1-based), as its descriptor holds them.
std::int16_t get_max_row();
std::int16_t get_row();
std::int16_t get_col();
std::int16_t get_max_col();
// Stores the current window's corners as opened, and 1 in bordered when it has a border; gives
// that same 1 or 0.
int get_corners(std::int16_t* top, std::int16_t* left, std::int16_t* bottom, std::int16_t* right,
                std::int16_t* bordered);
// 1 when the current window's cursor is shown, else 0.
int csr_is_on();
// Prints the label and every field of the current descriptor on the standard output.
void dump_wsd(const char* label);
// Told of the screen manager's refusals by code; the system does nothing with them.
void err_hook(int code);

// err_hook changes nothing the system relies on; it only remembers its latest codes, so that
// tests and tools can see what went wrong. err_hook_code(0) is the latest code, 1 the one
// before, and so on; -1 where there is none (at most err_hook_memory are kept).
inline constexpr int err_hook_memory = 8;
int err_hook_code(int back);
int err_hook_calls();  // codes given since screen_reset

// Puts every table and flag of the screen manager back as a fresh program start finds them
// (wsd unset, all slots free, the interpreter not initialised, key_table zero, image_dir
// empty). Every pc::Machine runs it when it is switched on and off (pc::add_program_reset).
void screen_reset();
