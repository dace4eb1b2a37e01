// Video states and attributes, attribute painting, the window's cursor and the cursor styles.
#include <string>

#include "tests/support/screen_fixture.h"
#include "tests/support/table.h"

namespace {

using AttribTest = ScreenTest;

TEST_F(AttribTest, SetVstateGivesEachStatesAttribute) {
  // Indexed by state, with entry 0 unused.
  const std::uint8_t want[9] = {0, 0x00, 0x06, 0x26, 0x28, 0x82, 0x06, 0x01, 0x70};
  for (std::int16_t s = 1; s <= 8; ++s) {
    set_attrib(0x8F);  // state 6 takes the blink bit off 06h, not off this
    set_vstate(s);
    EXPECT_EQ(wsd->attrib, want[s]) << s;
    EXPECT_EQ(wsd->v_state, s);
  }
  // The complaint about a bad state goes to standard output, so silence shows that all eight
  // states were accepted.
  EXPECT_EQ(front->out_text(), "");
}

// A state outside 1-8 falls back to attribute 06h, yet v_state records the number as it was given.
TEST_F(AttribTest, SetVstateOutsideTheTableComplains) {
  for (std::int16_t s : {9, 0, -1}) {
    set_attrib(0x70);
    set_vstate(s);
    EXPECT_EQ(wsd->attrib, 0x06) << s;
    EXPECT_EQ(wsd->v_state, s);
  }
  const std::string message = "\n\n#### Bad Video Attribute\n\n";
  EXPECT_EQ(front->out_text(), message + message + message);
}

// Unlike set_vstate, the result depends on the attribute before. State 4 adds the intensity bit
// (06h to 0Eh), state 5 adds blink (06h to 86h) and state 6 removes it (FFh to 7Fh). State 8 turns
// 8Eh into F8h: bits 88h are kept and 70h is added. States 0 and 9 change nothing.
TEST_F(AttribTest, ModAttribChangesBitsOfTheAttribute) {
  struct Case {
    std::int16_t before, s, after;
  };
  const Case cases[] = {
      {0x06, 4, 0x0E}, {0x06, 5, 0x86}, {0x06, 8, 0x70}, {0x06, 1, 0x00}, {0x8E, 8, 0xF8}, {0x8E, 7, 0x89},
      {0xFF, 3, 0x17}, {0xFF, 6, 0x7F}, {0xFF, 2, 0x06}, {0x5A, 9, 0x5A}, {0x5A, 0, 0x5A},
  };
  kt::each_case(cases, [&](const Case& k) {
    // This must come before set_attrib, because set_vstate sets the attribute too. State 3 then
    // serves as a mark that mod_attrib leaves v_state alone.
    set_vstate(3);
    EXPECT_EQ(set_attrib(k.before), k.before);
    mod_attrib(k.s);
    EXPECT_EQ(wsd->attrib, k.after) << std::hex << k.before << " state " << k.s;
    EXPECT_EQ(wsd->v_state, 3);
  });
}

TEST_F(AttribTest, CodeToVstateByRemainder) {
  struct Case {
    std::int16_t code, s;
  };
  // The remainder by 4 picks the state: 0, 1, 2, 3 give 2, 4, 5, 8. In C++ the remainder of a
  // negative number is not positive, so -1 and -3 match none of 1 to 3 and give state 2. 32767
  // leaves 3, so state 8.
  for (const Case k : {Case{0, 2}, Case{1, 4}, Case{2, 5}, Case{3, 8}, Case{4, 2}, Case{7, 8}, Case{-1, 2}, Case{-3, 2},
                       Case{-4, 2}, Case{32767, 8}, Case{-32768, 2}}) {
    EXPECT_EQ(code_to_vstate(k.code), k.s) << k.code;
  }
}

TEST_F(AttribTest, WndoAttrRecoloursTheWindowKeepingItsText) {
  fill_pattern();
  const auto before = snapshot();
  std::int16_t n = -1;
  open_wndo(&n, 4, 6, 9, 30);
  goto_rc(3, 3);
  wndo_attr(8);
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // Two bytes a cell, the character first: screen (4, 6) is at (3 * 80 + 5) * 2 = 490, its
      // attribute at 491.
      const auto at = static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2);
      const bool inside = r >= 4 && r <= 9 && c >= 6 && c <= 30;
      ASSERT_EQ(ch(r, c), before[at]) << r << "," << c;
      ASSERT_EQ(attr(r, c), inside ? 0x70 : before[at + 1]) << r << "," << c;
    }
  }
  EXPECT_EQ(wsd->attrib, 0x70);
  EXPECT_EQ(wsd->v_state, 8);
  // Recolouring also sends the window's cursor home, from (3, 3) to (1, 1), which is screen (4,
  // 6).
  EXPECT_TRUE(cursor_at(1, 1, 4, 6));
}

