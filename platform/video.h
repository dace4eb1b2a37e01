// The PC's text display: screen memory, the hardware cursor, the video mode and the
// equipment list, reached through the BIOS video services (INT 10h) and INT 11h.
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// The text screen: 25 rows of 80 cells, two bytes each.
inline constexpr int screen_rows = 25;
inline constexpr int screen_cols = 80;
inline constexpr int screen_bytes = screen_rows * screen_cols * 2;  // 4000

// Where screen memory starts: the colour adapter's segment and the monochrome one's.
inline constexpr std::uint16_t colour_segment = 0xB800;
inline constexpr std::uint16_t mono_segment = 0xB000;

// The display as the video BIOS keeps it: screen memory, the cursor and the mode.
struct VideoState {
  // 25 rows of 80 cells, each the character byte then the attribute byte: the image-file layout.
  std::array<std::uint8_t, screen_bytes> memory{};
  std::uint8_t cursor_row = 0;  // page 0, 0-based
  std::uint8_t cursor_col = 0;
  std::uint8_t cursor_start = 6;  // scan lines; a start line with bit 5 set hides the cursor
  std::uint8_t cursor_end = 7;
  std::uint8_t mode = 3;             // 3: 80 x 25 colour text; 7: monochrome text
  std::uint16_t equipment = 0x0020;  // bits 4-5: initial video mode (10b colour 80 x 25, 11b mono)

  bool cursor_hidden() const { return (cursor_start & 0x20) != 0; }
  std::uint8_t ch(int row, int col) const { return memory[static_cast<std::size_t>((row * screen_cols + col) * 2)]; }
  std::uint8_t attr(int row, int col) const {
    return memory[static_cast<std::size_t>((row * screen_cols + col) * 2 + 1)];
  }
};

// Screen memory at a segment: the adapter's 4000 bytes when the segment is the one the
// adapter decodes (B000h monochrome, B800h colour), else null: nothing is there.
std::uint8_t* video_memory(std::uint16_t segment);

// The BIOS video services (INT 10h), by the number the PC passes in AH.
enum class VideoService : std::uint8_t {
  set_mode = 0x00,      // AL mode; clears the screen
  cursor_shape = 0x01,  // CH start line, CL end line
  cursor_pos = 0x02,    // BH page, DH row, DL column
  read_cursor = 0x03,   // BH page -> DH row, DL column, CH start line, CL end line
  read_cell = 0x08,     // BH page -> AL character, AH attribute
  write_cell = 0x09,    // AL character, BL attribute, BH page, CX count; the cursor stays
  write_char = 0x0A,    // as write_cell, the cells' attributes kept
  teletype = 0x0E,      // AL character
  video_mode = 0x0F,    // -> AL mode, AH 80 columns, BH page 0
};

// The registers of a BIOS video call.
struct VideoRegs {
  std::uint8_t ah = 0, al = 0, bh = 0, bl = 0, ch = 0, cl = 0, dh = 0, dl = 0;
  std::uint16_t cx() const { return static_cast<std::uint16_t>(ch << 8 | cl); }
  void set_cx(std::uint16_t value) {
    ch = static_cast<std::uint8_t>(value >> 8);
    cl = static_cast<std::uint8_t>(value & 0xFF);
  }
};

}  // namespace pc

// INT 10h: one call of a service with its registers (see VideoService). AH is given the
// service, as on the PC, and keeps it unless the service returns a value there. Write services
// count cells from the cursor in its row; only page 0 exists, and calls for other pages are
// ignored. The program calls the named services below, each one call of this.
void bios_video(pc::VideoService service, pc::VideoRegs& regs);
// INT 11h: the equipment list.
std::uint16_t bios_equipment();

// The services by name, each one call of bios_video.
void bios_set_mode(std::uint8_t mode);
void bios_set_cursor_shape(std::uint8_t start_line, std::uint8_t end_line);
void bios_set_cursor_pos(std::uint8_t row, std::uint8_t col);
struct BiosCursor {
  std::uint8_t row, col, start_line, end_line;
};
BiosCursor bios_read_cursor();
std::uint16_t bios_read_cell();  // character in the low byte, attribute in the high byte
void bios_write_cell(std::uint8_t ch, std::uint8_t attr, std::uint16_t count);
void bios_write_char(std::uint8_t ch, std::uint16_t count);
std::uint8_t bios_video_mode();
// Writes one byte teletype fashion at the cursor: BEL rings the bell without moving,
// CR, LF and BS move the cursor, other bytes are written (keeping the cell's attribute)
// and the cursor advances; past the bottom row the screen scrolls up one row.
void bios_teletype(std::uint8_t ch);
