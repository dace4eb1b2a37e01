// The console layer: whole-screen operations in one attribute, through the video BIOS.
#include "platform/console.h"

#include "platform/internal.h"
#include "platform/video.h"

namespace {

// The attribute lasts from call to call: con_init sets it, and con_clear, con_clear_eol and
// con_putc write with it. The cursor is not kept here but asked of the BIOS each time.
std::uint8_t attr = 0x07;

bool on_screen(int col, int row) { return col >= 1 && col <= pc::screen_cols && row >= 1 && row <= pc::screen_rows; }

// Nothing here limits the index, so callers check on_screen first. Column 3 of row 2 is at (1 * 80
// + 2) * 2 = 164, its character byte, with the attribute after it.
std::uint8_t* cell(int col, int row) {
  return &pc::internal::video_state().memory[static_cast<std::size_t>(((row - 1) * pc::screen_cols + (col - 1)) * 2)];
}

}  // namespace

namespace pc::internal {
void reset_console(const MachineConfig&) { attr = 0x07; }
}  // namespace pc::internal

void con_init() {
  const std::uint8_t mode = bios_video_mode();
  if (mode != 2 && mode != 3 && mode != 7) {  // a graphics mode: back to 80 x 25 colour text
    bios_set_mode(3);
  }
  // The attribute is the high byte of the cell: 0x9F there gives 0x1F. The mode must be settled
  // first, so that the cell read is one of a text screen.
  attr = static_cast<std::uint8_t>((bios_read_cell() >> 8) & 0x7F);
}

std::uint8_t con_attr() { return attr; }

void con_clear() {
  for (int row = 0; row < pc::screen_rows; ++row) {
    bios_set_cursor_pos(static_cast<std::uint8_t>(row), 0);
    bios_write_cell(' ', attr, pc::screen_cols);
  }
  bios_set_cursor_pos(0, 0);
}

void con_goto(int col, int row) {
  if (!on_screen(col, row)) return;
  bios_set_cursor_pos(static_cast<std::uint8_t>(row - 1), static_cast<std::uint8_t>(col - 1));
}

int con_col() { return bios_read_cursor().col + 1; }
int con_row() { return bios_read_cursor().row + 1; }

void con_clear_eol() {
  const BiosCursor at = bios_read_cursor();
  if (at.col < pc::screen_cols) bios_write_cell(' ', attr, static_cast<std::uint16_t>(pc::screen_cols - at.col));
}

void con_putc(std::uint8_t ch) {
  const BiosCursor at = bios_read_cursor();
  bios_write_cell(ch, attr, 1);
  // In the last column the cursor stays, so the next character overwrites this one instead of
  // wrapping.
  if (at.col + 1 < pc::screen_cols) bios_set_cursor_pos(at.row, static_cast<std::uint8_t>(at.col + 1));
}

void con_save_rect(int left, int top, int right, int bottom, std::uint8_t* buffer) {
  for (int row = top; row <= bottom; ++row) {
    // The buffer moves on for skipped cells too, so a restore of the same rectangle finds each
    // cell at its place.
    for (int col = left; col <= right; ++col, buffer += 2) {
      if (!on_screen(col, row)) continue;
      buffer[0] = cell(col, row)[0];
      buffer[1] = cell(col, row)[1];
    }
  }
}

void con_restore_rect(int left, int top, int right, int bottom, const std::uint8_t* buffer) {
  for (int row = top; row <= bottom; ++row) {
    for (int col = left; col <= right; ++col, buffer += 2) {
      if (!on_screen(col, row)) continue;
      cell(col, row)[0] = buffer[0];
      cell(col, row)[1] = buffer[1];
    }
  }
}
