// Bracketed number lists after a code letter or a command name.
#pragma once

#include <cstdint>

int cterp_int_args(const char*& pos, std::int16_t* a, std::int16_t* b, std::int16_t* c, std::int16_t* d,
                   std::int16_t* e, std::int16_t* f, std::int16_t* g);
