// Code page 437: the PC's character set, as Unicode glyphs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pc {

// The glyph of a screen byte as UTF-8: 0x01 is "☺", 0xC9 "╔", 0x7F "⌂"; 0x00 and 0xFF a blank
// (0xFF is the no-break space). Never a control code.
std::string_view cp437_utf8(std::uint8_t byte);
// The glyph as a code point.
char32_t cp437_unicode(std::uint8_t byte);
// A plain ASCII stand-in for the glyph, for terminals that cannot show UTF-8 (printable ASCII only).
char cp437_ascii(std::uint8_t byte);
// Text the program wrote to a stream (code page 437) as lines for a terminal or a file: empty
// lines, carriage returns and bells dropped, the rest as UTF-8 glyphs (or, with utf8 false,
// ASCII stand-ins), each line ending in '\n'.
std::string cp437_lines(std::string_view bytes, bool utf8);
// The byte whose glyph is the code point, if code page 437 has one. Printable ASCII maps to
// itself; controls below 0x20 map to themselves too (they are not glyphs in text files).
std::optional<std::uint8_t> cp437_from_unicode(char32_t code_point);

}  // namespace pc
