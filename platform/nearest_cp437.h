// The nearest code page 437 form of characters that code page 437 lacks: œ as oe, ā as a,
// curly quotes as straight ones. Used by kestravo-dict's transliteration and by kestravo-pack,
// which names the nearest form when it refuses a character.
#pragma once

#include <string_view>

namespace pc {

// The stand-in for a code point that has no glyph in code page 437 (or whose glyph a data file
// cannot hold), spelt in characters that code page 437 has; empty when there is none and the
// character is best left out.
std::string_view nearest_cp437(char32_t code_point);

// The precomposed letter for a base letter followed by a combining accent (e + U+0301 is é),
// or 0 when there is none.
char32_t compose_accent(char32_t base, char32_t combining);

}  // namespace pc
