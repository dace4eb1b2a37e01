// Text output and clearing: the BIOS calls, writing with wrap-around, the clearing operations.
#include <functional>
#include <string>
#include <tuple>
#include <utility>

#include "platform/dos_stream.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using OutputTest = ScreenTest;

TEST_F(OutputTest, NamedVideoServicesActOnTheScreen) {
  bios_set_cursor_shape(3, 5);
  EXPECT_EQ(vs().cursor_start, 3);
  EXPECT_EQ(vs().cursor_end, 5);
  // This call counts from 0, the fixture's cursor_row and cursor_col from 1: (7, 9) is row 8,
  // column 10.
  bios_set_cursor_pos(7, 9);
  EXPECT_EQ(cursor_row(), 8);
  EXPECT_EQ(cursor_col(), 10);
  bios_write_cell('Z', 0x4E, 3);
  // The five characters span columns 9-13, so the blanks at both ends show that exactly three
  // cells were written.
  EXPECT_EQ(row_text(8).substr(8, 5), " ZZZ ");
  EXPECT_EQ(attr(8, 12), 0x4E);
  EXPECT_EQ(attr(8, 13), 0x07);
  // Two characters replace the first two Z's, but no attribute is passed, so the cells keep 4Eh.
  bios_write_char('y', 2);
  EXPECT_EQ(row_text(8).substr(9, 3), "yyZ");
  EXPECT_EQ(attr(8, 10), 0x4E);
  // The attribute is the high byte and the character the low one: 4Eh and 'y' (79h).
  EXPECT_EQ(bios_read_cell(), 0x4E79);
  EXPECT_EQ(cursor_col(), 10);  // none of the writes moved the cursor
  EXPECT_EQ(bios_video_mode(), 3);
  EXPECT_EQ(vid_mode(), 3);
}

TEST_F(OutputTest, PutCellStepsRightAndGetCellReads) {
  // Called for its side effect: reading a cell also puts the hardware cursor there, counted from
  // 0, and put_cell writes at that cursor.
  get_cell(4, 78);
  put_cell('a', 0x1F);
  put_cell('b', 0x2E);
  EXPECT_EQ(get_cell(4, 78), 0x1F61);
  EXPECT_EQ(get_cell(4, 79), 0x2E62);
  EXPECT_EQ(cursor_row(), 5);
  EXPECT_EQ(cursor_col(), 80);  // get_cell leaves the cursor where it read
}

TEST_F(OutputTest, WrtCharWrapsToTheNextRowAndFromTheBottomRightToTheTop) {
  fill_pattern();
  const auto before = snapshot();
  std::int16_t n = -1;
  open_wndo(&n, 3, 5, 5, 9);  // 3 rows of 5 columns
  set_attrib(0x1E);
  // Window cell (1, 5) is screen cell (3, 9), the end of the window's first row.
  goto_rc(1, 5);
  EXPECT_EQ(wrt_char('A'), 1);
  EXPECT_EQ(get_row(), 2);
  EXPECT_EQ(get_col(), 1);
  goto_rc(3, 5);
  EXPECT_EQ(wrt_char('B'), 1);
  // The first pair is the window's cursor, the second the hardware cursor on the screen: the
  // window's top left cell is screen (3, 5).
  EXPECT_TRUE(cursor_at(1, 1, 3, 5));
  // Only the two cells written changed: nothing scrolled.
  auto expected = before;
  for (const auto& [r, c, glyph] : {std::tuple{3, 9, 'A'}, std::tuple{5, 9, 'B'}}) {
    // A cell takes two bytes, character then attribute: (3, 9) lies at (2 * 80 + 8) * 2 = 336.
    const auto at = static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2);
    expected[at] = static_cast<std::uint8_t>(glyph);
    expected[at + 1] = 0x1E;
  }
  EXPECT_EQ(snapshot(), expected);
}

TEST_F(OutputTest, FullScreenWindowDoesNotScrollAtTheLastCell) {
  wrt_str("top line");
  // The bottom right cell is where a scroll would push "top line" off row 1. The cursor wraps to
  // (1, 1) instead, so the 'R' lands on the 't'.
  goto_rc(25, 80);
  EXPECT_EQ(wrt_char('Q'), 1);
  EXPECT_EQ(ch(25, 80), 'Q');
  EXPECT_EQ(row_text(1).substr(0, 8), "top line");
  EXPECT_EQ(get_row(), 1);
  EXPECT_EQ(get_col(), 1);
  wrt_char('R');
  EXPECT_EQ(row_text(1).substr(0, 8), "Rop line");
}

