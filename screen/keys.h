// Key codes: the 16-bit number of each key.
#pragma once

#include <cstdint>

extern std::int16_t key_table[256];

void init_key_table();
// Back to a fresh program start: key_table zero (called by screen_reset).
void keys_reset();
std::int16_t get_key();
