// The window table: window 0, opening until the table is full, reuse of numbers, nesting,
// positioning, relative windows and the corners a data file may pass.
#include <cstring>
#include <string>

#include "platform/frontend.h"
#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

// Calls the window functions on a freshly started screen and checks the globals they share:
// `curr_wid`, `wsd`, the slots of `wndo_table` and the base descriptor. Opening takes the lowest
// free slot, makes it current and stores the opener in prev_wid; closing frees the slot and goes
// back along that link. Opening with a null number pointer fills the base descriptor instead and
// sets `curr_wid` to -1. Each window keeps its own cursor, so several tests move one window's
// cursor to show that another's did not follow. `same` compares raw bytes, padding included, which
// suits descriptors copied whole.
bool same(const WndoDesc& a, const WndoDesc& b) { return std::memcmp(&a, &b, sizeof(WndoDesc)) == 0; }

using WindowTest = ScreenTest;

TEST_F(WindowTest, InitOpensWindowZeroOverTheScreen) {
  EXPECT_EQ(curr_wid, 0);
  EXPECT_EQ(wsd, &wndo_table[0].desc);
  EXPECT_EQ(wndo_table[0].free, 0);
  for (int n = 1; n < wndo_slots; ++n) EXPECT_EQ(wndo_table[n].free, 1) << n;
  // Each slot must point at its own descriptor, not at a shared or copied one.
  for (int n = 0; n < wndo_slots; ++n) EXPECT_EQ(wndo_table[n].desc_ptr, &wndo_table[n].desc) << n;
  const WndoDesc& w = *wsd;
  EXPECT_EQ(w.top, 1);
  EXPECT_EQ(w.left, 1);
  EXPECT_EQ(w.bottom, 25);
  EXPECT_EQ(w.right, 80);
  EXPECT_EQ(w.max_row, 25);
  EXPECT_EQ(w.max_col, 80);
  EXPECT_EQ(w.row, 1);
  EXPECT_EQ(w.col, 1);
  EXPECT_EQ(w.csr_off, 1);
  EXPECT_EQ(w.attrib, 0x06);
  EXPECT_EQ(w.v_state, 2);
  // -1 stands for no border drawn, since 0 is itself a style; in prev_wid below it stands for no
  // opener.
  EXPECT_EQ(w.border, -1);
  EXPECT_EQ(w.prev_wid, -1);
  EXPECT_EQ(w.csr_shape, 0x000D);
  // Nothing has been opened with a null number yet, so the base descriptor still equals its
  // template.
  EXPECT_TRUE(same(base_wsd, wsd_template));
  for (int id = 0; id < wid_count; ++id) EXPECT_EQ(wid_table[id], -1) << id;
  EXPECT_TRUE(vs().cursor_hidden());
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_col(), 1);
}

TEST_F(WindowTest, TwentyFourMoreWindowsThenTheTableIsFull) {
  for (std::int16_t n = 1; n < wndo_slots; ++n) {
    std::int16_t got = -7;
    // Window n lies on row n, so the top row alone later tells which window is current.
    ASSERT_EQ(open_wndo(&got, n, 1, n, 80), 1);
    EXPECT_EQ(got, n);
    EXPECT_EQ(wsd->prev_wid, n - 1);
  }
  const WndoDesc* before = wsd;
  // A value no slot has, to show that a refused opening does not write the number. The current
  // window and its descriptor must stay as well.
  std::int16_t got = 99;
  EXPECT_EQ(open_wndo(&got, 1, 1, 5, 5), 0);
  EXPECT_EQ(got, 99);
  EXPECT_EQ(curr_wid, 24);
  EXPECT_EQ(wsd, before);
  EXPECT_EQ(wsd->top, 24);
}

TEST_F(WindowTest, ClosedNumberIsTheFirstReused) {
  std::int16_t n = -1;
  for (int i = 1; i <= 7; ++i) ASSERT_EQ(open_wndo(&n, 2, 2, 10, 40), 1);
  ASSERT_EQ(n, 7);
  // Frees a slot in the middle. The next opening takes 5, the lowest free one; 6 and 7 are still
  // in use, so the one after takes 8.
  EXPECT_EQ(close_wndo(5), 1);
  EXPECT_EQ(wndo_table[5].free, 1);
  EXPECT_EQ(open_wndo(&n, 3, 3, 4, 4), 1);
  EXPECT_EQ(n, 5);
  EXPECT_EQ(open_wndo(&n, 3, 3, 4, 4), 1);
  EXPECT_EQ(n, 8);
}

