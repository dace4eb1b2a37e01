// The video BIOS: one switch over the services, with the display state in one place.
#include "platform/video.h"

#include <algorithm>
#include <cstring>

#include "platform/internal.h"
#include "platform/machine.h"

namespace {

// The named functions at the end of the file each fill a zeroed register set and pass it to
// bios_video, whose switch reads or changes this one object through the helpers below.
// video_memory and video_state hand out access to the same object, so direct writes to screen
// memory and BIOS calls see the same cells. reset_video sets the adapter type first, then starts
// the display afresh.
pc::VideoState state;
// Stands apart from the mode number: setting a mode changes neither this flag nor the segment
// video_memory answers to.
bool monochrome = false;

constexpr std::uint8_t blank_attr = 0x07;

// Row 1, column 2 gives (80 + 2) * 2 = 164, with the attribute at 165. There is no range check, so
// callers must keep to the screen.
std::size_t cell_offset(int row, int col) { return static_cast<std::size_t>((row * pc::screen_cols + col) * 2); }

bool on_screen(int row, int col) { return row >= 0 && row < pc::screen_rows && col >= 0 && col < pc::screen_cols; }

void blank_rows(int first, int last, std::uint8_t attr) {
  for (int row = first; row <= last; ++row) {
    for (int col = 0; col < pc::screen_cols; ++col) {
      state.memory[cell_offset(row, col)] = ' ';
      state.memory[cell_offset(row, col) + 1] = attr;
    }
  }
}

// Every mode number gets the same 25 x 80 clearing; the cursor's scan lines follow the adapter,
// not the mode.
void enter_mode(std::uint8_t mode) {
  state.mode = mode;
  blank_rows(0, pc::screen_rows - 1, blank_attr);
  state.cursor_row = 0;
  state.cursor_col = 0;
  state.cursor_start = monochrome ? 11 : 6;
  state.cursor_end = monochrome ? 12 : 7;
}

// Services 09h and 0Ah: count cells from the cursor, in its row; the cursor stays.
void write_run(std::uint8_t ch, const std::uint8_t* attr, std::uint16_t count) {
  const int row = state.cursor_row;
  // The cursor can be set beyond the screen; a run starting there writes nothing.
  if (row >= pc::screen_rows) return;
  // Clips at the row's end instead of wrapping: from column 78 a count of 5 gives min(80, 83), so
  // two cells are written.
  const int end = std::min<int>(pc::screen_cols, state.cursor_col + count);
  for (int col = state.cursor_col; col < end; ++col) {
    state.memory[cell_offset(row, col)] = ch;
    if (attr != nullptr) state.memory[cell_offset(row, col) + 1] = *attr;
  }
}

void scroll_up(std::uint8_t fill_attr) {
  // Source and target overlap (3840 bytes move up by 160), hence memmove and not memcpy.
  std::memmove(state.memory.data(), state.memory.data() + pc::screen_cols * 2,
               static_cast<std::size_t>((pc::screen_rows - 1) * pc::screen_cols * 2));
  blank_rows(pc::screen_rows - 1, pc::screen_rows - 1, fill_attr);
}

// Service 0Eh.
void teletype_byte(std::uint8_t ch) {
  // Clamping an off-screen cursor, say row 30 to 24, keeps the attribute read below inside screen
  // memory.
  int row = std::min<int>(state.cursor_row, pc::screen_rows - 1);
  int col = std::min<int>(state.cursor_col, pc::screen_cols - 1);
  // A new bottom row takes the attribute of the cell under the cursor, as the BIOS does.
  const std::uint8_t fill_attr = state.memory[cell_offset(row, col) + 1];
  switch (ch) {
    case 7: pc::front_end().bell(); return;
    case 8:
      if (col > 0) --col;
      break;
    case 10: ++row; break;
    case 13: col = 0; break;
    default:
      state.memory[cell_offset(row, col)] = ch;
      // Wraps at once, with no pending state: a byte at row 24, column 79 scrolls the screen
      // straight away.
      if (++col == pc::screen_cols) {
        col = 0;
        ++row;
      }
      break;
  }
  // One byte moves down one row at most, so a single scroll is enough.
  if (row == pc::screen_rows) {
    scroll_up(fill_attr);
    row = pc::screen_rows - 1;
  }
  state.cursor_row = static_cast<std::uint8_t>(row);
  state.cursor_col = static_cast<std::uint8_t>(col);
}

}  // namespace