// With one row and one column, each character wraps the cursor back to (1, 1), so 'c' is the last
// to overwrite the cell.
TEST_F(OutputTest, OneCellWindowWritesTheSameCellEveryTime) {
  std::int16_t n = -1;
  open_wndo(&n, 10, 10, 10, 10);
  wrt_str("abc");
  EXPECT_EQ(row_text(10).substr(8, 3), " c ");
  EXPECT_EQ(get_row(), 1);
  EXPECT_EQ(get_col(), 1);
}

TEST_F(OutputTest, WrtGlyphKeepsTheCellsAttribute) {
  goto_rc(2, 1);
  // Gives the cell an attribute other than the window's, so that a write using the window's
  // attribute would be noticed.
  bios_write_cell(' ', 0x70, 1);
  wrt_glyph('g');
  EXPECT_EQ(ch(2, 1), 'g');
  EXPECT_EQ(attr(2, 1), 0x70);
  EXPECT_EQ(get_col(), 2);
}

class ClearTest : public ScreenTest {
 protected:
  // A window over rows 2-4, columns 10-19, full of text in attribute 1Eh, now writing in 70h.
  void SetUp() override {
    ScreenTest::SetUp();
    std::int16_t n = -1;
    open_wndo(&n, 2, 10, 4, 19);
    set_attrib(0x1E);
    // Exactly 30 characters fill the 3 rows of 10. The change to 70h afterwards tells the
    // operations apart: cells that keep their attribute stay 1Eh, the others turn 70h.
    wrt_str("abcdefghijABCDEFGHIJ0123456789");
    set_attrib(0x70);
  }
  // `rows` holds the three window rows joined, 10 characters each: r = 1 takes characters 10-19
  // and compares them with screen row 3. Columns 9 and 20 must stay blank, so a write that spills
  // over either side of the window fails.
  void expect_window(const std::string& rows, std::uint8_t attribute) {
    for (int r = 0; r < 3; ++r) {
      EXPECT_EQ(row_text(2 + r).substr(9, 10), rows.substr(static_cast<std::size_t>(r * 10), 10)) << r;
      for (int c = 10; c <= 19; ++c) EXPECT_EQ(attr(2 + r, c), attribute) << r << "," << c;
      EXPECT_EQ(ch(2 + r, 9), ' ');
      EXPECT_EQ(ch(2 + r, 20), ' ');
    }
  }
};

TEST_F(ClearTest, ClrEolBlanksToTheRowsEndKeepingAttributesAndTheCursor) {
  // The three starts cover the middle of a row, its last column and its first: five characters
  // remain, then nine, then none.
  goto_rc(1, 6);
  clr_eol();
  goto_rc(2, 10);
  clr_eol();
  goto_rc(3, 1);
  clr_eol();
  expect_window("abcde     ABCDEFGHI           ", 0x1E);
  EXPECT_TRUE(cursor_at(3, 1, 4, 10));
}

TEST_F(ClearTest, ClrEowBlanksToTheWindowsEndKeepingAttributes) {
  // Row 1 and the first three characters of row 2 lie before the cursor and survive; the rest of
  // row 2 and all of row 3 go blank.
  goto_rc(2, 4);
  clr_eow();
  expect_window("abcdefghijABC                 ", 0x1E);
  EXPECT_EQ(get_row(), 2);
  EXPECT_EQ(get_col(), 4);
  goto_rc(1, 1);
  clr_eow();
  expect_window(std::string(30, ' '), 0x1E);
  EXPECT_EQ(cursor_row(), 2);
  EXPECT_EQ(cursor_col(), 10);
}

TEST_F(ClearTest, ClrWndoGivesEveryCellTheWindowsAttribute) {
  goto_rc(3, 7);
  EXPECT_EQ(clr_wndo(), 1);
  expect_window(std::string(30, ' '), 0x70);
  EXPECT_TRUE(cursor_at(1, 1, 2, 10));
  fill_wndo('#');
  expect_window(std::string(30, '#'), 0x70);
  // Unlike clr_wndo, which homes the cursor, fill_wndo leaves it at the start of the window's last
  // row.
  EXPECT_EQ(get_row(), 3);
  EXPECT_EQ(get_col(), 1);
}

TEST_F(OutputTest, ClrScreenBlanksAllCellsIn07h) {
  fill_pattern();
  std::int16_t n = -1;
  open_wndo(&n, 5, 5, 20, 60);
  set_vstate(8);
  goto_rc(3, 4);
  clr_screen();
  for (int r = 1; r <= 25; ++r) {
    EXPECT_EQ(row_text(r), std::string(80, ' ')) << r;
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(attr(r, c), 0x07) << r << "," << c;
  }
  // The window's attribute is reset along with the cells, but its state and cursor are kept. The
  // hardware cursor goes to (25, 1), so the two cursors now differ.
  EXPECT_EQ(wsd->attrib, 0x07);
  EXPECT_EQ(wsd->v_state, 8);
  EXPECT_TRUE(cursor_at(3, 4, 25, 1));
}

