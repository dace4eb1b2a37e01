// What one look at each byte of a source line finds: whether the encoder may take it as it is,
// whether it holds markup, where its blank runs are.
#pragma once

#include <string_view>

#include "tools/pack/pack.h"

namespace pack {

// A run code takes two bytes: shorter runs of blanks stay blanks.
constexpr int shortest_packed_run = 3;

// Printable ASCII is spelt as itself and is stored as it is: no check can find fault with it.
inline bool plain_ascii(unsigned char c) { return c >= 0x20 && c < 0x7F; }

// What text's bytes are (see Encoder::LineShape). Cannot fail.
Encoder::LineShape shape_of(std::string_view text);

// The first of the next shortest_packed_run blanks in a row from at, or end when there are none.
const char* blank_run_at(const char* at, const char* end);

}  // namespace pack
