// The character interpreter: plain characters, control characters, '^' codes, number lists,
// the switch, and texts cut off anywhere.
#include <string>
#include <vector>

#include "screen/cterp.h"
#include "screen/cterp_args.h"
#include "screen/cterp_ctrl.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using CterpTest = ScreenTest;

// A text interpreted in the full-screen window from a start cell: what it shows from there
// and where the window's cursor ends.
struct CursorCase {
  const char* label;
  std::string text;
  int row, col;  // start
  std::int16_t indent;
  std::string shown;  // the characters from the start cell on afterwards
  int end_row, end_col;
};

const std::vector<CursorCase> cursor_cases = {
    {"caret caret", "^^", 1, 1, 0, "^ ", 1, 2},
    {"caret and a letter that is no code", "^x", 1, 1, 0, "^x ", 1, 3},
    {"caret before a line feed", "^\nA", 1, 1, 0, "^\nA ", 1, 4},
    {"caret before a tilde command", "^~GHM", 4, 4, 0, "^~GHM ", 4, 9},
    {"control codes with no handler show their glyphs", "\x01\x0b\x1f\x7f\xff", 1, 1, 0, "\x01\x0b\x1f\x7f\xff", 1, 6},
    {"tab from 7", "\t", 2, 7, 0, " ", 2, 9},
    {"tab from 8", "\t", 2, 8, 0, " ", 2, 17},
    {"tab from 71", "\t", 2, 71, 0, " ", 2, 73},
    {"tab from 73 stays", "\t", 2, 73, 0, " ", 2, 73},
    {"line feed on the last row wraps to row 1", "\nX", 25, 5, 0, "", 1, 2},
    {"backspace at (1, 1)", "\b", 1, 1, 0, " ", 25, 80},
    {"backspace at column 1", "\b", 3, 1, 0, " ", 2, 80},
    {"backspace from column 2 stays on its row", "\b", 3, 2, 0, " ", 3, 1},
    {"backspace erases nothing", "AB\b", 1, 1, 0, "AB", 1, 2},
    {"indent 4: line feed", "\n", 2, 10, 4, "", 3, 5},
    {"indent 4: return", "\r", 2, 10, 4, "", 2, 5},
    {"indent 79: line feed to the last column", "\n", 2, 10, 79, "", 3, 80},
    {"indent 80: line feed does not move", "\n", 2, 10, 80, "", 2, 10},
    {"indent -1: line feed does not move", "\n", 2, 10, -1, "", 2, 10},
    {"indent -1: return does not move", "\r", 2, 10, -1, "", 2, 10},
    {"form feed clears and homes", "ab\fZ", 6, 6, 0, "  ", 1, 2},
    {"^g[3,10]", "^g[3,10]", 1, 1, 0, "         ", 3, 10},
    {"^g[3] moves nothing", "^g[3]", 1, 1, 0, "     ", 1, 1},
    {"^g[0,5] moves nothing", "^g[0,5]", 1, 1, 0, "       ", 1, 1},
    {"^gX3,10] reads the list all the same", "^gX3,10]", 1, 1, 0, "        ", 3, 10},
    {"^g[3 ,10]: the blank stops the reading", "^g[3 ,10]", 1, 1, 0, "         ", 1, 1},
    {"^g[3, 10]: a blank after the comma is skipped", "^g[3, 10]", 1, 1, 0, "          ", 3, 10},
    {"^g[+3,-1] moves nothing", "^g[+3,-1]", 1, 1, 0, "         ", 1, 1},
    {"^g[65539,2] wraps to row 3", "^g[65539,2]", 1, 1, 0, "           ", 3, 2},
    {"^g with no ']' drops the '[' and the next character", "^g[3,10", 1, 1, 0, ",10 ", 1, 4},
    {"^g list longer than 28 characters is read from its start", "^g[3,10,0000000000000000000000000]", 1, 1, 0,
     std::string(34, ' '), 3, 10},
    // Codes cut off by the end of the text (a text printed one character per call).
    {"lone caret shows as itself", "^", 1, 1, 0, "^ ", 1, 2},
    {"lone tilde shows nothing", "~", 1, 1, 0, " ", 1, 1},
    {"^g at the end", "^g", 1, 1, 0, "  ", 1, 1},
    {"^g[ at the end", "^g[", 1, 1, 0, "   ", 1, 1},
    {"^g] at the end is no list", "^g]", 1, 1, 0, "   ", 1, 1},
    {"^w[ at the end", "^w[", 1, 1, 0, "   ", 1, 1},
    {"^g[3 at the end", "^g[3", 1, 1, 0, "    ", 1, 1},
};

