/*
 * Opens text windows on a simulated machine and compares return values, screen cells, attributes
 * and the hardware cursor with results worked out by hand. The sizes given to wn_open are the
 * interior's and the frame adds one cell on each side, so interior cell (r, c) of a window at
 * (row, col) is screen cell (row + 1 + r, col + 1 + c). A window keeps a cursor of its own, and
 * the hardware cursor follows it only after wn_sync or wn_fixcsr, so the two are checked apart.
 * Input for wn_gets is queued with type() beforehand.
 */
#include <string>
#include <utility>
#include <vector>

#include "frontend/headless/key_script.h"
#include "platform/textwin.h"
#include "platform/video.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

// The helpers go round the window functions: they fill the screen by BIOS calls and read it back
// from the machine's video state, so a wrong window cannot agree with itself.
class TextWinTest : public PlatformTest {
 protected:
  // Every cell a different character in attribute 1Eh, so that any overwrite shows.
  static void fill_screen() {
    // The characters run from 21h to 7Ah, so no cell starts out as a space or a frame character.
    // Row 0 begins with '!' and row 1 with '(', seven further on, so a shift by one row shows as
    // well.
    for (int r = 0; r < pc::screen_rows; ++r) {
      for (int c = 0; c < pc::screen_cols; ++c) {
        // The cell is written at the hardware cursor, so the cursor must be placed first. It ends
        // up moved, which is why tests set their own position after filling.
        bios_set_cursor_pos(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(c));
        bios_write_cell(static_cast<std::uint8_t>('!' + (r * 7 + c) % 90), 0x1E, 1);
      }
    }
  }

  std::string text_at(int row, int col, int count) {
    std::string text;
    for (int c = col; c < col + count; ++c) text += static_cast<char>(machine->video().ch(row, c));
    return text;
  }

  // Queues the keys without running anything; they wait until wn_gets asks for them. A script that
  // does not parse fails the test and queues nothing, but ASSERT_TRUE leaves only this helper and
  // the caller goes on.
  void type(const std::string& script) {
    std::vector<pc::Key> keys;
    std::string error;
    ASSERT_TRUE(pc::parse_key_script(script, keys, error)) << error;
    front->add_keys(keys);
  }

  static void expect_cursor(int row, int col) {
    const BiosCursor at = bios_read_cursor();
    EXPECT_EQ(at.row, row);
    EXPECT_EQ(at.col, col);
  }
};

TEST_F(TextWinTest, OpenDrawsADoubleFrameAroundABlankInteriorAndLeavesTheRest) {
  fill_screen();
  bios_set_cursor_pos(20, 40);
  // This is a copy, while v below is a reference to the live screen and so also shows what
  // wn_printf writes later.
  const pc::VideoState before = machine->video();
  // A 5 by 2 interior at (2, 3) gives a frame over rows 2 to 5 and columns 3 to 9, with the
  // interior in rows 3 to 4 and columns 4 to 8.
  wn_window* w = wn_open(0, 2, 3, 5, 2, 0x17, 0x4E);
  ASSERT_NE(w, nullptr);
  const pc::VideoState& v = machine->video();
  const std::vector<std::string> rows = {"\xC9\xCD\xCD\xCD\xCD\xCD\xBB", "\xBA     \xBA", "\xBA     \xBA",
                                         "\xC8\xCD\xCD\xCD\xCD\xCD\xBC"};
  for (int r = 0; r < 4; ++r) EXPECT_EQ(text_at(2 + r, 3, 7), rows[static_cast<std::size_t>(r)]) << "row " << r;
  for (int r = 0; r < 25; ++r) {
    for (int c = 0; c < 80; ++c) {
      const bool frame = (r == 2 || r == 5 || c == 3 || c == 9) && r >= 2 && r <= 5 && c >= 3 && c <= 9;
      const bool interior = r >= 3 && r <= 4 && c >= 4 && c <= 8;
      // Outside the window both attribute and character must be as before, so a frame drawn one
      // cell too wide fails here.
      const int expected = frame ? 0x4E : interior ? 0x17 : before.attr(r, c);
      ASSERT_EQ(v.attr(r, c), expected) << r << "," << c;
      if (!frame && !interior) {
        ASSERT_EQ(v.ch(r, c), before.ch(r, c)) << r << "," << c;
      }
    }
  }
  expect_cursor(20, 40);  // the hardware cursor is not the window's
  EXPECT_EQ(wn_printf(w, "A"), 1);
  EXPECT_EQ(v.ch(3, 4), 'A');  // the window's cursor started at the interior's (0, 0)
  EXPECT_EQ(v.attr(3, 4), 0x17);
}

