// Bracketed number lists after a code letter or a command name.
#pragma once

#include <cstdint>

// Reads up to seven comma-separated numbers from the brackets after the position into a-g
// (16-bit, wrapping; those not read become -1; a null place is skipped). 1 when a bracketed
// list follows, the position left on its ']'; 0 when none does (every place -1).
int cterp_int_args(const char*& pos, std::int16_t* a, std::int16_t* b, std::int16_t* c, std::int16_t* d,
                   std::int16_t* e, std::int16_t* f, std::int16_t* g);
