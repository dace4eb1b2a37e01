// The command interpreter: Window-IDs, the window commands, the error message and its key
// wait, unknown names, comments, missing ']', titles and text arguments.
#include <string>
#include <vector>

#include "screen/command.h"
#include "screen/cterp.h"
#include "tests/support/screen_fixture.h"

namespace {

using CommandTest = ScreenTest;

TEST_F(CommandTest, TwoTildesShowOneAndNamesAreReadInAnyCase) {
  puts_exact("~~a~~~");
  EXPECT_EQ(cells(1, 1, 4), "~a~ ");
  puts_exact("~WND[1,5,10,20,70]~wnd[2,3,3,4,4]~act[1]");
  EXPECT_EQ(get_curr_wid(), wid_table[1]);
  EXPECT_EQ(wid_table[1], 1);
  EXPECT_EQ(wid_table[2], 2);
}

TEST_F(CommandTest, WindowIdOutOfRangeShowsTheMessageAndWaitsForAKey) {
  struct IdCase {
    std::string text;
    std::string id;
  };
  for (const IdCase& k : std::vector<IdCase>{{"~ACT[26]", "26"}, {"~ACT[-1]", "-1"}, {"~ACT[]", "-1"}}) {
    SCOPED_TRACE(k.text);
    start({});
    front->add_keys("k");
    puts_exact(k.text + "z");
    const std::string message = "  TELM ERROR: ACT  Window-ID (" + k.id + ") out of range! ";
    EXPECT_EQ(cells(1, 1, static_cast<int>(message.size()) + 2), message + "z ");
    EXPECT_EQ(attr(1, 1), 0x0E);    // "  TELM ERROR:" bright
    EXPECT_EQ(attr(1, 15), 0x8E);   // the name bright and flashing
    EXPECT_EQ(attr(1, 19), 0x0E);   // then bright again
    EXPECT_EQ(attr(1, static_cast<int>(message.size()) + 1), 0x06);  // state 2 afterwards
    EXPECT_EQ(wsd->v_state, 2);
    EXPECT_EQ(front->key_waits(), 1);
    EXPECT_EQ(front->keys_left(), 0u);
    EXPECT_EQ(get_curr_wid(), 0);
  }
}

TEST_F(CommandTest, EveryCommandWithAWindowIdChecksIt) {
  front->add_keys("abc");
  puts_exact("~CLS[30]~WND[99,1,1,5,5]~PUP[-7,1,1,5,5]");
  const std::string all = screen_chars();
  EXPECT_NE(all.find(" CLS  Window-ID (30) out"), std::string::npos);
  EXPECT_NE(all.find(" WND  Window-ID (99) out"), std::string::npos);
  EXPECT_NE(all.find(" PUP  Window-ID (-7) out"), std::string::npos);
  EXPECT_EQ(front->keys_left(), 0u);
  EXPECT_EQ(wndo_table[1].free, 1);  // nothing was opened
}

TEST_F(CommandTest, WindowIdsNameTheWindowsOpenedUnderThem) {
  puts_exact("~WND[3,5,10,20,70]~WND[4,12,30,20,60]~ACT[3]");
  EXPECT_EQ(get_curr_wid(), 1);
  // Window-ID 0 is not window 0: nothing was opened under it yet.
  puts_exact("~ACT[0]");
  EXPECT_EQ(get_curr_wid(), 1);
  puts_exact("~CLS[3]");
  EXPECT_EQ(wndo_table[1].free, 1);
  EXPECT_EQ(wid_table[3], 1);  // the entry keeps its value
  const std::int16_t after_close = get_curr_wid();
  puts_exact("~ACT[3]");
  EXPECT_EQ(get_curr_wid(), after_close);  // the slot is free: nothing happens
  puts_exact("~WND[0,2,2,3,3]");  // takes the free slot 1
  EXPECT_EQ(wid_table[0], 1);
  puts_exact("~ACT[4]~ACT[3]");
  EXPECT_EQ(get_curr_wid(), 1);  // whichever window now holds the slot
  puts_exact("~ACT[4]~ACT[0]");
  EXPECT_EQ(get_curr_wid(), 1);
}

TEST_F(CommandTest, OpeningTwiceUnderOneIdKeepsBothWindows) {
  puts_exact("~WND[3,2,2,4,10]first~WND[3,10,10,12,30]second");
  EXPECT_EQ(wndo_table[1].free, 0);
  EXPECT_EQ(wndo_table[2].free, 0);
  EXPECT_EQ(wid_table[3], 2);
  EXPECT_EQ(cells(2, 2, 5), "first");
  EXPECT_EQ(cells(10, 10, 6), "second");
  puts_exact("~ACT[3]");
  EXPECT_EQ(get_curr_wid(), 2);
}

TEST_F(CommandTest, APopUpUnderAnIdGivesBackTheScreenWhenClosed) {
  fill_pattern();
  const auto before = snapshot();
  puts_exact("~PUP[7,3,3,8,20]~BRD[1]inside");
  EXPECT_EQ(wid_table[7], 1);
  EXPECT_NE(snapshot(), before);
  puts_exact("~CLS[7]");
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(get_curr_wid(), 0);
}

TEST_F(CommandTest, NoFreeSlotLeavesTheIdAlone) {
  for (int i = 1; i < wndo_slots; ++i) puts_exact("~WND[1,1,1,2,2]");
  EXPECT_EQ(wid_table[1], wndo_slots - 1);
  puts_exact("~WND[2,1,1,2,2]");
  EXPECT_EQ(wid_table[2], -1);
}

TEST_F(CommandTest, UnknownNamesShowBrightAndFlashing) {
  set_attrib(0x17);
  puts_exact("~XYZ[1]");
  EXPECT_EQ(cells(1, 1, 7), "XYZ[1] ");
  EXPECT_EQ(attr(1, 1), 0x9F);  // 17h with the intensity, then blink and green bits
  EXPECT_EQ(attr(1, 4), 0x06);
  EXPECT_EQ(wsd->v_state, 2);
  puts_exact("~xy");  // cut short by the end of the text
  EXPECT_EQ(cells(1, 7, 3), "XY ");
  EXPECT_EQ(attr(1, 7), 0x8E);
}

TEST_F(CommandTest, CommandsWithoutArgumentsConsumeOnlyTheirName) {
  goto_rc(5, 5);
  puts_exact("~GHMHello~GHM[1]");
  EXPECT_EQ(cells(1, 1, 6), "[1]lo ");
  EXPECT_EQ(get_row(), 1);
  EXPECT_EQ(get_col(), 4);
}

struct CursorCommand {
  std::string text;
  int row, col;  // the cursor afterwards in a window of 6 rows and 30 columns
};

TEST_F(CommandTest, CursorCommandsMoveInTheCurrentWindow) {
  for (const CursorCommand& k : std::vector<CursorCommand>{
           {"^g[3,4]~GEL", 3, 30}, {"^g[3,4]~GEW", 6, 30}, {"^g[3,4]~GHM", 1, 1}, {"^g[3,4]~IND[4]\n", 4, 5},
           {"^g[3,4]~IND[29]\r", 3, 30}, {"^g[3,4]~IND[30]\n", 3, 4}}) {
    SCOPED_TRACE(k.text);
    start({});
    puts_exact("~WND[1,10,21,15,50]" + k.text);
    EXPECT_EQ(get_row(), k.row);
    EXPECT_EQ(get_col(), k.col);
  }
}

TEST_F(CommandTest, ClearingCommandsBlankWithoutMovingTheCursor) {
  puts_exact("~WND[1,3,3,5,12]");
  set_attrib(0x1E);
  puts_exact("abcdefghijklmnopqrstuvwxyz");
  puts_exact("^g[1,4]~CEL");
  EXPECT_EQ(cells(3, 3, 10), "abc       ");
  EXPECT_EQ(attr(3, 10), 0x1E);
  puts_exact("^g[2,6]~CEW");
  EXPECT_EQ(cells(4, 3, 10), "klmno     ");
  EXPECT_EQ(cells(5, 3, 10), std::string(10, ' '));
  EXPECT_EQ(get_row(), 2);
  EXPECT_EQ(get_col(), 6);
}

TEST_F(CommandTest, CursorVisibilityShapeAndSizeCommands) {
  puts_exact("~WND[1,5,10,15,50]");
  EXPECT_EQ(wsd->csr_off, 1);
  puts_exact("~CON");
  EXPECT_EQ(wsd->csr_off, 0);
  EXPECT_FALSE(vs().cursor_hidden());
  puts_exact("~COF");
  EXPECT_EQ(wsd->csr_off, 1);
  EXPECT_TRUE(vs().cursor_hidden());
  puts_exact("~SHR");
  EXPECT_EQ(wsd->top, 6);
  EXPECT_EQ(wsd->right, 49);
  puts_exact("~EXP~EXP");
  EXPECT_EQ(wsd->top, 4);
  EXPECT_EQ(wsd->left, 9);
  puts_exact("~BRD[5]");
  EXPECT_EQ(wsd->border, -1);
  puts_exact("~BRD[2]");
  EXPECT_EQ(wsd->border, 2);
  EXPECT_EQ(wsd->top, 5);
}

TEST_F(CommandTest, ColourCommandsTakeTheStateOfTheCode) {
  struct WatCase {
    std::int16_t code;
    std::int16_t state;
    std::uint8_t attrib;
  };
  for (const WatCase& k : std::vector<WatCase>{{1, 4, 0x28}, {5, 4, 0x28}, {2, 5, 0x82}, {3, 8, 0x70},
                                                {4, 2, 0x06}, {-1, 2, 0x06}, {-3, 2, 0x06}}) {
    SCOPED_TRACE(k.code);
    start({});
    puts_exact("~WND[1,3,3,5,12]^g[2,2]text~WAT[" + std::to_string(k.code) + "]");
    EXPECT_EQ(wsd->v_state, k.state);
    EXPECT_EQ(wsd->attrib, k.attrib);
    EXPECT_EQ(attr(3, 3), k.attrib);
    EXPECT_EQ(attr(5, 12), k.attrib);
    EXPECT_EQ(attr(5, 13), 0x07);     // outside the window
    EXPECT_EQ(cells(4, 4, 4), "text");  // characters kept
    EXPECT_EQ(get_row(), 1);
    EXPECT_EQ(get_col(), 1);
  }
  start({});
  puts_exact("~WND[1,3,3,8,20]~FAT[2,3,2,4,3]");
  EXPECT_EQ(attr(4, 5), 0x70);
  EXPECT_EQ(attr(5, 8), 0x70);
  EXPECT_EQ(attr(5, 9), 0x07);
  EXPECT_EQ(attr(6, 5), 0x07);
  EXPECT_EQ(wsd->attrib, 0x06);
}

TEST_F(CommandTest, CommentsSkipUpToTheNextTilde) {
  puts_exact("~COM note~Hello");
  EXPECT_EQ(cells(1, 1, 6), "Hello ");
  start({});
  puts_exact("~COM note");
  EXPECT_EQ(cells(1, 1, 6), " note ");
  start({});
  puts_exact("~com");
  EXPECT_EQ(cells(1, 1, 1), " ");
}

TEST_F(CommandTest, MissingClosingBracketDropsCharacters) {
  struct DropCase {
    std::string text;
    std::string shown;
  };
  for (const DropCase& k : std::vector<DropCase>{
           {"~ACT[2xy", "xy "},
           {"~ACT[2", " "},
           {"~ACT[", " "},
           {"~ACT", " "},
           {"~TIT[abc", "c "},
           {"~TIT[ab", " "},
           {"~TIT", " "},
           {"~RIF[abcd", "cd "},
           {"~WND[1,2,3", ",2,3 "},
       }) {
    SCOPED_TRACE(k.text);
    start({});
    puts_exact(k.text);
    EXPECT_EQ(cells(1, 1, static_cast<int>(k.shown.size())), k.shown);
    EXPECT_EQ(front->key_waits(), 0);
    EXPECT_EQ(get_curr_wid(), 0);
  }
}

TEST_F(CommandTest, TextArgumentsStopAtTheFirstBracketAndAtTheLimit) {
  struct ArgCase {
    std::string text;  // from the name's last letter
    int limit;
    int found;
    std::string arg;
    std::size_t end;
  };
  for (const ArgCase& k : std::vector<ArgCase>{{"T[abc]d]", 81, 1, "abc", 5},
                                               {"T[]", 81, 1, "", 2},
                                               {"T]x", 81, 1, "", 1},
                                               {"T[abcdef]", 3, 1, "abc", 5},
                                               {"T[abc", 81, 0, "", 0}}) {
    SCOPED_TRACE(k.text);
    const char* pos = k.text.c_str();
    char buffer[82] = "junk";
    EXPECT_EQ(cterp_text_arg(pos, buffer, k.limit), k.found);
    EXPECT_EQ(std::string(buffer), k.arg);
    EXPECT_EQ(static_cast<std::size_t>(pos - k.text.c_str()), k.end);
  }
}

TEST_F(CommandTest, TitleGoesOnTheFrameFromItsThirdCell) {
  puts_exact("~WND[1,5,10,15,50]~BRD[1]^g[2,3]~TIT[Hello]x");
  EXPECT_EQ(cells(5, 10, 8), std::string("\xda\xc4", 2) + "Hello\xc4");
  EXPECT_EQ(cells(7, 13, 1), "x");  // the cursor went back to (2, 3)
  EXPECT_EQ(wsd->top, 6);
  EXPECT_EQ(wsd->left, 11);
  EXPECT_EQ(wsd->max_col, 39);
}

TEST_F(CommandTest, TitleLongerThanTheFrameStartsEarlierOrWhereTheCursorIs) {
  // Inner 10 columns (frame 12): a title of 10 starts on the corner.
  puts_exact("~WND[1,5,10,9,21]~BRD[1]~TIT[0123456789]");
  EXPECT_EQ(cells(5, 10, 12), "0123456789\xc4\xbf");
  // A title of 12: s + 1 = -1 is refused, so the title is written from the cursor, now
  // counted from the frame's corner, and wraps at the inner width.
  start({});
  puts_exact("~WND[1,5,10,9,21]~BRD[1]^g[2,2]~TIT[ABCDEFGHIJKL]");
  EXPECT_EQ(cells(6, 11, 9), "ABCDEFGHI");
  EXPECT_EQ(cells(7, 10, 3), "JKL");
  EXPECT_EQ(get_row(), 2);
  EXPECT_EQ(get_col(), 2);
}

TEST_F(CommandTest, GetKeyCommandWaitsForOneKey) {
  front->add_key(pc::Key{0, 71});
  front->add_keys("q");
  puts_exact("~GUK[1]");
  EXPECT_EQ(front->keys_left(), 1u);  // the whole extended key, nothing more
  EXPECT_EQ(cells(1, 1, 3), "[1]");
}

}  // namespace
