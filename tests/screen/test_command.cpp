// The command interpreter in tables: the cursor and colour commands, missing ']' and text
// arguments. The rest of its behaviour is told by the scripts in scripts/*.cterp.
#include <string>
#include <vector>

#include "screen/command.h"
#include "screen/cterp.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using CommandTest = ScreenTest;

struct CursorCommand {
  std::string text;
  int row, col;  // the cursor afterwards in a window of 6 rows and 30 columns
};

TEST_F(CommandTest, CursorCommandsMoveInTheCurrentWindow) {
  // The window covers screen rows 10-15 and columns 21-50. After ~IND[4] a line feed goes to
  // column 5 of the next row, and after ~IND[29] a carriage return goes to column 30, the last. An
  // indent of 30 would need column 31, and the cursor stays at (3, 4).
  const std::vector<CursorCommand> cases = {{"^g[3,4]~GEL", 3, 30},       {"^g[3,4]~GEW", 6, 30},
                                            {"^g[3,4]~GHM", 1, 1},        {"^g[3,4]~IND[4]\n", 4, 5},
                                            {"^g[3,4]~IND[29]\r", 3, 30}, {"^g[3,4]~IND[30]\n", 3, 4}};
  kt::each_case(cases, [&](const CursorCommand& k) {
    start({});
    puts_exact("~WND[1,10,21,15,50]" + k.text);
    EXPECT_EQ(get_row(), k.row);
    EXPECT_EQ(get_col(), k.col);
  });
}

TEST_F(CommandTest, ColourCommandsTakeTheStateOfTheCode) {
  struct WatCase {
    std::int16_t code;
    std::int16_t state;
    std::uint8_t attrib;
  };
  // Codes go by their remainder by 4, so 5 acts like 1.
  const std::vector<WatCase> cases = {{1, 4, 0x28}, {5, 4, 0x28},  {2, 5, 0x82}, {3, 8, 0x70},
                                      {4, 2, 0x06}, {-1, 2, 0x06}, {-3, 2, 0x06}};
  kt::each_case(cases, &WatCase::code, [&](const WatCase& k) {
    start({});
    puts_exact("~WND[1,3,3,5,12]^g[2,2]text~WAT[" + std::to_string(k.code) + "]");
    EXPECT_EQ(wsd->v_state, k.state);
    EXPECT_EQ(wsd->attrib, k.attrib);
    EXPECT_EQ(attr(3, 3), k.attrib);
    EXPECT_EQ(attr(5, 12), k.attrib);
    EXPECT_EQ(attr(5, 13), 0x07);       // outside the window
    // Window position (2, 2) is screen (4, 4), since the window's corner is at (3, 3).
    EXPECT_EQ(cells(4, 4, 4), "text");  // characters kept
    EXPECT_EQ(get_row(), 1);
    EXPECT_EQ(get_col(), 1);
  });
  start({});
  // From window (2, 3), two rows of four columns in code 3, which is state 8: screen rows 4-5,
  // columns 5-8.
  puts_exact("~WND[1,3,3,8,20]~FAT[2,3,2,4,3]");
  EXPECT_EQ(attr(4, 5), 0x70);
  EXPECT_EQ(attr(5, 8), 0x70);
  EXPECT_EQ(attr(5, 9), 0x07);
  EXPECT_EQ(attr(6, 5), 0x07);
  EXPECT_EQ(wsd->attrib, 0x06);
}

TEST_F(CommandTest, MissingClosingBracketDropsCharacters) {
  struct DropCase {
    std::string text;
    std::string shown;
  };
  // How much is lost depends on the command: ~ACT drops one character after its bracket, ~TIT and
  // ~RIF drop two. The blank ending each expected text shows that nothing more was printed.
  const std::vector<DropCase> cases = {
      {"~ACT[2xy", "xy "}, {"~ACT[2", " "}, {"~ACT[", " "},       {"~ACT", " "},           {"~TIT[abc", "c "},
      {"~TIT[ab", " "},    {"~TIT", " "},   {"~RIF[abcd", "cd "}, {"~WND[1,2,3", ",2,3 "},
  };
  kt::each_case(cases, [&](const DropCase& k) {
    start({});
    puts_exact(k.text);
    EXPECT_EQ(cells(1, 1, static_cast<int>(k.shown.size())), k.shown);
    // A ~RIF that ran and failed would wait for a key, and a ~WND that ran would change the
    // current window.
    EXPECT_EQ(front->key_waits(), 0);
    EXPECT_EQ(get_curr_wid(), 0);
  });
}

TEST_F(CommandTest, TextArgumentsStopAtTheFirstBracketAndAtTheLimit) {
  struct ArgCase {
    std::string text;  // from the name's last letter
    int limit;
    int found;
    std::string arg;
    std::size_t end;
  };
  // On success the position is left on the closing bracket, or at the limit on the first character
  // not taken: index 5 is 'd' in "T[abcdef]" with limit 3. Without a bracket the position does not
  // move and the buffer becomes empty.
  const std::vector<ArgCase> cases = {{"T[abc]d]", 81, 1, "abc", 5},
                                      {"T[]", 81, 1, "", 2},
                                      {"T]x", 81, 1, "", 1},
                                      {"T[abcdef]", 3, 1, "abc", 5},
                                      {"T[abc", 81, 0, "", 0}};
  kt::each_case(cases, [&](const ArgCase& k) {
    const char* pos = k.text.c_str();
    // Room for 81 characters and the ending zero. The old content shows that the buffer is
    // overwritten even when nothing is found.
    char buffer[82] = "junk";
    EXPECT_EQ(cterp_text_arg(pos, buffer, k.limit), k.found);
    EXPECT_EQ(std::string(buffer), k.arg);
    EXPECT_EQ(static_cast<std::size_t>(pos - k.text.c_str()), k.end);
  });
}

}  // namespace