TEST_F(AttribTest, FillAttrRectPaintsPastTheWindowsSide) {
  std::int16_t n = -1;
  open_wndo(&n, 3, 1, 10, 40);
  goto_rc(5, 5);
  // The arguments are row, column, rows, columns and a colour code, not a state: code 1 becomes
  // state 4, attribute 28h. Window row 2 is screen row 4, and columns 30-49 go past the window's
  // right side at 40.
  fill_attr_rect(2, 30, 1, 20, 1);
  for (int c = 1; c <= 80; ++c) {
    EXPECT_EQ(attr(4, c), c >= 30 && c <= 49 ? 0x28 : 0x07) << c;
    EXPECT_EQ(attr(3, c), 0x07) << c;
    EXPECT_EQ(attr(5, c), 0x07) << c;
  }
  EXPECT_EQ(wsd->attrib, 0x06);  // the text attribute is kept
  EXPECT_EQ(wsd->v_state, 4);    // the state is the one painted
  EXPECT_EQ(get_row(), 5);
  EXPECT_EQ(cursor_row(), 4);  // on the last cell painted
  EXPECT_EQ(cursor_col(), 49);
}

TEST_F(AttribTest, FillAttrRectWithMissingCountsPaintsNothing) {
  const auto before = snapshot();
  fill_attr_rect(1, 1, -1, 5, 3);
  fill_attr_rect(1, 1, 5, -1, 3);
  // The last row would be 2 + 32767 - 1 = 32768, which becomes -32768 and lies before the first.
  fill_attr_rect(2, 2, 32767, 32767, 3);  // the last row and column wrap in 16 bits
  EXPECT_EQ(snapshot(), before);
  fill_attr(1, 10, 9, 8);  // c2 < c1
  EXPECT_EQ(snapshot(), before);
  // The state is recorded even though no cell was painted.
  EXPECT_EQ(wsd->v_state, 8);
}

// Positions past the screen's edge are skipped: the span does not run on into the next row,
// and the hardware cursor stays on the last cell that was painted.
TEST_F(AttribTest, FillAttrSkipsCellsOffTheScreen) {
  auto expected = snapshot();
  // The expected screen is built up cell by cell along with the calls, so each comparison also
  // covers what was painted before. The + 1 selects the attribute byte.
  const auto paint = [&](int r, int c) { expected[static_cast<std::size_t>(((r - 1) * 80 + c - 1) * 2 + 1)] = 0x70; };
  fill_attr(1, 70, 200, 8);
  for (int c = 70; c <= 80; ++c) paint(1, c);
  EXPECT_EQ(snapshot(), expected);
  EXPECT_EQ(cursor_row(), 1);
  EXPECT_EQ(cursor_col(), 80);
  fill_attr(3, -5, 3, 8);
  for (int c = 1; c <= 3; ++c) paint(3, c);
  EXPECT_EQ(snapshot(), expected);
  std::int16_t n = -1;
  open_wndo(&n, 20, 1, 25, 80);
  // Window row 7 below a top of 20 is 20 + 7 - 1 = 26.
  fill_attr(7, 1, 80, 8);    // screen row 26
  fill_attr(-20, 1, 80, 8);  // screen row 0 and above
  EXPECT_EQ(snapshot(), expected);
  EXPECT_EQ(cursor_row(), 20);  // nothing painted: the cursor did not move
}