// clr_screen, save_fp, fill_attr and the standard streams leave the hardware cursor away from
// the window's cursor; the next character still goes to the window's cursor.
TEST_F(OutputTest, OutputAfterTheHardwareCursorMovedGoesToTheWindowCursor) {
  std::uint16_t footprint[4] = {};
  const std::function<void()> movers[] = {
      [] { clr_screen(); },
      [&] { save_fp(footprint, 20, 1, 21, 2); },
      [] { fill_attr(15, 1, 40, 4); },
      [] { dos_printf(pc::Stream::out, "moved"); },
  };
  for (const auto& move : movers) {
    // A fresh start for each operation keeps a cursor left by the previous one from hiding a
    // failure.
    start({});
    std::int16_t n = -1;
    open_wndo(&n, 3, 10, 8, 30);
    goto_rc(2, 5);
    move();
    wrt_char('1');
    wrt_glyph('2');
    clr_eol();  // blanks from the window's cursor, not from where the hardware cursor was
    // Window cell (2, 5) is screen cell (4, 14), so the digits land in columns 14 and 15 and the
    // cursor ends in column 16, which is window column 7.
    EXPECT_EQ(row_text(4).substr(13, 3), "12 ");
    EXPECT_EQ(get_col(), 7);
    EXPECT_EQ(cursor_row(), 4);
    EXPECT_EQ(cursor_col(), 16);
  }
}

TEST_F(OutputTest, BlankRunStaysInItsRow) {
  std::int16_t n = -1;
  open_wndo(&n, 5, 11, 7, 20);  // 10 columns
  set_attrib(0x1E);
  fill_wndo('x');
  set_attrib(0x40);
  // Ten blanks are asked for, but just columns 9 and 10 remain in the row, so two are written and
  // nothing runs on into row 3. The cursor is left on the run's first cell.
  blank_run(2, 9, 10);
  EXPECT_EQ(row_text(6).substr(10, 10), "xxxxxxxx  ");
  EXPECT_EQ(attr(6, 19), 0x40);
  EXPECT_EQ(attr(6, 18), 0x1E);
  EXPECT_EQ(get_row(), 2);
  EXPECT_EQ(get_col(), 9);
  EXPECT_EQ(row_text(7).substr(10, 10), "xxxxxxxxxx");
  // Starts just outside the 3 by 10 window: row 0, column 0, row 4 and column 11. They must
  // neither blank a cell nor move the cursor.
  for (const auto& [r, c] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{4, 1}, std::pair{1, 11}}) {
    blank_run(static_cast<std::int16_t>(r), static_cast<std::int16_t>(c), 5);
  }
  EXPECT_EQ(row_text(5).substr(10, 10), "xxxxxxxxxx");
  EXPECT_EQ(get_col(), 9);
}

TEST_F(OutputTest, WrtListSkipsTextsBelowTheWindow) {
  std::int16_t n = -1;
  open_wndo(&n, 10, 5, 14, 30);  // 5 rows
  const char* texts[] = {"first", "second", "third", "fourth", nullptr};
  // From row 4 of 5 there is room for two texts. The third and fourth are dropped, neither wrapped
  // to the window's top row nor written below it on screen row 15.
  wrt_list(4, 3, texts);
  EXPECT_EQ(row_text(13).substr(6, 6), "first ");
  EXPECT_EQ(row_text(14).substr(6, 6), "second");
  EXPECT_EQ(row_text(10), std::string(80, ' '));
  EXPECT_EQ(row_text(15), std::string(80, ' '));
}

TEST_F(OutputTest, CopyNStopsAtTheLimitOrTheEnd) {
  struct Case {
    const char* src;
    int n;
    const char* want;
  };
  kt::each_case(
      std::initializer_list<Case>{Case{"abc", 2, "ab"}, Case{"a", 5, "a"}, Case{"abc", 0, ""}, Case{"abc", -3, ""}},
      [&](const Case& k) {
        // The buffer starts full of z's, so a missing terminating NUL shows as trailing z's.
        // Limits of 0 and below must still give an empty string.
        char dst[8] = "zzzzzzz";
        copy_n(dst, k.src, k.n);
        EXPECT_STREQ(dst, k.want) << k.src << " " << k.n;
      });
}

}  // namespace
