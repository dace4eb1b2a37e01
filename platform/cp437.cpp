// Code page 437 as Unicode: the glyphs the PC's character generator draws.
#include "platform/cp437.h"

#include <array>

#include "platform/utf8.h"

namespace pc {
namespace {

// Control positions show as the PC's pictures; 0x00 shows as a blank.
constexpr std::array<char32_t, 32> low_glyphs = {U' ', U'☺', U'☻', U'♥', U'♦', U'♣', U'♠', U'•', U'◘', U'○', U'◙',
                                                 U'♂', U'♀', U'♪', U'♫', U'☼', U'►', U'◄', U'↕', U'‼', U'¶', U'§',
                                                 U'▬', U'↨', U'↑', U'↓', U'→', U'←', U'∟', U'↔', U'▲', U'▼'};

// Indexed by the byte less 0x80, sixteen to a row: 0xC9 is entry 73, the tenth of the fifth row,
// '╔'. The last entry is written as an escape because a no-break space looks like a plain one.
constexpr std::array<char32_t, 128> high_glyphs = {
    U'Ç', U'ü', U'é', U'â', U'ä', U'à', U'å', U'ç', U'ê', U'ë', U'è', U'ï', U'î', U'ì', U'Ä', U'Å',
    U'É', U'æ', U'Æ', U'ô', U'ö', U'ò', U'û', U'ù', U'ÿ', U'Ö', U'Ü', U'¢', U'£', U'¥', U'₧', U'ƒ',
    U'á', U'í', U'ó', U'ú', U'ñ', U'Ñ', U'ª', U'º', U'¿', U'⌐', U'¬', U'½', U'¼', U'¡', U'«', U'»',
    U'░', U'▒', U'▓', U'│', U'┤', U'╡', U'╢', U'╖', U'╕', U'╣', U'║', U'╗', U'╝', U'╜', U'╛', U'┐',
    U'└', U'┴', U'┬', U'├', U'─', U'┼', U'╞', U'╟', U'╚', U'╔', U'╩', U'╦', U'╠', U'═', U'╬', U'╧',
    U'╨', U'╤', U'╥', U'╙', U'╘', U'╒', U'╓', U'╫', U'╪', U'┘', U'┌', U'█', U'▄', U'▌', U'▐', U'▀',
    U'α', U'ß', U'Γ', U'π', U'Σ', U'σ', U'µ', U'τ', U'Φ', U'Θ', U'Ω', U'δ', U'∞', U'φ', U'ε', U'∩',
    U'≡', U'±', U'≥', U'≤', U'⌠', U'⌡', U'÷', U'≈', U'°', U'∙', U'·', U'√', U'ⁿ', U'²', U'■', U'\u00A0'};

// Plain ASCII stand-ins, for terminals that cannot show UTF-8.
constexpr char low_ascii[] = " oov+&^*o.o.mf!!><|!PS_|^v><L-^v";
// The pieces join into one string in the order of high_glyphs, so a change to one table must keep
// the other in step: 0xC9 gives '+' here.
constexpr char high_ascii[] =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--24!<>"
    "###||||++||+++++"
    "+--+-+||++--|-+-"
    "+++++++++++#_||-"
    "aBGpSsutOOOd8oen"
    "=+><()/~o..vn2# ";

constexpr char32_t glyph(std::uint8_t byte) {
  if (byte < 0x20) return low_glyphs[byte];
  // Tested before the ASCII range, which would otherwise return 0x7F as a control code.
  if (byte == 0x7F) return U'⌂';
  if (byte < 0x80) return byte;
  return high_glyphs[static_cast<std::size_t>(byte - 0x80)];
}

// Every glyph's UTF-8 bytes, encoded once when the program is compiled.
constexpr std::array<Utf8Bytes, 256> make_utf8() {
  std::array<Utf8Bytes, 256> table{};
  for (int b = 0; b < 256; ++b) table[static_cast<std::size_t>(b)] = utf8_encode(glyph(static_cast<std::uint8_t>(b)));
  return table;
}

constexpr auto utf8_table = make_utf8();

}  // namespace

char32_t cp437_unicode(std::uint8_t byte) { return glyph(byte); }

// The view's length comes from the zero that ends the bytes. Byte 0x00 still gives one character,
// as its glyph is a blank and not U+0000. The table is static, so the view stays valid.
std::string_view cp437_utf8(std::uint8_t byte) { return std::string_view(utf8_table[byte].data()); }

char cp437_ascii(std::uint8_t byte) {
  if (byte < 0x20) return low_ascii[byte];
  if (byte == 0x7F) return '^';
  if (byte < 0x80) return static_cast<char>(byte);
  return high_ascii[byte - 0x80];
}

std::optional<std::uint8_t> cp437_from_unicode(char32_t cp) {
  // Controls are answered here, before the search, so a line feed stays 0x0A; only the picture '◙'
  // itself is found by the loop, also as 0x0A.
  if (cp < 0x80) return static_cast<std::uint8_t>(cp);
  // The search leaves out the bytes that stand for themselves, and 0x00, whose blank has already
  // been answered as 0x20.
  for (int b = 1; b < 256; ++b)
    if (b >= 0x80 || b < 0x20 || b == 0x7F)
      if (cp437_unicode(static_cast<std::uint8_t>(b)) == cp) return static_cast<std::uint8_t>(b);
  return std::nullopt;
}

std::string cp437_lines(std::string_view bytes, bool utf8) {
  std::string out, line;
  // A line with nothing in it adds no line feed: "A\r\n\r\nB" comes out as "A\nB\n".
  const auto end_line = [&] {
    if (!line.empty()) out += line + "\n";
    line.clear();
  };
  for (const char c : bytes) {
    const auto byte = static_cast<std::uint8_t>(c);
    // Line feeds, carriage returns and bells are taken out before the glyph lookup, which would
    // turn them into pictures.
    if (byte == '\n') end_line();
    else if (byte != '\r' && byte != 0x07)
      line += utf8 ? std::string(cp437_utf8(byte)) : std::string(1, cp437_ascii(byte));
  }
  // Text that does not end in a line feed still has its last line waiting here.
  end_line();
  return out;
}

}  // namespace pc