TEST_F(AttribTest, CsrCtlShapesHidesAndShows) {
  struct Case {
    std::uint16_t v;
    bool hidden;
    std::uint8_t start, end;
    std::int16_t csr_off, csr_shape;
  };
  const Case cases[] = {
      {0x0607, false, 6, 7, 0, 0x0607},
      {0x0F0F, false, 1, 1, 0, 0x0F0F},
      {0x0000, true, 0x20, 0, 0, 0x0000},  // shape 0: hidden while the window says shown
      {0x1D2A, false, 1, 0, 0, 0x1D2A},
      {csr_show - 1, false, 1, 1, 0, csr_show - 1},  // next to the two special values: a shape
  };
  kt::each_case(cases, [&](const Case& k) {
    csr_ctl(k.v);
    EXPECT_EQ(vs().cursor_hidden(), k.hidden) << std::hex << k.v;
    EXPECT_EQ(vs().cursor_start, k.start) << std::hex << k.v;
    EXPECT_EQ(vs().cursor_end, k.end) << std::hex << k.v;
    EXPECT_EQ(wsd->csr_off, k.csr_off);
    EXPECT_EQ(wsd->csr_shape, k.csr_shape);
  });
  csr_ctl(0x0305);
  csr_ctl(csr_hide);
  EXPECT_TRUE(vs().cursor_hidden());
  EXPECT_EQ(wsd->csr_off, 1);
  EXPECT_EQ(wsd->csr_shape, 0x0305);
  csr_ctl(csr_show);
  EXPECT_EQ(vs().cursor_start, 3);
  EXPECT_EQ(vs().cursor_end, 5);
  // Changes the hardware cursor without the window knowing, so a needless BIOS call by csr_ctl
  // would put 3 and 5 back.
  bios_set_cursor_shape(9, 10);
  csr_ctl(csr_show);  // already shown: no BIOS call at all
  EXPECT_EQ(vs().cursor_start, 9);
  EXPECT_EQ(vs().cursor_end, 10);
}

// No shape is given here, so the lines shown come from the one a window is opened with.
TEST_F(AttribTest, NewWindowHiddenThenShownHasLines0To13) {
  std::int16_t n = -1;
  open_wndo(&n, 2, 2, 5, 5);
  csr_ctl(csr_hide);
  csr_ctl(csr_show);
  EXPECT_FALSE(vs().cursor_hidden());
  EXPECT_EQ(vs().cursor_start, 0);
  EXPECT_EQ(vs().cursor_end, 13);
}

TEST_F(AttribTest, CsrStyleShapesInColourAndMonochrome) {
  struct Lines {
    std::uint8_t start, end;
  };
  // Indexed by style. Entries 0 and 1 are empty because those styles save and restore the cursor
  // and have no fixed lines.
  const Lines colour[9] = {{}, {}, {0, 13}, {0, 3}, {4, 7}, {2, 5}, {4, 6}, {5, 6}, {6, 6}};
  const Lines mono[9] = {{}, {}, {0, 13}, {0, 6}, {7, 13}, {4, 9}, {11, 13}, {11, 12}, {11, 11}};
  for (const bool monochrome : {false, true}) {
    start({.monochrome = monochrome, .heap_bytes = 0});
    const std::uint8_t start_line = vs().cursor_start;
    const std::uint8_t end_line = vs().cursor_end;
    EXPECT_EQ(vid_mode(), monochrome ? 7 : 3);
    // Style 0 saves the cursor lines in saved_csr and then hides the cursor. It has to run before
    // the loop changes the shape. Styles 2-8 leave the saved lines alone, so style 1 can restore
    // them at the end.
    csr_style(0);
    EXPECT_EQ(saved_csr[0], start_line);
    EXPECT_EQ(saved_csr[1], end_line);
    EXPECT_EQ(vs().cursor_start, 0x20);
    EXPECT_EQ(vs().cursor_end, end_line);
    for (std::int16_t k = 2; k <= 8; ++k) {
      csr_style(k);
      const Lines want = (monochrome ? mono : colour)[k];
      EXPECT_EQ(vs().cursor_start, want.start) << monochrome << " style " << k;
      EXPECT_EQ(vs().cursor_end, want.end) << monochrome << " style " << k;
    }
    csr_style(9);  // no such style: the cursor is left as it is
    EXPECT_EQ(vs().cursor_start, (monochrome ? mono : colour)[8].start);
    csr_style(1);
    EXPECT_EQ(vs().cursor_start, start_line);
    EXPECT_EQ(vs().cursor_end, end_line);
    const WndoDesc* w = wsd;
    EXPECT_EQ(w->csr_off, 1);  // styles touch no descriptor
    EXPECT_EQ(w->csr_shape, 0x000D);
  }
}

}  // namespace