TEST_F(WindowTest, CloseRefusesWindowZeroAndFreeOrBadNumbers) {
  std::int16_t a = -1;
  open_wndo(&a, 5, 5, 10, 10);
  // Window 0 cannot be closed, 2 is free, and -1 and 25 lie just outside the 25 slots.
  for (std::int16_t n : {0, 2, -1, 25}) {
    EXPECT_EQ(close_wndo(n), 0) << n;
    EXPECT_EQ(curr_wid, a) << n;
  }
  EXPECT_EQ(actv_wndo(25), 0);
  EXPECT_EQ(actv_wndo(-1), 0);
  EXPECT_EQ(actv_wndo(3), 0);
  EXPECT_EQ(curr_wid, a);
}

TEST_F(WindowTest, ClosingReturnsToTheOpenerWithItsCursor) {
  std::int16_t a = -1, b = -1;
  ASSERT_EQ(open_wndo(&a, 3, 10, 12, 50), 1);
  // Position (4, 7) in a window starting at (3, 10) is screen row 3 + 4 - 1 = 6 and column 10 + 7
  // - 1 = 16. Closing b must bring the hardware cursor back there.
  ASSERT_EQ(goto_rc(4, 7), 1);
  ASSERT_EQ(open_wndo(&b, 6, 20, 8, 30), 1);
  EXPECT_EQ(wsd->prev_wid, a);
  // Moves the cursor of b, so finding a at (4, 7) afterwards shows that the two do not share one.
  wrt_char('x');
  EXPECT_EQ(close_wndo(b), 1);
  EXPECT_EQ(curr_wid, a);
  EXPECT_EQ(get_row(), 4);
  EXPECT_EQ(get_col(), 7);
  EXPECT_EQ(cursor_row(), 3 + 4 - 1);
  EXPECT_EQ(cursor_col(), 10 + 7 - 1);
  EXPECT_EQ(ch(6, 20), 'x');  // a plain window leaves its text behind
  EXPECT_EQ(close_wndo(a), 1);
  EXPECT_EQ(curr_wid, 0);
  EXPECT_EQ(wsd, &wndo_table[0].desc);
}

TEST_F(WindowTest, WindowOpenedFromTheBaseDescriptorClosesBackToIt) {
  ASSERT_EQ(open_wndo(nullptr, 2, 2, 20, 70), 1);  // as the '^w' code does
  EXPECT_EQ(curr_wid, -1);
  EXPECT_EQ(wsd, &base_wsd);
  EXPECT_EQ(base_wsd.top, 2);
  // Columns 2 to 70 are 70 - 2 + 1 = 69.
  EXPECT_EQ(base_wsd.max_col, 69);
  std::int16_t n = -1;
  ASSERT_EQ(open_wndo(&n, 5, 5, 6, 6), 1);
  // The base descriptor takes no slot, so the first number is still unused. The prev_wid of -1
  // below is what leads closing back to the base.
  EXPECT_EQ(n, 1);
  EXPECT_EQ(wsd->prev_wid, -1);
  EXPECT_EQ(close_wndo(n), 1);
  EXPECT_EQ(curr_wid, -1);
  EXPECT_EQ(wsd, &base_wsd);
}

// The opener was closed while the window it opened stayed: closing that window must not
// leave the closed opener's descriptor current; window 0 takes over.
TEST_F(WindowTest, CloseWhenTheOpenerIsGoneMakesWindowZeroCurrent) {
  std::int16_t a = -1, b = -1;
  open_wndo(&a, 2, 2, 10, 40);
  // Opened while a is current, so b's prev_wid names a, and that link outlives a.
  open_wndo(&b, 4, 4, 8, 20);
  ASSERT_EQ(close_wndo(a), 1);  // back to window 0, b stays open
  ASSERT_EQ(actv_wndo(b), 1);
  // Puts b's cursor away from (1, 1), so that the 'z' below can land there only through window 0's
  // own cursor.
  ASSERT_EQ(goto_rc(2, 3), 1);
  EXPECT_EQ(close_wndo(b), 1);
  EXPECT_EQ(curr_wid, 0);
  EXPECT_EQ(wsd, &wndo_table[0].desc);
  EXPECT_EQ(wndo_table[a].free, 1);
  EXPECT_EQ(wndo_table[b].free, 1);
  wrt_char('z');  // lands in window 0 at its own cursor
  EXPECT_EQ(ch(1, 1), 'z');
}