TEST_F(CterpTest, TextsMoveTheCursorAndShowAsExpected) {
  kt::each_case(cursor_cases, [&](const CursorCase& k) {
    start({});
    cterp_indent = k.indent;
    goto_rc(static_cast<std::int16_t>(k.row), static_cast<std::int16_t>(k.col));
    puts_exact(k.text);
    EXPECT_EQ(cells(k.row, k.col, static_cast<int>(k.shown.size())), k.shown);
    EXPECT_EQ(get_row(), k.end_row);
    EXPECT_EQ(get_col(), k.end_col);
    EXPECT_EQ(get_curr_wid(), 0);
  });
}

// An attribute code on a given attribute: the attribute of the next character written, and
// the window's attribute and state at the end.
struct AttrCase {
  std::string text;
  std::int16_t before;
  std::uint8_t written;  // attribute of the cell written after the codes
  std::int16_t after;
  std::int16_t v_state_after;
};

TEST_F(CterpTest, AttributeCodesModifyOrResetTheAttribute) {
  const std::vector<AttrCase> cases = {
      {"^Bx", 0x17, 0x1F, 0x1F, 7},   {"^Bx^b", 0x17, 0x1F, 0x06, 2}, {"^Bx^n", 0x41, 0x49, 0x06, 2},
      {"^Fx", 0x07, 0x87, 0x87, 7},   {"^Ix", 0x8F, 0xF8, 0xF8, 7},   {"^Rx", 0x8F, 0xF8, 0xF8, 7},
      {"^Ux", 0x4F, 0x09, 0x09, 7},   {"^B^Ux", 0x42, 0x09, 0x09, 7}, {"^Nx", 0x4F, 0x06, 0x06, 2},
      {"^Bx^f", 0x10, 0x18, 0x06, 2}, {"^Bx^i", 0x10, 0x18, 0x06, 2}, {"^Bx^r", 0x10, 0x18, 0x06, 2},
      {"^Bx^u", 0x10, 0x18, 0x06, 2}, {"^bx", 0x10, 0x06, 0x06, 2},
  };
  kt::each_case(cases, [&](const AttrCase& k) {
    start({});
    set_vstate(7);
    set_attrib(k.before);
    puts_exact(k.text);
    EXPECT_EQ(attr(1, 1), k.written);
    EXPECT_EQ(wsd->attrib, k.after);
    EXPECT_EQ(wsd->v_state, k.v_state_after);
  });
}

// In a window 17 columns wide (screen columns 5-21) the tab stop at column 17 is its last
// column: a tab lands there; from there, or from 16, the next stop is outside and nothing moves.
TEST_F(CterpTest, TabOntoAWindowsLastColumn) {
  struct Case {
    const char* label;
    std::int16_t from;
    std::int16_t to;
  };
  const Case cases[] = {
      {"from 9 to the last column", 9, 17},
      {"from 15 to the last column", 15, 17},
      {"from 16 the next stop (25) is outside", 16, 16},
      {"from the last column it stays", 17, 17},
      {"from 7 to 9", 7, 9},
  };
  kt::each_case(cases, [&](const Case& c) {
    start({});
    std::int16_t n = -1;
    ASSERT_EQ(open_wndo(&n, 5, 5, 8, 21), 1);
    ASSERT_EQ(wsd->max_col, 17);
    goto_rc(2, c.from);
    puts_exact("\t");
    EXPECT_EQ(get_row(), 2);
    EXPECT_EQ(get_col(), c.to);
  });
}

TEST_F(CterpTest, CaretCClearsTheWholeScreenInGreyAndCaretCLowerClearsTheWindow) {
  fill_pattern();
  std::int16_t n = -1;
  ASSERT_EQ(open_wndo(&n, 5, 5, 8, 20), 1);
  set_attrib(0x1E);
  goto_rc(2, 3);
  puts_exact("^C");
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(cells(r, 1, 80), std::string(80, ' '));
    EXPECT_EQ(attr(r, 80), 0x07);
  }
  EXPECT_EQ(wsd->attrib, 0x07);
  EXPECT_EQ(get_row(), 2);  // the window's cursor fields are kept
  EXPECT_EQ(get_col(), 3);

  fill_pattern();
  const auto before = snapshot();
  set_attrib(0x1E);
  puts_exact("^cQ");
  EXPECT_EQ(cells(5, 5, 16), "Q" + std::string(15, ' '));
  EXPECT_EQ(attr(8, 20), 0x1E);
  EXPECT_EQ(ch(4, 5), before[static_cast<std::size_t>((3 * 80 + 4) * 2)]);  // outside untouched
  EXPECT_EQ(ch(5, 21), before[static_cast<std::size_t>((4 * 80 + 20) * 2)]);
  EXPECT_EQ(get_col(), 2);
}

