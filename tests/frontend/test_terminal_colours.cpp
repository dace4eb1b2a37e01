// How an attribute byte looks in a terminal: the look for the video mode, and the look as the
// plain SGR sequence kestravo-sim's coloured pictures carry.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "frontend/terminal/colours.h"
#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

struct LookCase {
  const char* name;
  std::uint8_t attr;
  std::uint8_t mode;
  const char* sgr;
};

// BIOS colour order turned into ANSI order (blue 1 is ANSI 4, brown 6 is ANSI 3), intensity as
// the bright range, blink last; on the monochrome adapter foreground 1 underlines, 70h is
// reverse video and a foreground of 0 on a background other than 7 shows nothing.
constexpr LookCase look_cases[] = {
    {"grey_on_black", 0x07, 3, "\x1b[0;37;40m"},
    {"the_default_brown", 0x06, 3, "\x1b[0;33;40m"},
    {"bright_white_on_blue", 0x1F, 3, "\x1b[0;97;44m"},
    {"blinking_yellow_on_red", 0xCE, 3, "\x1b[0;93;41;5m"},
    {"black_on_grey", 0x70, 3, "\x1b[0;30;47m"},
    {"mono_underline", 0x01, 7, "\x1b[0;37;40;4m"},
    {"mono_bright_underline_blinking", 0x89, 7, "\x1b[0;97;40;4;5m"},
    {"mono_reverse", 0x70, 7, "\x1b[0;30;47m"},
    {"mono_invisible_even_bright_and_blinking", 0x88, 7, "\x1b[0;30;40m"},
    {"mono_normal_from_a_colour", 0x1C, 7, "\x1b[0;97;40m"},
};

TEST(TerminalColours, LookAsPlainSgr) {
  kt::each_case(look_cases,
                [](const LookCase& c) { EXPECT_EQ(pc::ansi_sgr(pc::cell_look(c.attr, c.mode)), std::string(c.sgr)); });
}

// Colour text modes other than 3 (the 40-column and 80-column ones) look as mode 3 does; every
// attribute byte against the looks written down in the terminal fixture.
TEST(TerminalColours, EveryModeButSevenIsColour) {
  for (int attr = 0; attr < 256; ++attr) {
    const auto a = static_cast<std::uint8_t>(attr);
    EXPECT_EQ(pc::cell_look(a, 3), expected_look(a, 3)) << attr;
    EXPECT_EQ(pc::cell_look(a, 2), expected_look(a, 2)) << attr;
    EXPECT_EQ(pc::cell_look(a, 7), expected_look(a, 7)) << attr;
  }
}

// Text too close to its background to read: the contrast ratio of the two CGA colours, below
// 2.5 is low; the blink bit changes nothing.
TEST(TerminalColours, LowContrastPairs) {
  struct Case {
    const char* name;
    std::uint8_t attr;
    double ratio;  // to two places
    bool low;
  };
  constexpr Case cases[] = {
      {"grey_on_green", 0x27, 1.34, true},
      {"blinking_grey_on_green", 0xA7, 1.34, true},
      {"yellow_on_blue", 0x1E, 12.46, false},
      {"black_on_black", 0x00, 1.00, true},
      {"blue_on_black", 0x01, 1.58, true},
      {"brown_on_black", 0x06, 4.01, false},
      {"red_on_black", 0x04, 2.71, false},
      {"white_on_grey", 0x7F, 2.32, true},
      {"dark_grey_on_green_the_bright_window", 0x28, 2.40, true},
      {"black_on_grey_the_reversed_window", 0x70, 9.04, false},
      {"white_on_black_is_the_most", 0x0F, 21.00, false},
  };
  kt::each_case(cases, [](const Case& c) {
    const pc::CellLook look = pc::colour_look(c.attr);
    EXPECT_NEAR(pc::contrast_ratio(look.fg, look.bg), c.ratio, 0.006);
    EXPECT_EQ(pc::low_contrast(c.attr), c.low);
  });
}

}  // namespace
