// Key codes and the marquee.
#pragma once

#include <cstdint>

extern std::int16_t key_table[256];

void init_key_table();
// Back to a fresh program start: key_table zero (called by screen_reset).
void keys_reset();
std::int16_t get_key();
void marquee(std::int16_t row, const char* text, std::uint16_t step_ms);
void marquee_frame(int col, int row, const char* text);