namespace pc {

// The pointer stays good across reset_video, which assigns into the same object rather than
// replacing its storage.
std::uint8_t* video_memory(std::uint16_t segment) {
  const std::uint16_t decoded = monochrome ? mono_segment : colour_segment;
  return segment == decoded ? state.memory.data() : nullptr;
}

namespace internal {

VideoState& video_state() { return state; }

void reset_video(const MachineConfig& config) {
  monochrome = config.monochrome;
  state = VideoState{};
  state.equipment = monochrome ? 0x0030 : 0x0020;
  // Must come after the two assignments above: it picks the cursor shape from monochrome, and its
  // mode and blanks would be lost if state were cleared later.
  enter_mode(monochrome ? 7 : 3);
}

}  // namespace internal
}  // namespace pc

void bios_video(pc::VideoService service, pc::VideoRegs& r) {
  using enum pc::VideoService;
  r.ah = static_cast<std::uint8_t>(service);  // AH keeps the service unless it returns a value there
  switch (service) {
    // Bit 7 is dropped, so 83h enters mode 3 and still clears the screen.
    case set_mode: enter_mode(r.al & 0x7F); break;
    case cursor_shape:
      state.cursor_start = r.ch;
      state.cursor_end = r.cl;
      break;
    case cursor_pos:  // only page 0 exists
      if (r.bh == 0) {
        // Stored unchecked; the services that touch cells deal with off-screen positions
        // themselves.
        state.cursor_row = r.dh;
        state.cursor_col = r.dl;
      }
      break;
    case read_cursor:
      r.dh = state.cursor_row;
      r.dl = state.cursor_col;
      r.ch = state.cursor_start;
      r.cl = state.cursor_end;
      break;
    case read_cell:
      if (on_screen(state.cursor_row, state.cursor_col)) {
        r.al = state.memory[cell_offset(state.cursor_row, state.cursor_col)];
        r.ah = state.memory[cell_offset(state.cursor_row, state.cursor_col) + 1];
      } else {  // nothing is there: read as a blank
        r.al = ' ';
        r.ah = blank_attr;
      }
      break;
    case write_cell:
      if (r.bh == 0) write_run(r.al, &r.bl, r.cx());
      break;
    case write_char:
      if (r.bh == 0) write_run(r.al, nullptr, r.cx());
      // The null attribute makes write_run leave each cell's colour byte alone.
      break;
    case teletype: teletype_byte(r.al); break;
    case video_mode:
      r.al = state.mode;
      r.ah = pc::screen_cols;
      r.bh = 0;
      break;
  }
}

std::uint16_t bios_equipment() { return state.equipment; }

void bios_set_mode(std::uint8_t mode) {
  pc::VideoRegs r;
  r.al = mode;
  bios_video(pc::VideoService::set_mode, r);
}

void bios_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line) {
  pc::VideoRegs r;
  r.ch = start_line;
  r.cl = end_line;
  bios_video(pc::VideoService::cursor_shape, r);
}

// BH stays 0 from the register defaults, which selects page 0; with another value the call would
// do nothing.
void bios_set_cursor_pos(std::uint8_t row, std::uint8_t col) {
  pc::VideoRegs r;
  r.dh = row;
  r.dl = col;
  bios_video(pc::VideoService::cursor_pos, r);
}

BiosCursor bios_read_cursor() {
  pc::VideoRegs r;
  bios_video(pc::VideoService::read_cursor, r);
  return BiosCursor{r.dh, r.dl, r.ch, r.cl};
}

std::uint16_t bios_read_cell() {
  pc::VideoRegs r;
  bios_video(pc::VideoService::read_cell, r);
  // An 'A' (41h) in attribute 07h comes back as 0741h.
  return static_cast<std::uint16_t>(r.ah << 8 | r.al);
}

// A count of 0 writes nothing, as the run then ends where it starts.
void bios_write_cell(std::uint8_t ch, std::uint8_t attr, std::uint16_t count) {
  pc::VideoRegs r;
  r.al = ch;
  r.bl = attr;
  r.set_cx(count);
  bios_video(pc::VideoService::write_cell, r);
}

void bios_write_char(std::uint8_t ch, std::uint16_t count) {
  pc::VideoRegs r;
  r.al = ch;
  r.set_cx(count);
  bios_video(pc::VideoService::write_char, r);
}

std::uint8_t bios_video_mode() {
  pc::VideoRegs r;
  bios_video(pc::VideoService::video_mode, r);
  return r.al;
}

void bios_teletype(std::uint8_t ch) {
  pc::VideoRegs r;
  r.al = ch;
  bios_video(pc::VideoService::teletype, r);
}
