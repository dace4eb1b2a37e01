/*
 * Checks the code page 437 conversions, first on chosen glyphs and then over the byte range in
 * both directions, and the parser that turns a key script into character and scan code pairs.
 */
#include <gtest/gtest.h>

#include "frontend/headless/headless.h"
#include "frontend/headless/key_script.h"
#include "platform/cp437.h"

namespace {

TEST(Cp437, GlyphsOfTheCharacterGenerator) {
  struct Case {
    std::uint8_t byte;
    const char* utf8;
  };
  for (const Case c : {Case{0x00, " "}, Case{0x01, "☺"}, Case{0x07, "•"}, Case{0x0A, "◙"}, Case{0x1B, "←"},
                       Case{'A', "A"}, Case{0x7F, "⌂"}, Case{0x80, "Ç"}, Case{0xB3, "│"}, Case{0xC9, "╔"},
                       Case{0xCD, "═"}, Case{0xDB, "█"}, Case{0xE1, "ß"}, Case{0xFE, "■"}, Case{0xFF, "\u00A0"}})
    EXPECT_EQ(pc::cp437_utf8(c.byte), c.utf8) << int(c.byte);
}

TEST(Cp437, EveryGlyphRoundTripsAndNoneIsAControlCode) {
  // Starts at 1 because byte 0 shows as a space, as 0x20 does, and a space can map back to only
  // one of them.
  for (int b = 1; b < 256; ++b) {
    const auto byte = static_cast<std::uint8_t>(b);
    // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and pass
    // for control codes.
    for (const char ch : pc::cp437_utf8(byte)) ASSERT_FALSE(static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) << b;
    ASSERT_EQ(pc::cp437_from_unicode(pc::cp437_unicode(byte)), byte) << b;
    const char a = pc::cp437_ascii(byte);
    ASSERT_TRUE(a >= 0x20 && a < 0x7F) << b;
  }
  EXPECT_EQ(pc::cp437_from_unicode(U'€'), std::nullopt);
  // Byte 9 is reached both from its glyph, in the loop above, and from the tab character itself.
  EXPECT_EQ(pc::cp437_from_unicode(U'\t'), 9);
}

TEST(KeyScript, EscapesAndNamedKeys) {
  std::vector<pc::Key> keys;
  std::string error;
  // The \x41 escape takes two hex digits and gives 'A'; the last '<' has no closing '>' and so
  // stands for itself.
  ASSERT_TRUE(pc::parse_key_script("a\\r\\e\\t\\n\\\\\\x41<F10><Home><Del><x", keys, error)) << error;
  const std::vector<pc::Key> expected = {{'a', 0}, {13, 0}, {27, 0}, {9, 0},  {10, 0},  {'\\', 0},
                                         {'A', 0}, {0, 68}, {0, 71}, {0, 83}, {'<', 0}, {'x', 0}};
  EXPECT_EQ(keys, expected);
  for (const char* bad : {"\\q", "\\x4", "<F11>", "tail\\"}) {
    keys.clear();
    EXPECT_FALSE(pc::parse_key_script(bad, keys, error)) << bad;
  }
}

}  // namespace
