/*
 * Drives the emulated display through the BIOS-style calls, the register interface, the DOS
 * streams and the console layer, and checks the resulting character and attribute cells. All of
 * these act on the one video state of the fixture's machine, so a write through one layer is
 * checked through another. The BIOS calls and the video state count rows and columns from 0, while
 * the console layer counts from 1 and takes the column first. Write calls start at the cursor, so
 * each test places it beforehand.
 */
#include "frontend/headless/screen_text.h"
#include "platform/console.h"
#include "platform/dos_stream.h"
#include "platform/video.h"
#include "tests/support/platform_fixture.h"

namespace {

using VideoTest = PlatformTest;

TEST_F(VideoTest, PowersOnAsColourTextWithBlankScreen) {
  const pc::VideoState& v = machine->video();
  EXPECT_EQ(bios_video_mode(), 3);
  // Bits 4-5 of the equipment word give the initial display: 20h is 80-column colour, 30h is
  // monochrome.
  EXPECT_EQ(bios_equipment() & 0x30, 0x20);
  EXPECT_NE(pc::video_memory(pc::colour_segment), nullptr);
  EXPECT_EQ(pc::video_memory(pc::mono_segment), nullptr);
  // Each cell is compared as one word with the attribute in the high byte: 0720h is a space (20h)
  // in attribute 07h.
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) ASSERT_EQ(v.ch(r, c) | v.attr(r, c) << 8, 0x0720);
}

TEST_F(VideoTest, MonochromeMachineUsesMode7AndB000) {
  power_on({.monochrome = true});
  EXPECT_EQ(bios_video_mode(), 7);
  EXPECT_EQ(bios_equipment() & 0x30, 0x30);
  EXPECT_NE(pc::video_memory(pc::mono_segment), nullptr);
  EXPECT_EQ(pc::video_memory(pc::colour_segment), nullptr);
}

TEST_F(VideoTest, WriteServicesCountCellsFromTheCursorInItsRowAndLeaveTheCursor) {
  struct Case {
    int col;
    std::uint16_t count;
    int first, last;  // cells written
  };
  // From column 78 a count of 5 is cut to columns 78-79. A count of 0 writes nothing, which the
  // empty range 5 to 4 expresses.
  for (const Case c : {Case{10, 3, 10, 12}, Case{78, 5, 78, 79}, Case{0, 80, 0, 79}, Case{5, 0, 5, 4}}) {
    // A fresh machine for each case keeps the cells of the case before from being taken for this
    // one's.
    power_on({});
    bios_set_cursor_pos(4, static_cast<std::uint8_t>(c.col));
    bios_write_cell('X', 0x1E, c.count);
    for (int col = 0; col < 80; ++col) {
      const bool written = col >= c.first && col <= c.last;
      ASSERT_EQ(machine->video().ch(4, col), written ? 'X' : ' ') << "col " << col << " from " << c.col;
      ASSERT_EQ(machine->video().attr(4, col), written ? 0x1E : 0x07);
    }
    EXPECT_EQ(machine->video().ch(5, 0), ' ');  // nothing runs on into the next row
    const BiosCursor at = bios_read_cursor();
    EXPECT_EQ(at.row, 4);
    EXPECT_EQ(at.col, c.col);
  }
}

TEST_F(VideoTest, CharacterOnlyWriteKeepsAttributesAndReadCellSeesBoth) {
  bios_set_cursor_pos(2, 2);
  bios_write_cell('a', 0x70, 4);
  // Two of the four cells get the new character, so column 4 still holds 'a'.
  bios_write_char('b', 2);
  EXPECT_EQ(machine->video().ch(2, 2), 'b');
  EXPECT_EQ(machine->video().ch(2, 4), 'a');
  for (int col = 2; col < 6; ++col) EXPECT_EQ(machine->video().attr(2, col), 0x70);
  // The attribute is in the high byte and the character in the low one: 70h and 'b' (62h).
  EXPECT_EQ(bios_read_cell(), 0x7062);
  bios_set_cursor_pos(30, 90);  // off the screen: reads a blank, writes nothing
  EXPECT_EQ(bios_read_cell(), 0x0720);
  bios_write_cell('Z', 0x4F, 10);
  EXPECT_EQ(pc::screen_text(machine->video()).find('Z'), std::string::npos);
}

TEST_F(VideoTest, CursorShapeAndTheHidingBit) {
  // Bit 5 of the start line (20h) hides the cursor. It is stored with the line number, so reading
  // the cursor gives it back.
  bios_set_cursor_shape(0x20, 7);
  EXPECT_TRUE(machine->video().cursor_hidden());
  const BiosCursor at = bios_read_cursor();
  EXPECT_EQ(at.start_line, 0x20);
  EXPECT_EQ(at.end_line, 7);
  bios_set_cursor_shape(1, 12);
  EXPECT_FALSE(machine->video().cursor_hidden());
}