TEST_F(WindowTest, GotoRcRefusesOutsideAndPlacesTheBiosCursor) {
  std::int16_t n = -1;
  open_wndo(&n, 5, 1, 10, 30);
  EXPECT_EQ(cursor_row(), 5);  // BIOS row 4, column 0
  EXPECT_EQ(cursor_col(), 1);
  ASSERT_EQ(goto_rc(3, 4), 1);
  struct Case {
    std::int16_t r, c;
  };
  // The window has 6 rows and 30 columns; the cases step just past each side, and the last is
  // outside on two. A refused move changes neither the window's position (3, 4) nor the hardware
  // cursor at screen (7, 4).
  for (const Case k : {Case{7, 1}, Case{0, 1}, Case{1, 0}, Case{1, 31}, Case{-1, -1}}) {
    EXPECT_EQ(goto_rc(k.r, k.c), 0) << k.r << "," << k.c;
    EXPECT_TRUE(cursor_at(3, 4, 7, 4));
  }
  // The last row and column are still inside: 5 + 6 - 1 = 10 and 1 + 30 - 1 = 30.
  EXPECT_EQ(goto_rc(6, 30), 1);
  EXPECT_EQ(cursor_row(), 10);
  EXPECT_EQ(cursor_col(), 30);
}

TEST_F(WindowTest, RelativeWindowsAreClampedToTheScreen) {
  struct Case {
    std::int16_t dt, dl, db, dr;
    std::int16_t top, left, bottom, right;
    bool narrow;  // reported with code 30
  };
  // The amounts move the current window's sides inward, and negative ones outward. From the full
  // screen, 2, 3, 2, 3 gives 1 + 2 = 3, 1 + 3 = 4, 25 - 2 = 23 and 80 - 3 = 77. A bottom amount of
  // -5 gives 30, clamped to 25; one of 30 gives -5, clamped to 1.
  const Case cases[] = {
      {2, 3, 2, 3, 3, 4, 23, 77, false},   {2, 3, -5, -5, 3, 4, 25, 80, false}, {-4, -4, 0, 0, 1, 1, 25, 80, false},
      {10, 0, 15, 0, 10, 1, 10, 80, true},  // bottom above top: one row, on the bottom side
      {12, 0, 12, 0, 13, 1, 13, 80, true},  // one row
      {0, 0, 30, 90, 1, 1, 1, 1, true},     // sides pulled past the screen's edge
  };
  kt::each_case(cases, [&](const Case& k) {
    // Restarting clears the error count, so each case sees its own reports, and window 1 is free
    // again.
    start({});
    std::int16_t n = -1;
    EXPECT_EQ(open_rel_wndo(&n, k.dt, k.dl, k.db, k.dr), 1);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(wsd->top, k.top) << k.dt;
    EXPECT_EQ(wsd->left, k.left) << k.dl;
    EXPECT_EQ(wsd->bottom, k.bottom) << k.db;
    EXPECT_EQ(wsd->right, k.right) << k.dr;
    EXPECT_EQ(wsd->max_row, k.bottom - k.top + 1);
    // Code 30 is a report, not a refusal: the window opens all the same, as the result 1 above
    // shows.
    EXPECT_EQ(err_hook_calls(), k.narrow ? 1 : 0);
    if (k.narrow) {
      EXPECT_EQ(err_hook_code(0), 30);
    }
  });
}

TEST_F(WindowTest, RelativeWindowFollowsTheCurrentCorners) {
  std::int16_t a = -1, b = -1;
  open_wndo(&a, 5, 10, 20, 60);
  // Counts from the sides of window a, not from the screen: 5 + 1, 10 + 1, 20 - 1 and 60 - 1.
  EXPECT_EQ(open_rel_wndo(&b, 1, 1, 1, 1), 1);
  EXPECT_EQ(wsd->top, 6);
  EXPECT_EQ(wsd->left, 11);
  EXPECT_EQ(wsd->bottom, 19);
  EXPECT_EQ(wsd->right, 59);
  EXPECT_EQ(wsd->prev_wid, a);
}