TEST_F(TextWinTest, RefusesWindowsThatCannotBeShownAndNullHandlesDoNothing) {
  struct Case {
    int page, row, col, width, height;
  };
  // In order: a page other than 0, no width, no height, a negative row, then three that overrun by
  // one: 79 + 2 = 81 columns, 22 + 2 + 2 = 26 rows, and 70 + 9 + 2 = 81 columns.
  const Case cases[] = {{1, 0, 0, 5, 5},  {0, 0, 0, 0, 3},  {0, 0, 0, 3, 0}, {0, -1, 0, 3, 3},
                        {0, 0, 0, 79, 2}, {0, 22, 0, 5, 2}, {0, 0, 70, 9, 2}};
  kt::each_case(cases, [&](const Case& c) {
    EXPECT_EQ(wn_open(c.page, c.row, c.col, c.width, c.height, 0x70, 0x70), nullptr)
        << c.page << " " << c.row << " " << c.col << " " << c.width << "x" << c.height;
  });
  // The largest window fills the screen.
  wn_window* whole = wn_open(0, 0, 0, 78, 23, 0x70, 0x70);
  ASSERT_NE(whole, nullptr);
  EXPECT_EQ(machine->video().ch(24, 79), 0xBC);
  EXPECT_EQ(wn_close(whole), 1);

  const pc::VideoState before = machine->video();
  // The text is there so that emptying it shows: wn_gets refuses a null handle but still ends the
  // buffer at its first byte.
  char buffer[8] = "xyz";
  EXPECT_EQ(wn_printf(nullptr, "text"), 0);
  EXPECT_EQ(wn_locate(nullptr, 0, 0), 0);
  EXPECT_EQ(wn_title(nullptr, "t"), 0);
  EXPECT_EQ(wn_sync(nullptr, 1), 0);
  EXPECT_EQ(wn_fixcsr(nullptr), 0);
  EXPECT_EQ(wn_gets(nullptr, buffer, 1, 0, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  EXPECT_EQ(wn_close(nullptr), 0);
  EXPECT_EQ(machine->video().memory, before.memory);
}

TEST_F(TextWinTest, NoWindowWithoutHeapAndClosingGivesTheRecordBack) {
  power_on({.heap_bytes = 2048});
  // With its frame the window covers 22 by 12 cells, 528 bytes at two bytes a cell. If closing
  // kept them, the fourth opening would already need 2112 of the 2048 bytes.
  for (int i = 0; i < 50; ++i) {  // would run out if closing kept anything
    wn_window* w = wn_open(0, 0, 0, 20, 10, 0x70, 0x70);
    ASSERT_NE(w, nullptr) << "opening " << i;
    ASSERT_EQ(wn_close(w), 1);
  }
  EXPECT_EQ(wn_open(0, 0, 0, 78, 23, 0x70, 0x70), nullptr);  // 4000 bytes of cells do not fit
}

TEST_F(TextWinTest, PrintfWrapsAtTheRightEdgeAndScrollsPastTheLastRow) {
  struct Case {
    int width, height;
    std::vector<std::string> steps;  // each printed with "%s"
    std::vector<std::string> rows;   // the interior afterwards
  };
  // A full row leaves the wrap pending until another byte comes. In the first case "ab" and "-1"
  // fill row 0 across two calls, and only the '2' moves to row 1. A '\n' uses up the pending wrap
  // instead of adding a second line, and '\r' goes back to column 0 without erasing.
  const Case cases[] = {
      {4, 2, {"ab", "-12"}, {"ab-1", "2   "}},
      {4, 2, {"ab-12\nXY"}, {"2   ", "XY  "}},      // the line feed on the last row scrolls
      {3, 3, {"abc\ndef"}, {"abc", "def", "   "}},  // a full row then '\n': no blank row
      {3, 1, {"abc"}, {"abc"}},                     // the last cell fills without scrolling
      {3, 1, {"abc", "d"}, {"d  "}},                // ...until the next byte comes
      {3, 2, {"\n\n\nq"}, {"   ", "q  "}},
      {5, 2, {"abc\rX"}, {"Xbc  ", "     "}},
  };
  kt::each_case(cases, [&](const Case& c) {
    // A new machine for each case, since the windows here are not closed and would otherwise lie
    // under the next one.
    power_on({});
    wn_window* w = wn_open(0, 5, 10, c.width, c.height, 0x1F, 0x70);
    ASSERT_NE(w, nullptr);
    for (const std::string& s : c.steps) wn_printf(w, "%s", s.c_str());
    for (int r = 0; r < c.height; ++r) {
      EXPECT_EQ(text_at(6 + r, 11, c.width), c.rows[static_cast<std::size_t>(r)]) << c.steps[0] << " row " << r;
      for (int col = 11; col < 11 + c.width; ++col) EXPECT_EQ(machine->video().attr(6 + r, col), 0x1F);
    }
    EXPECT_EQ(machine->video().ch(5, 10), 0xC9);  // scrolling stays inside the frame
    EXPECT_EQ(machine->video().ch(6 + c.height, 10), 0xC8);
  });
}

TEST_F(TextWinTest, PrintfFormatsAndScrollingCarriesAttributes) {
  wn_window* w = wn_open(0, 0, 0, 20, 2, 0x70, 0x70);
  // The result counts the characters formatted: 4 + 1 + 3 + 1 + 1 + 1 + 11 = 22. The first 20 fill
  // row 0 and "gh" wraps onto row 1.
  EXPECT_EQ(wn_printf(w, "%-4s|%03d|%c|%s", "ab", 7, 'z', "long enough"), 22);
  EXPECT_EQ(text_at(1, 1, 20), "ab  |007|z|long enou");
  EXPECT_EQ(text_at(2, 1, 20), "gh                  ");
  // A cell recoloured by someone else keeps its attribute when it scrolls up; the new row is
  // blanked in the window's attribute.
  bios_set_cursor_pos(2, 1);
  // Writes the same 'g' again at its screen cell, so only the attribute differs when the row moves
  // up.
  bios_write_cell('g', 0x4F, 1);
  wn_printf(w, "\n");
  EXPECT_EQ(text_at(1, 1, 3), "gh ");
  EXPECT_EQ(machine->video().attr(1, 1), 0x4F);
  EXPECT_EQ(machine->video().attr(1, 2), 0x70);
  EXPECT_EQ(text_at(2, 1, 20), std::string(20, ' '));
}

TEST_F(TextWinTest, LocateMovesTheWindowsCursorInsideTheInteriorOnly) {
  wn_window* w = wn_open(0, 1, 1, 10, 3, 0x70, 0x70);
  // (2, 9) is the last interior cell, screen cell (4, 11). Printing there leaves a wrap pending,
  // and the refused calls below must not disturb it.
  EXPECT_EQ(wn_locate(w, 2, 9), 1);
  wn_printf(w, "x");
  EXPECT_EQ(machine->video().ch(4, 11), 'x');
  const std::pair<int, int> outside[] = {{3, 0}, {0, 10}, {-1, 0}, {0, -1}};
  kt::each_case(outside, [&](const std::pair<int, int>& at) { EXPECT_EQ(wn_locate(w, at.first, at.second), 0); });
  wn_printf(w, "y");  // still pending at the end of the last row: wraps and scrolls
  EXPECT_EQ(machine->video().ch(3, 11), 'x');
  EXPECT_EQ(machine->video().ch(4, 2), 'y');
}

TEST_F(TextWinTest, TitleIsCentredOnTheTopFrameRowInTheFrameAttribute) {
  struct Case {
    int width;
    const char* text;
    int first_col;  // screen column of the title's first character
    std::string shown;
  };
  // The title starts at the interior's left edge plus half the spare width, rounded down: 65 + (14
  // - 9) / 2 = 67, and 5 + (9 - 2) / 2 = 8. A title wider than the interior is cut to fit, and an
  // empty one leaves the bar whole, so its first_col is not used.
  const Case cases[] = {{14, "Available", 67, "Available"},
                        {10, "Hi", 9, "Hi"},
                        {9, "Hi", 8, "Hi"},
                        {4, "Too long", 5, "Too "},
                        {6, "", 0, ""}};
  kt::each_case(cases, [&](const Case& c) {
    power_on({});
    const int left = c.width == 14 ? 64 : 4;
    wn_window* w = wn_open(0, 0, left, c.width, 3, 0x1E, 0x4F);
    ASSERT_EQ(wn_title(w, c.text), 1);
    const int len = static_cast<int>(c.shown.size());
    for (int col = left; col < left + c.width + 2; ++col) {
      const bool in_title = len > 0 && col >= c.first_col && col < c.first_col + len;
      // The corners are tested first because a title may cover the whole bar between them but not
      // the corners.
      const std::uint8_t expected = col == left ? 0xC9
          : col == left + c.width + 1           ? 0xBB
          : in_title ? static_cast<std::uint8_t>(c.shown[static_cast<std::size_t>(col - c.first_col)])
                     : 0xCD;
      EXPECT_EQ(machine->video().ch(0, col), expected) << c.text << " col " << col;
      EXPECT_EQ(machine->video().attr(0, col), 0x4F);
    }
  });
}

TEST_F(TextWinTest, HardwareCursorFollowsOnlyASynchronisedWindow) {
  bios_set_cursor_pos(20, 5);
  wn_window* w = wn_open(0, 2, 2, 30, 3, 0x70, 0x70);
  wn_printf(w, "abc");
  wn_locate(w, 1, 4);
  expect_cursor(20, 5);
  EXPECT_EQ(wn_fixcsr(w), 1);
  expect_cursor(4, 7);  // interior (1, 4) of a frame at (2, 2)
  bios_set_cursor_pos(20, 5);
  EXPECT_EQ(wn_sync(w, 1), 1);
  expect_cursor(20, 5);  // syncing alone does not move it
  wn_printf(w, "de");
  expect_cursor(4, 9);
  wn_locate(w, 2, 0);
  expect_cursor(5, 3);
  // Turning it off leaves the hardware cursor where it was, at (5, 3), while the 'f' moves only
  // the window's own cursor.
  wn_sync(w, 0);
  wn_printf(w, "f");
  expect_cursor(5, 3);
}

TEST_F(TextWinTest, GetsEditingKeys) {
  struct Case {
    const char* script;
    const char* result;
    const char* shown;     // the interior's first row afterwards
    std::size_t left = 0;  // keys not read
  };
  // Backspace and Del rub out one character, while 03h, 15h and 18h clear the whole input. Other
  // control codes and extended keys are skipped, but bytes from 80h up are taken as text, FFh
  // among them.
  const Case cases[] = {
      {"abc\\r", "abc", "abc     "},
      {"abc\\ed", "abc", "abc     ", 1},  // Escape ends the input like Enter
      {"\\r", "", "        "},
      {"abc\\x08d\\r", "abd", "abd     "},
      {"abc<Del><Del>\\r", "a", "a       "},
      {"abc\\x03xy\\r", "xy", "xy      "},
      {"abc\\x15\\r", "", "        "},
      {"ab\\x18c\\r", "c", "c       "},
      {"\\x08<Del>\\x03q\\r", "q", "q       "},                 // erasing nothing is harmless
      {"a\\x01\\tb\\x7f<F1><Left>c\\n\\r", "abc", "abc     "},  // ignored keys, extended keys whole
      {"\\xe9\\xff \\x80\\r", "\xe9\xff \x80", "\xe9\xff \x80    "},
  };
  kt::each_case(cases, [&](const Case& c) {
    power_on({});
    wn_window* w = wn_open(0, 0, 0, 8, 2, 0x70, 0x70);
    type(c.script);
    // Old content in the buffer proves that an input of Enter alone still writes the terminator.
    char buffer[16] = "garbage";
    ASSERT_EQ(wn_gets(w, buffer, 1, 0, sizeof buffer), 1) << c.script;
    EXPECT_STREQ(buffer, c.result) << c.script;
    EXPECT_EQ(text_at(1, 1, 8), c.shown) << c.script;
    wn_printf(w, "Z");  // Enter and Escape moved the window's cursor to the next line
    EXPECT_EQ(machine->video().ch(2, 1), 'Z') << c.script;
    EXPECT_EQ(front->keys_left(), c.left) << c.script;
  });
}

TEST_F(TextWinTest, GetsNeverWritesPastTheBufferAndRefusesOtherModes) {
  wn_window* w = wn_open(0, 0, 0, 20, 2, 0x70, 0x70);
  type("abcdef\\x08g\\r");
  char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
  // The size passed is 4, one less than the array, so the fifth byte stands guard. Three
  // characters and the terminator fit: "def" is dropped, the backspace removes 'c', and 'g' takes
  // its place.
  ASSERT_EQ(wn_gets(w, buffer, 1, 0, 4), 1);
  EXPECT_STREQ(buffer, "abg");  // three characters taken, the rest ignored until room is made
  EXPECT_EQ(buffer[4], 'x');
  EXPECT_EQ(text_at(1, 1, 6), "abg   ");
  EXPECT_EQ(wn_gets(w, buffer, 2, 0, sizeof buffer), 0);
  EXPECT_STREQ(buffer, "");
  // The script holds nine keys, backspace and Enter included, and the first call read them all; a
  // wait in the refused call would make it ten.
  EXPECT_EQ(front->key_waits(), 9);  // no key was read for mode 2
}

TEST_F(TextWinTest, GetsRubsOutAcrossTheWrapAndAfterScrolling) {
  wn_window* w = wn_open(0, 0, 0, 3, 2, 0x70, 0x70);
  wn_sync(w, 1);
  wn_locate(w, 0, 1);
  // Starting at column 1, 'a' and 'b' fill row 0 and "cd" goes to row 1. Three backspaces take
  // 'd', 'c' and 'b', the last one back across the wrap, so 'X' lands in the last cell of row 0.
  // Enter then moves down one line, not two.
  type("abcd\\x08\\x08\\x08X\\r");
  char buffer[16] = {};
  int waits_seen = 0;
  front->on_key_wait = [&](const pc::VideoState& v) {
    if (++waits_seen == 5) {  // after "abcd": the cursor echoes along, onto the next row
      EXPECT_EQ(v.cursor_row, 2);
      EXPECT_EQ(v.cursor_col, 3);
    }
  };
  ASSERT_EQ(wn_gets(w, buffer, 1, 0, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "aX");
  EXPECT_EQ(text_at(1, 1, 3), " aX");
  EXPECT_EQ(text_at(2, 1, 3), "   ");
  expect_cursor(2, 1);  // the next line

  power_on({});
  w = wn_open(0, 0, 0, 3, 2, 0x70, 0x70);
  // Puts the input on the last row, so that the wrap before 'd' has to scroll and the characters
  // already typed move up a row.
  wn_printf(w, "\n");
  type("abcd\\x08\\x08Y\\r");
  ASSERT_EQ(wn_gets(w, buffer, 1, 0, sizeof buffer), 1);
  EXPECT_STREQ(buffer, "abY");
  EXPECT_EQ(text_at(1, 1, 3), "abY");  // "d" scrolled "abc" up a row; "c" was rubbed out there
  EXPECT_EQ(text_at(2, 1, 3), "   ");
}

TEST_F(TextWinTest, CloseGivesBackTheCellsAndTheCursorFromBeforeOpening) {
  fill_screen();
  bios_set_cursor_pos(10, 20);
  const pc::VideoState before = machine->video();
  wn_window* lower = wn_open(0, 3, 3, 30, 10, 0x70, 0x70);
  wn_printf(lower, "lower window text that wraps around the interior\n\n\n\n\n\n\n\n\n\n\nscrolled");
  // Moves the hardware cursor between the openings, so that the two windows have different
  // positions to give back.
  bios_set_cursor_pos(1, 1);
  const pc::VideoState with_lower = machine->video();
  // The upper window overlaps the lower one in rows 8 to 14 and columns 20 to 34. The cells it
  // gives back include part of the lower window, so the windows must be closed in reverse order of
  // opening.
  wn_window* upper = wn_open(0, 8, 20, 40, 5, 0x1F, 0x4E);
  wn_title(upper, "Upper");
  wn_sync(upper, 1);
  type("typed\\r");
  char buffer[10] = {};
  wn_gets(upper, buffer, 1, 0, sizeof buffer);
  EXPECT_EQ(wn_close(upper), 1);
  expect_cursor(1, 1);
  // The lower window must reappear with its scrolled text, not just the screen that was there
  // before either window.
  EXPECT_EQ(machine->video().memory, with_lower.memory);
  EXPECT_EQ(wn_close(lower), 1);
  expect_cursor(10, 20);
  EXPECT_EQ(machine->video().memory, before.memory);
}

}  // namespace