TEST_F(VideoTest, RegisterInterfaceMatchesTheNamedServices) {
  pc::VideoRegs r;
  r.dh = 7;
  r.dl = 9;
  bios_video(pc::VideoService::cursor_pos, r);
  r = {};
  r.al = 'Q';
  r.bl = 0x2A;
  r.cl = 2;
  bios_video(pc::VideoService::write_cell, r);
  // Clearing the registers before each read makes sure the values checked come from the service
  // and are not left over from the write.
  r = {};
  bios_video(pc::VideoService::read_cell, r);
  EXPECT_EQ(r.al, 'Q');
  EXPECT_EQ(r.ah, 0x2A);
  r = {};
  bios_video(pc::VideoService::video_mode, r);
  EXPECT_EQ(r.al, 3);
  EXPECT_EQ(r.ah, 80);
}

TEST_F(VideoTest, TeletypeScrollsAtTheBottomRowAndRingsWithoutMoving) {
  bios_set_cursor_pos(0, 0);
  bios_write_cell('T', 0x07, 1);  // top row: scrolled away
  bios_set_cursor_pos(24, 0);
  bios_write_cell(' ', 0x1F, 80);
  // The line feed on row 24 scrolls "last" up to row 23. The cursor ends in column 0, so on the
  // screen the line feed also returns the carriage, while the front end receives the plain
  // "last\n".
  dos_puts(pc::Stream::err, "last\n");
  EXPECT_EQ(pc::screen_row_text(machine->video(), 23).substr(0, 4), "last");
  EXPECT_NE(machine->video().ch(0, 0), 'T');
  EXPECT_EQ(machine->video().attr(24, 0), 0x1F);  // the new row takes the attribute under the cursor
  EXPECT_EQ(bios_read_cursor().row, 24);
  EXPECT_EQ(bios_read_cursor().col, 0);

  // On the screen 'c' replaces 'b' after the backspace and 'd' replaces 'a' after the carriage
  // return, leaving "dc". The bell takes no cell. The front end still gets every byte in order.
  dos_puts(pc::Stream::out, "ab\a\bc\rd");
  EXPECT_EQ(front->bells(), 1);
  EXPECT_EQ(pc::screen_row_text(machine->video(), 24).substr(0, 3), "dc ");
  EXPECT_EQ(front->out_text(), "ab\a\bc\rd");
  EXPECT_EQ(front->err_text(), "last\n");
}

TEST_F(VideoTest, TeletypeWrapsPastColumn80) {
  bios_set_cursor_pos(3, 78);
  // 'x' and 'y' fill columns 78 and 79, and 'z' goes to column 0 of the next row.
  dos_puts(pc::Stream::out, "xyz");
  EXPECT_EQ(machine->video().ch(3, 79), 'y');
  EXPECT_EQ(machine->video().ch(4, 0), 'z');
}

TEST_F(VideoTest, ConsoleLayer) {
  bios_set_cursor_pos(0, 0);
  bios_write_cell(' ', 0x9E, 1);  // the cell under the cursor at start-up, blinking
  con_init();
  // 9Eh without bit 7 is 1Eh, and con_clear then paints with that attribute.
  EXPECT_EQ(con_attr(), 0x1E);  // blink bit cleared
  con_clear();
  EXPECT_EQ(machine->video().attr(24, 79), 0x1E);
  EXPECT_EQ(con_col(), 1);
  EXPECT_EQ(con_row(), 1);
  con_goto(81, 3);  // off the screen: ignored
  con_goto(5, 26);
  EXPECT_EQ(con_col(), 1);
  con_goto(80, 25);
  con_putc('E');  // the bottom-right cell, nothing scrolls
  EXPECT_EQ(machine->video().ch(24, 79), 'E');
  EXPECT_EQ(con_col(), 80);
  EXPECT_EQ(machine->video().ch(0, 0), ' ');

  con_goto(1, 12);
  for (const char c : std::string("hello")) con_putc(static_cast<std::uint8_t>(c));
  // One row of 80 cells at two bytes each, character and attribute.
  std::uint8_t saved[160] = {};
  con_save_rect(1, 12, 80, 12, saved);
  // Column 3 is the first cell cleared, so "he" stays. Clearing leaves the cursor in place.
  con_goto(3, 12);
  con_clear_eol();
  EXPECT_EQ(pc::screen_row_text(machine->video(), 11).substr(0, 5), "he   ");
  EXPECT_EQ(con_col(), 3);
  con_restore_rect(1, 12, 80, 12, saved);
  EXPECT_EQ(pc::screen_row_text(machine->video(), 11).substr(0, 5), "hello");
}

TEST_F(VideoTest, ConsoleReplacesAGraphicsModeWithColourText) {
  bios_set_mode(4);  // CGA graphics
  con_init();
  EXPECT_EQ(bios_video_mode(), 3);
}

}  // namespace