// Corners from a data file's commands: off the screen or in the wrong order, they are
// brought onto the screen, so nothing is ever written outside screen memory.
TEST_F(WindowTest, CornersOffTheScreenOrReversedAreBroughtOntoIt) {
  struct Case {
    std::int16_t t, l, b, r;
    std::int16_t top, left, bottom, right;
  };
  // Each side is first clamped to 1-25 or 1-80. If top or left then lies beyond bottom or right,
  // it takes that side's value: 20, 70, 10, 60 becomes the single cell (10, 60). The extreme
  // values are the limits of a 16-bit integer.
  const Case cases[] = {
      {0, 0, 30, 100, 1, 1, 25, 80},      {-5, -5, -1, -1, 1, 1, 1, 1},
      {20, 70, 10, 60, 10, 60, 10, 60},   {30, 90, 40, 120, 25, 80, 25, 80},
      {-32768, 5, 32767, 5, 1, 5, 25, 5}, {3, 4, 5, 6, 3, 4, 5, 6},  // on the screen: taken as they are
  };
  kt::each_case(cases, [&](const Case& k) {
    std::int16_t n = -1;
    ASSERT_EQ(open_wndo(&n, k.t, k.l, k.b, k.r), 1);
    EXPECT_EQ(wsd->orig_top, k.top) << k.t;
    EXPECT_EQ(wsd->orig_left, k.left) << k.l;
    EXPECT_EQ(wsd->orig_bottom, k.bottom) << k.b;
    EXPECT_EQ(wsd->orig_right, k.right) << k.r;
    EXPECT_EQ(wsd->top, k.top);
    EXPECT_EQ(wsd->right, k.right);
    // A window keeps at least one cell, whatever corners came in.
    EXPECT_GE(wsd->max_row, 1);
    EXPECT_GE(wsd->max_col, 1);
    // Closing in each round keeps slots from piling up and leads back to window 0 for the next
    // case.
    EXPECT_EQ(close_wndo(n), 1);
  });
  EXPECT_EQ(curr_wid, 0);
}

TEST_F(WindowTest, ActivatingReappliesAShownCursorOnly) {
  std::int16_t a = -1, b = -1;
  open_wndo(&a, 2, 2, 10, 40);
  csr_ctl(0x0607);
  open_wndo(&b, 12, 2, 20, 40);  // hides the hardware cursor
  EXPECT_TRUE(vs().cursor_hidden());
  ASSERT_EQ(actv_wndo(a), 1);
  EXPECT_FALSE(vs().cursor_hidden());
  EXPECT_EQ(vs().cursor_start, 6);
  EXPECT_EQ(vs().cursor_end, 7);
  ASSERT_EQ(actv_wndo(b), 1);  // b's cursor is hidden: the hardware cursor stays shown
  EXPECT_FALSE(vs().cursor_hidden());
  EXPECT_EQ(vs().cursor_start, 6);
  // The shape is left alone, but the position still follows the activated window, which starts on
  // row 12.
  EXPECT_EQ(cursor_row(), 12);
}

TEST_F(WindowTest, AccessorsAndCorners) {
  std::int16_t n = -1;
  open_wndo(&n, 4, 6, 14, 46);
  goto_rc(3, 9);
  EXPECT_EQ(get_curr_wid(), n);
  EXPECT_EQ(get_max_row(), 11);
  EXPECT_EQ(get_max_col(), 41);
  EXPECT_EQ(get_row(), 3);
  EXPECT_EQ(get_col(), 9);
  EXPECT_EQ(csr_is_on(), 0);
  // The 9 is neither of the expected flags, so reading 0 shows that the call wrote it.
  std::int16_t t = 0, l = 0, b = 0, r = 0, bordered = 9;
  EXPECT_EQ(get_corners(&t, &l, &b, &r, &bordered), 0);
  // Corners come back counted from 0, so 4, 6, 14, 46 reads as 3, 5, 13, 45. After the border they
  // describe the writable area inside it: top 5 gives 4 and right 45 gives 44.
  EXPECT_EQ(t, 3);
  EXPECT_EQ(l, 5);
  EXPECT_EQ(b, 13);
  EXPECT_EQ(r, 45);
  EXPECT_EQ(bordered, 0);
  draw_border(1);
  EXPECT_EQ(get_corners(&t, &l, &b, &r, &bordered), 1);
  EXPECT_EQ(t, 4);
  EXPECT_EQ(r, 44);
  csr_ctl(csr_show);
  EXPECT_EQ(csr_is_on(), 1);
}

