// Pop-up windows: footprints taken and given back, borders, shrinking and expanding.
#include <algorithm>
#include <string>
#include <vector>

#include "frontend/headless/screen_text.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using PopupTest = ScreenTest;

// Drives the pop-up window calls against a simulated colour text screen and compares its memory
// with snapshots taken before. A snapshot holds two bytes per cell, character then attribute, and
// `at` turns a 1-based row and column into the character's offset: at(5, 1) is (4 * 80 + 0) * 2 =
// 640, with the attribute at 641. The calls act on shared state, the current window number and its
// descriptor `wsd`, so their order matters: a border changes the area that later clearing and
// writing use, and closing puts back what opening saved. Calling start inside a test begins again
// with a new machine and the given heap size.
std::size_t at(int r, int c) { return static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2); }

TEST_F(PopupTest, PresentationPopupGivesBackTheWholeScreen) {
  // Rows 5 to 25 are 21 rows of 80 cells at 2 bytes, 21 * 80 * 2 = 3360. With no byte to spare,
  // the second pop-up at the end can open only if closing the first one freed its footprint.
  start({.monochrome = false, .heap_bytes = 3360});  // exactly one presentation footprint
  fill_pattern();
  const auto before = snapshot();
  std::int16_t n = -1;
  ASSERT_EQ(popup_wndo(&n, 5, 1, 25, 80), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(curr_wid, 1);
  EXPECT_EQ(wsd->prev_wid, 0);
  EXPECT_EQ(wndo_table[1].fp_flag, 1);
  EXPECT_EQ(wndo_table[1].fp_size, 3360);
  EXPECT_EQ(err_hook_code(0), 0);
  EXPECT_EQ(snapshot(), before);  // saving draws nothing
  draw_border(2);
  // The frame uses up one cell on each side, so the writable area shrinks from 5-25 by 1-80 to
  // 6-24 by 2-79, which is 19 rows of 78 columns. The orig_ corners stay on the outer rectangle,
  // which closing has to put back.
  EXPECT_EQ(wsd->top, 6);
  EXPECT_EQ(wsd->left, 2);
  EXPECT_EQ(wsd->bottom, 24);
  EXPECT_EQ(wsd->right, 79);
  EXPECT_EQ(wsd->max_row, 19);
  EXPECT_EQ(wsd->max_col, 78);
  EXPECT_EQ(wsd->border, 2);
  EXPECT_EQ(wsd->orig_top, 5);
  // Code page 437 box characters for a double line: four corners here, then the horizontal 0xCD
  // and the vertical 0xBA.
  EXPECT_EQ(ch(5, 1), 0xC9);
  EXPECT_EQ(ch(5, 80), 0xBB);
  EXPECT_EQ(ch(25, 1), 0xC8);
  EXPECT_EQ(ch(25, 80), 0xBC);
  for (int c = 2; c <= 79; ++c) {
    ASSERT_EQ(ch(5, c), 0xCD) << c;
    ASSERT_EQ(ch(25, c), 0xCD) << c;
  }
  for (int r = 6; r <= 24; ++r) {
    ASSERT_EQ(ch(r, 1), 0xBA) << r;
    ASSERT_EQ(ch(r, 80), 0xBA) << r;
    ASSERT_EQ(attr(r, 1), before[at(r, 1) + 1]) << r;  // the frame keeps the attributes
  }
  clr_wndo();
  // Clearing works on the writable area, so its last cell (24, 79) takes the window's attribute
  // while the frame beside it at (24, 80) stays.
  EXPECT_EQ(cells(6, 2, 78), std::string(78, ' '));
  EXPECT_EQ(attr(24, 79), 0x06);
  EXPECT_EQ(ch(24, 80), 0xBA);
  wrt_str("today's word");
  EXPECT_EQ(cells(6, 2, 12), "today's word");
  // The first 640 bytes are rows 1 to 4, above the pop-up, and must be untouched by the drawing so
  // far.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + static_cast<long>(at(5, 1)), vs().memory.begin()));

  ASSERT_EQ(close_wndo(n), 1);
  EXPECT_EQ(snapshot(), before);  // all 2000 cells, characters and attributes
  EXPECT_EQ(curr_wid, 0);
  EXPECT_EQ(wndo_table[1].fp_flag, 0);
  EXPECT_EQ(wndo_table[1].fp_ptr, nullptr);
  ASSERT_EQ(popup_wndo(&n, 5, 1, 25, 80), 1);  // the footprint went back to the heap
  EXPECT_EQ(n, 1);
}

TEST_F(PopupTest, PresentationPopupScreen) {
  std::int16_t n = -1;
  goto_rc(2, 3);
  wrt_str("title");
  ASSERT_EQ(popup_wndo(&n, 5, 1, 25, 80), 1);
  draw_border(2);
  clr_wndo();
  wrt_str("abc");
  // Positions count from the writable area's corner: row 19 is screen row 24 and column 76 is
  // screen column 77. The three characters end on the area's last cell, and the golden screen
  // shows that writing there does not scroll the window.
  goto_rc(19, 76);
  wrt_str("xyz");
  std::string double_line;
  // The expected text is UTF-8, where a box character takes several bytes, so the line is built by
  // appending strings and not by repeating a char.
  for (int i = 0; i < 78; ++i) double_line += "═";
  const std::string blank_row(80, ' ');
  std::string golden = blank_row + "\n" + "  title" + std::string(73, ' ') + "\n" + blank_row + "\n" + blank_row + "\n";
  golden += "╔" + double_line + "╗\n";
  golden += "║abc" + std::string(75, ' ') + "║\n";
  // Rows 7 to 23 are the 17 blank ones. With four rows above the pop-up, two frame rows and the
  // rows of "abc" and "xyz" they make 25.
  for (int r = 7; r <= 23; ++r) golden += "║" + std::string(78, ' ') + "║\n";
  golden += "║" + std::string(75, ' ') + "xyz║\n";
  golden += "╚" + double_line + "╝\n";
  EXPECT_EQ(pc::screen_text(vs()), golden);
}

// One rectangle with its style and expected result. `frame` needs one string per row, as wide as
// the rectangle, because the test indexes it by y - t and x - l without a bounds check.
struct BorderCase {
  std::int16_t t, l, b, r, style;
  std::vector<std::string> frame;         // the rectangle's characters after drawing; '.' unchanged
  std::int16_t top, left, bottom, right;  // the writable area afterwards
};

TEST_F(PopupTest, BordersOnSmallWindows) {
  // A side only two cells long cannot give up both: the top or left edge moves in and the other
  // stays. Rows 10-11 become 11-11 and columns 40-41 become 41-41, so the writable area then lies
  // on part of the frame.
  const BorderCase cases[] = {
      {10,
       20,
       11,
       30,
       1,
       {"\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF", "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9"},
       11,
       21,
       11,
       29},
      {3, 40, 7, 41, 2, {"\xC9\xBB", "\xBA\xBA", "\xBA\xBA", "\xBA\xBA", "\xC8\xBC"}, 4, 41, 6, 41},
      {10, 10, 12, 12, 3, {"\xD6\xC4\xB7", "\xBA.\xBA", "\xD3\xC4\xBD"}, 11, 11, 11, 11},
      {2, 2, 4, 6, 4, {"\xD5\xCD\xCD\xCD\xB8", "\xB3...\xB3", "\xD4\xCD\xCD\xCD\xBE"}, 3, 3, 3, 5},
      {8, 8, 8, 20, 0, {"............."}, 8, 8, 8, 20},  // one row: recorded, not drawn
  };
  kt::each_case(cases, [&](const BorderCase& k) {
    // A fresh machine per case keeps one case's windows and screen out of the next.
    start({});
    fill_pattern();
    const auto before = snapshot();
    std::int16_t n = -1;
    ASSERT_EQ(popup_wndo(&n, k.t, k.l, k.b, k.r), 1);
    draw_border(k.style);
    EXPECT_EQ(wsd->border, k.style);
    for (int y = k.t; y <= k.b; ++y) {
      const std::string& want = k.frame[static_cast<std::size_t>(y - k.t)];
      for (int x = k.l; x <= k.r; ++x) {
        const char w = want[static_cast<std::size_t>(x - k.l)];
        // A '.' expects the pattern's own byte. The cast matters where char is signed: 0xDA would
        // otherwise be negative and not match the byte from the screen.
        const std::uint8_t glyph = w == '.' ? before[at(y, x)] : static_cast<std::uint8_t>(w);
        EXPECT_EQ(ch(y, x), glyph) << "style " << k.style << " at " << y << "," << x;
        EXPECT_EQ(attr(y, x), before[at(y, x) + 1]);
      }
    }
    EXPECT_EQ(wsd->top, k.top) << k.style;
    EXPECT_EQ(wsd->left, k.left) << k.style;
    EXPECT_EQ(wsd->bottom, k.bottom) << k.style;
    EXPECT_EQ(wsd->right, k.right) << k.style;
    // Drawing a border leaves the cursor at the first position of the new writable area.
    EXPECT_EQ(get_row(), 1);
    EXPECT_EQ(get_col(), 1);
    wrt_char('w');  // into the writable area
    EXPECT_EQ(ch(k.top, k.left), 'w');
    ASSERT_EQ(close_wndo(n), 1);
    EXPECT_EQ(snapshot(), before) << "style " << k.style;
  });
}

TEST_F(PopupTest, BorderStyleOutsideTheTableDoesNothing) {
  std::int16_t n = -1;
  open_wndo(&n, 5, 5, 10, 10);
  const auto before = snapshot();
  // A copy of the descriptor, since `wsd` points at the live one and would show any change on both
  // sides of the comparison.
  const WndoDesc kept = *wsd;
  // The cases above use styles 0 to 4, so 5 and -1 lie just outside at either end.
  draw_border(5);
  draw_border(-1);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(wsd->border, kept.border);
  EXPECT_EQ(wsd->top, kept.top);
  EXPECT_EQ(wsd->max_col, kept.max_col);
}

TEST_F(PopupTest, SecondBorderDrawsInsideTheFirst) {
  std::int16_t n = -1;
  open_wndo(&n, 5, 5, 10, 14);
  draw_border(1);
  // The second frame starts from the area the first one left, rows 6-9 and columns 6-13, and
  // leaves rows 7-8 and columns 7-12.
  draw_border(2);
  EXPECT_EQ(ch(5, 5), 0xDA);
  EXPECT_EQ(ch(6, 6), 0xC9);
  EXPECT_EQ(ch(9, 13), 0xBC);
  EXPECT_EQ(wsd->top, 7);
  EXPECT_EQ(wsd->right, 12);
  EXPECT_EQ(wsd->border, 2);
}

TEST_F(PopupTest, ShrinkAndExpandMoveTheSides) {
  // The corners to open, the call to make, and the corners expected after it.
  struct Case {
    std::int16_t t, l, b, r;
    bool shrink;
    std::int16_t top, left, bottom, right;
  };
  // Each side moves by one only where it can: a single cell does not shrink, the full screen does
  // not expand, and in the last case the top and right sides already touch the screen's edge, so
  // just the left and bottom move.
  const Case cases[] = {
      {5, 10, 6, 20, true, 6, 11, 6, 19},
      {6, 11, 6, 19, false, 5, 10, 7, 20},  // rows 5-6 shrunk, then expanded: rows
                                            // 5-7
      {9, 9, 9, 9, true, 9, 9, 9, 9},
      {1, 1, 25, 80, false, 1, 1, 25, 80},
      {1, 40, 10, 80, false, 1, 39, 11, 80},
  };
  kt::each_case(cases, [&](const Case& k) {
    // With a null number pointer the corners go to the base descriptor and no table slot is taken,
    // so the cases need no close.
    open_wndo(nullptr, k.t, k.l, k.b, k.r);
    const WndoDesc kept = *wsd;
    const std::uint8_t cursor_r = vs().cursor_row, cursor_c = vs().cursor_col;
    if (k.shrink) shrink_wndo();
    else expand_wndo();
    EXPECT_EQ(wsd->top, k.top) << k.t;
    EXPECT_EQ(wsd->left, k.left) << k.l;
    EXPECT_EQ(wsd->bottom, k.bottom) << k.b;
    EXPECT_EQ(wsd->right, k.right) << k.r;
    EXPECT_EQ(wsd->max_row, k.bottom - k.top + 1);
    EXPECT_EQ(wsd->max_col, k.right - k.left + 1);
    // Resizing changes the writable sides and their counts. The outer corners, the border style
    // and the hardware cursor stay.
    EXPECT_EQ(wsd->orig_top, kept.orig_top);
    EXPECT_EQ(wsd->orig_right, kept.orig_right);
    EXPECT_EQ(wsd->row, kept.row);
    EXPECT_EQ(wsd->border, kept.border);
    EXPECT_EQ(vs().cursor_row, cursor_r);
    EXPECT_EQ(vs().cursor_col, cursor_c);
  });
}

// The cursor on the last row and column: shrinking moves it in to the new edge, so the next
// character is written inside the window, not on the cell given up.
TEST_F(PopupTest, ShrinkKeepsTheCursorInsideTheWindow) {
  std::int16_t n = -1;
  open_wndo(&n, 2, 2, 10, 40);
  // The window has 9 rows and 39 columns, so this is its last cell, screen (10, 40). Shrinking
  // leaves rows 3-9 and columns 3-39, whose last position is (7, 37), screen (9, 39).
  goto_rc(9, 39);
  shrink_wndo();
  EXPECT_TRUE(cursor_at(7, 37, 10, 40));  // the hardware cursor did not move
  wrt_char('q');
  EXPECT_EQ(ch(9, 39), 'q');
  EXPECT_EQ(ch(10, 40), ' ');
  // Writing on the last cell sends the position back to the window's first one.
  EXPECT_EQ(get_row(), 1);
  EXPECT_EQ(get_col(), 1);
}

TEST_F(PopupTest, ExpandedPopupGivesBackOnlyItsOwnRectangle) {
  fill_pattern();
  const auto before = snapshot();
  std::int16_t n = -1;
  ASSERT_EQ(popup_wndo(&n, 10, 10, 12, 20), 1);
  // The window now covers rows 9-13 and columns 9-21, but the footprint was saved for 10-12 by
  // 10-20. Closing blanks the wider area in the window's attribute and then puts the saved part
  // back.
  expand_wndo();
  set_attrib(0x4F);
  ASSERT_EQ(close_wndo(n), 1);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // The one-cell band between the two rectangles, where the blanks remain.
      const bool ring = r >= 9 && r <= 13 && c >= 9 && c <= 21 && !(r >= 10 && r <= 12 && c >= 10 && c <= 20);
      ASSERT_EQ(ch(r, c), ring ? ' ' : before[at(r, c)]) << r << "," << c;
      ASSERT_EQ(attr(r, c), ring ? 0x4F : before[at(r, c) + 1]) << r << "," << c;
    }
  }
}

