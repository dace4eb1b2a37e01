// Key codes: the 16-bit number of each key.
#pragma once

#include <cstdint>

// The key code of each extended key's scan code, 0 where it has none.
extern std::int16_t key_table[256];

// Fills key_table: the function keys, with and without Shift, Ctrl and Alt, and the others.
void init_key_table();
// Back to a fresh program start: key_table zero (called by screen_reset).
void keys_reset();
// Waits for a key and gives its code: the character for a plain key, key_table's code for an
// extended one (0 when it has none).
std::int16_t get_key();