TEST_F(CterpTest, WithTheSwitchOffEveryCharacterIsWrittenUnchanged) {
  EXPECT_EQ(cterp_enabled(), 1);
  EXPECT_EQ(cterp_enable(0), 0);
  puts_exact("^B~ACT[1]\n");
  EXPECT_EQ(cells(1, 1, 11), "^B~ACT[1]\n ");
  EXPECT_EQ(attr(1, 1), 0x06);
  EXPECT_EQ(get_col(), 11);
  EXPECT_EQ(cterp_enable(1), 1);
  puts_exact("^^");
  EXPECT_EQ(cells(1, 11, 2), "^ ");
}

TEST_F(CterpTest, BeforeInitialisationTextIsWrittenUnchanged) {
  power_on({});
  // A window the interpreter does not know of yet: the base descriptor over the screen.
  open_wndo(nullptr, 1, 1, 25, 80);
  EXPECT_EQ(cterp_enabled(), 0);
  puts_exact("^B~~\t");
  EXPECT_EQ(cells(1, 1, 6), "^B~~\t ");
  // Turned on before initialisation, the empty table still writes characters unchanged.
  cterp_enable(1);
  puts_exact("^x");
  EXPECT_EQ(cells(1, 6, 2), "^x");
}

TEST_F(CterpTest, InitialisationRunsOnceAndChoosesTheScreenSegment) {
  EXPECT_EQ(video_segment, pc::colour_segment);
  cterp_indent = 7;
  wid_table[2] = 5;
  cterp_init();  // a second call changes nothing
  EXPECT_EQ(cterp_indent, 7);
  EXPECT_EQ(wid_table[2], 5);

  start({.monochrome = true});
  EXPECT_EQ(video_segment, pc::mono_segment);
  EXPECT_EQ(cterp_indent, 0);
  for (const std::int16_t id : wid_table) EXPECT_EQ(id, -1);
}

TEST_F(CterpTest, NumberListsGiveMinusOneForMissingValuesAndSkipAbsentReferences) {
  struct ListCase {
    std::string text;  // from the character before the '['
    int found;
    std::int16_t a, b, c;
    std::size_t end;  // index of the character the position is left on
  };
  const std::vector<ListCase> cases = {
      {"g[1,2,3]rest", 1, 1, 2, 3, 7},
      {"g[ -4,+5]", 1, -4, 5, -1, 8},
      {"g[]", 1, -1, -1, -1, 2},
      {"g[x,2]", 1, -1, -1, -1, 5},
      {"g[7,]", 1, 7, -1, -1, 4},
      {"g[1,2", 0, -1, -1, -1, 2},
      {"g[", 0, -1, -1, -1, 1},
      {"g", 0, -1, -1, -1, 0},
      {"g[-32768,32767,40000]", 1, -32768, 32767, -25536, 20},
  };
  kt::each_case(cases, [&](const ListCase& k) {
    const char* text = k.text.c_str();
    const char* pos = text;
    std::int16_t a = 9, b = 9, c = 9, g = 9;
    EXPECT_EQ(cterp_int_args(pos, &a, &b, &c, nullptr, nullptr, nullptr, &g), k.found);
    EXPECT_EQ(a, k.a);
    EXPECT_EQ(b, k.b);
    EXPECT_EQ(c, k.c);
    EXPECT_EQ(g, -1);
    EXPECT_EQ(static_cast<std::size_t>(pos - text), k.end);
  });
}

TEST_F(CterpTest, PrintfFormatsAndCutsALongTextAt257Characters) {
  cterp_printf(" %s^B%d", "word", 42);
  EXPECT_EQ(cells(1, 1, 8), " word42 ");
  EXPECT_EQ(attr(1, 6), 0x0E);

  start({});
  const std::string long_text(300, 'x');
  cterp_printf("%s", long_text.c_str());
  // 257 characters: three full rows and 17 on the fourth.
  EXPECT_EQ(get_row(), 4);
  EXPECT_EQ(get_col(), 18);
  EXPECT_EQ(cells(4, 17, 2), "x ");
}

TEST_F(CterpTest, WrtListHandsEachTextToTheInterpreter) {
  const char* const list[] = {"^Bone", "two^^", nullptr};
  wrt_list(3, 5, list);
  EXPECT_EQ(cells(3, 5, 4), "one ");
  EXPECT_EQ(attr(3, 5), 0x0E);
  EXPECT_EQ(cells(4, 5, 5), "two^ ");
}

TEST_F(CterpTest, NullInterpreterWritesItsBannerToStandardOutput) {
  const char* text = "A";
  const char* pos = text;
  cterp_nullfunc(pos);
  EXPECT_EQ(front->out_text(),
            "\n\n[TELMCMD:cterp_nullfunc] \n \x10\x10\x10   NULL Character-Interpreter \x11\x11\x11 \n");
  EXPECT_EQ(pos, text);
  EXPECT_EQ(cterp_table[static_cast<unsigned char>('A')], &cterp_nullfunc);
  EXPECT_EQ(cterp_table[9], &cterp_tab);
  EXPECT_EQ(cells(1, 1, 1), " ");  // the window is not written
}

}  // namespace