TEST_F(PopupTest, NestedPopupsGiveBackEachEarlierScreen) {
  fill_pattern();
  const auto first = snapshot();
  std::int16_t a = -1, b = -1;
  ASSERT_EQ(popup_wndo(&a, 3, 3, 15, 60), 1);
  clr_wndo();
  wrt_str("in a");
  // Taken after writing in window a, because b overlaps it: b's footprint must bring back a's
  // contents, not the pattern below. For the same reason b closes before a.
  const auto second = snapshot();
  ASSERT_EQ(popup_wndo(&b, 10, 30, 20, 75), 1);
  draw_border(4);
  clr_wndo();
  ASSERT_EQ(close_wndo(b), 1);
  EXPECT_EQ(snapshot(), second);
  EXPECT_EQ(curr_wid, a);
  ASSERT_EQ(close_wndo(a), 1);
  EXPECT_EQ(snapshot(), first);
}

// Corners from a data file may lie off the screen: the pop-up covers the screen's part of
// them, and its footprint never needs more than the screen's 4000 bytes.
TEST_F(PopupTest, PopupOffTheScreenTakesAtMostTheScreen) {
  start({.monochrome = false, .heap_bytes = 4000});
  fill_pattern();
  const auto before = snapshot();
  std::int16_t n = -1;
  ASSERT_EQ(popup_wndo(&n, -10, -10, 1000, 1000), 1);
  EXPECT_EQ(wndo_table[n].fp_size, 4000);
  EXPECT_EQ(wsd->orig_bottom, 25);
  EXPECT_EQ(wsd->orig_right, 80);
  clr_wndo();
  ASSERT_EQ(close_wndo(n), 1);
  EXPECT_EQ(snapshot(), before);
  // Clamping gives top 25, bottom 20 and column 80 for both sides. The top then takes the bottom's
  // value, leaving cell (20, 80) and 2 bytes. The first footprint filled the heap, so this one
  // also needs it to have been freed.
  ASSERT_EQ(popup_wndo(&n, 30, 90, 20, 85), 1);  // reversed and off the screen: the last cell
  EXPECT_EQ(wndo_table[n].fp_size, 2);
  EXPECT_EQ(wsd->orig_top, 20);
  EXPECT_EQ(wsd->orig_left, 80);
  fill_wndo('#');
  EXPECT_EQ(ch(20, 80), '#');
  ASSERT_EQ(close_wndo(n), 1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(PopupTest, FootprintThatCannotBeAllocatedLeavesAPlainWindow) {
  start({.monochrome = false, .heap_bytes = 100});
  // The failure message waits for a key, and the empty key queue checked below shows that it was
  // read.
  front->add_keys("k");
  // A value the call would not store, so finding it unchanged proves that a failed call leaves the
  // number alone.
  std::int16_t n = 77;
  EXPECT_EQ(popup_wndo(&n, 5, 1, 25, 80), 0);
  EXPECT_EQ(n, 77);
  EXPECT_EQ(front->out_text(),
            "\n\n =====  [TELM:popup_wndo]  Could not allocate footprint  ===== "
            "\n\n\n      Press a key to contine ... ");
  EXPECT_EQ(front->keys_left(), 0u);
  EXPECT_EQ(err_hook_code(0), 21);
  EXPECT_EQ(curr_wid, 1);  // open and current, without a footprint
  EXPECT_EQ(wndo_table[1].free, 0);
  EXPECT_EQ(wndo_table[1].fp_flag, 0);
  // Row 2 of a window starting on row 5 is screen row 6.
  goto_rc(2, 1);
  wrt_str("kept");
  ASSERT_EQ(close_wndo(1), 1);  // a plain window: nothing cleared, nothing put back
  EXPECT_EQ(row_text(6).substr(0, 4), "kept");
  EXPECT_EQ(curr_wid, 0);
}

TEST_F(PopupTest, NoFreeSlotReportsCode20) {
  std::int16_t n = -1;
  // Window 0 already holds a slot, so 24 more fill the table.
  for (int i = 1; i < wndo_slots; ++i) ASSERT_EQ(open_wndo(&n, 1, 1, 2, 2), 1);
  n = 55;
  EXPECT_EQ(popup_wndo(&n, 5, 5, 10, 10), 0);
  EXPECT_EQ(n, 55);
  EXPECT_EQ(err_hook_code(0), 20);
  EXPECT_EQ(curr_wid, 24);
}

TEST_F(PopupTest, SaveFpReadsTheRectangleAndKeepsAShownCursor) {
  fill_pattern();
  // The high byte is the cursor's first scan line and the low byte its last, here 6 and 7.
  csr_ctl(0x0607);
  std::uint16_t buf[6] = {};
  // Rows 2-3 by columns 3-5 give 6 words, stored row by row: word 4 is row 3, column 4.
  save_fp(buf, 2, 3, 3, 5);
  for (int i = 0; i < 6; ++i) {
    const int r = 2 + i / 3, c = 3 + i % 3;
    // A word holds the attribute in its high byte and the character in its low byte. The screen
    // object counts rows and columns from 0, hence the - 1.
    EXPECT_EQ(buf[i], vs().attr(r - 1, c - 1) << 8 | vs().ch(r - 1, c - 1)) << i;
  }
  EXPECT_EQ(cursor_row(), 3);  // on the last cell read
  EXPECT_EQ(cursor_col(), 5);
  EXPECT_FALSE(vs().cursor_hidden());
  EXPECT_EQ(vs().cursor_start, 6);
  EXPECT_EQ(wsd->csr_off, 0);
}

}  // namespace