TEST_F(WindowTest, DumpPrintsTheCurrentDescriptor) {
  std::int16_t n = -1;
  open_wndo(&n, 3, 4, 12, 40);
  // The dump shows row 1, column 1 and not this position, because the border drawn afterwards
  // sends the cursor home.
  goto_rc(2, 5);
  set_attrib(0x8F);
  draw_border(2);
  dump_wsd("after the border");
  const std::string rule = " " + std::string(53, '-') + " ";
  // The output is compared whole, so the trailing blanks in these lines count. The border turns 3,
  // 4, 12, 40 into 4, 5, 11, 39, which is 8 rows of 35 columns.
  const std::string expected = "\n\n\n" + rule +
      "\n Dump of current Window-State-Descriptor:  (global) *wsd "
      "\n>>> after the border"
      "\n "
      "\n wsd ->  "
      "\n "
      "\n    top, left:          4, 5"
      "\n    bottom, right:      11, 39"
      "\n    row, col:           1, 1"
      "\n    max_row, max_col:   8, 35"
      "\n    page:               0    "
      "\n    border:             2    "
      "\n    attrib:             8fh "
      "\n    v_state:            2    "
      "\n\n "
      "\n curr_wid:     1 "
      "    \n" +
      rule;
  EXPECT_EQ(front->out_text(), expected);
}

// Tests run many programs in one process: a fresh start finds no window, footprint or saved
// cursor of the run before.
TEST_F(WindowTest, ResetForgetsTheRunBefore) {
  std::int16_t n = -1;
  // Leaves something behind in each place the restart must clear: a footprint, a second open
  // window, a Window-ID entry and, through csr_style, a saved cursor.
  popup_wndo(&n, 5, 1, 25, 80);
  open_wndo(&n, 2, 2, 3, 3);
  wid_table[3] = n;
  csr_style(0);
  start({});  // a new machine: its heap took the footprint back
  EXPECT_EQ(curr_wid, 0);
  EXPECT_EQ(wsd->prev_wid, -1);
  for (int slot = 1; slot < wndo_slots; ++slot) {
    EXPECT_EQ(wndo_table[slot].free, 1);
    EXPECT_EQ(wndo_table[slot].fp_ptr, nullptr);
  }
  EXPECT_EQ(wid_table[3], -1);
  EXPECT_EQ(saved_csr[0], 0);
  EXPECT_EQ(saved_csr[1], 0);
  EXPECT_EQ(err_hook_calls(), 0);
  // The slot and its footprint can be used afresh, so the new pop-up gets number 1 again.
  ASSERT_EQ(popup_wndo(&n, 5, 1, 25, 80), 1);
  EXPECT_EQ(n, 1);
  EXPECT_EQ(close_wndo(n), 1);
}

TEST_F(WindowTest, ErrHookKeepsTheLatestCodes) {
  // -1 means that no code is stored at that index.
  EXPECT_EQ(err_hook_code(0), -1);
  // Index 0 is the latest code and higher indexes go back in time: after 1 to 10, index 7 holds 10
  // - 7 = 3. Eight codes are remembered, while the call count goes on to 10.
  for (int code = 1; code <= 10; ++code) err_hook(code);
  EXPECT_EQ(err_hook_calls(), 10);
  EXPECT_EQ(err_hook_code(0), 10);
  EXPECT_EQ(err_hook_code(7), 3);
  EXPECT_EQ(err_hook_code(8), -1);  // older than the memory
  screen_reset();
  EXPECT_EQ(err_hook_calls(), 0);
  // After a bare reset no descriptor is current, so the screen must be started again before `wsd`
  // is read through.
  EXPECT_EQ(wsd, nullptr);
}

}  // namespace
