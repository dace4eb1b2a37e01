// UTF-8, the one encoder and the one decoder: the glyph table, the terminal's key input and
// kestravo-pack's sources all go through these.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace pc {

// A code point's UTF-8 bytes, zero-padded: 1 to 4 bytes, then NULs.
using Utf8Bytes = std::array<char, 5>;

// constexpr, so that a table of glyphs can be encoded when the program is compiled.
constexpr Utf8Bytes utf8_encode(char32_t cp) {
  Utf8Bytes out{};
  const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
  if (cp < 0x80) {
    out[0] = byte(cp);
  } else if (cp < 0x800) {
    out[0] = byte(0xC0 | (cp >> 6));
    out[1] = byte(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out[0] = byte(0xE0 | (cp >> 12));
    out[1] = byte(0x80 | ((cp >> 6) & 0x3F));
    out[2] = byte(0x80 | (cp & 0x3F));
  } else {
    out[0] = byte(0xF0 | (cp >> 18));
    out[1] = byte(0x80 | ((cp >> 12) & 0x3F));
    out[2] = byte(0x80 | ((cp >> 6) & 0x3F));
    out[3] = byte(0x80 | (cp & 0x3F));
  }
  return out;
}

// One character decoded from UTF-8: its code point, how many bytes it took, and whether it
// was well formed.
struct Utf8Char {
  enum class Status : std::uint8_t {
    ok,          // a code point in its shortest form
    not_scalar,  // well formed, but overlong, a surrogate or beyond U+10FFFF (code_point holds it)
    truncated,   // the bytes end inside the character: all of them are taken
    malformed,   // a byte that cannot start a character (taken alone), or a lead byte whose
                 // continuation breaks off (taken with the continuation bytes before the break)
  };
  Status status = Status::malformed;
  char32_t code_point = 0;
  std::size_t used = 0;  // bytes taken; at least 1
};

// The character at the start of bytes (which must not be empty). Lead bytes C2-F4 start a
// character; 80-C1 and F5-FF never do.
Utf8Char utf8_decode(std::string_view bytes);

}  // namespace pc
