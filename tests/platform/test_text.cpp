// Letter case: a-z and A-Z only, every other byte as it is.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text.h"
#include "tests/support/table.h"

namespace {

TEST(Text, UpperCaseTouchesOnlyTheLettersAToZ) {
  struct Case {
    const char* text;
    const char* upper;
  };
  // The bytes beside the letters ('@' '[' '`' '{') and the code page's own letters (0x84 is
  // a-umlaut, 0x8E A-umlaut; 0xE4 is a-umlaut in Latin-1) keep their values.
  const std::vector<Case> cases = {
      {"/s", "/S"}, {"sample-a.day", "SAMPLE-A.DAY"}, {"@[`{azAZ", "@[`{AZAZ"}, {"\x84\x8E\xE4z", "\x84\x8E\xE4Z"},
      {"", ""},
  };
  kt::each_case(cases, [](const Case& c) {
    std::string text = c.text;
    pc::upper_case(text.data());
    EXPECT_EQ(text, c.upper);
  });
}

TEST(Text, EachByteHasOneCaseOrNone) {
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<char>(b);
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter) {
      EXPECT_EQ(pc::ascii_upper(c), c) << b;
      EXPECT_EQ(pc::ascii_lower(c), c) << b;
      continue;
    }
    EXPECT_EQ(pc::ascii_lower(pc::ascii_upper(c)), pc::ascii_lower(c)) << b;
    EXPECT_NE(pc::ascii_upper(c), pc::ascii_lower(c)) << b;
    EXPECT_EQ(pc::ascii_upper(c) - pc::ascii_lower(c), 'A' - 'a') << b;
  }
}

}  // namespace
