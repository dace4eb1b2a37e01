// The PC's text attributes in terminal terms: BIOS colours to the terminal's palette order,
// the CGA palette for terminals with direct colour, and the monochrome adapter's attributes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pc {

// BIOS colour order is black, blue, green, cyan, red, magenta, brown, light grey; the
// terminal's (ANSI) order is black, red, green, yellow, blue, magenta, cyan, white.
inline constexpr std::array<std::uint8_t, 8> bios_to_ansi = {0, 4, 2, 6, 1, 5, 3, 7};

// A colour as 8-bit red, green and blue.
struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The sixteen colours of the CGA as the PC showed them (colour 6 is brown, not dark yellow).
inline constexpr std::array<Rgb, 16> cga_palette = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// What one attribute byte looks like, in PC colour numbers (0-15, BIOS order).
struct CellLook {
  std::uint8_t fg = 7;  // 0-15: bit 3 is the intensity
  std::uint8_t bg = 0;  // 0-7
  bool blink = false;
  bool underline = false;  // the monochrome adapter's underline (foreground 1)
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// The look of an attribute in colour text mode: bits 0-3 foreground, 4-6 background, 7 blink.
CellLook colour_look(std::uint8_t attr);
// The look on the monochrome adapter (video mode 7): foreground 1 underlines; 70h is reverse
// video; foreground and background both 0 (or both 7 unreversed) is invisible; else normal,
// with bit 3 for high intensity.
CellLook mono_adapter_look(std::uint8_t attr);

// The look of an attribute in the video mode the screen is in (7: monochrome, else colour).
CellLook cell_look(std::uint8_t attr, std::uint8_t video_mode);

// How a terminal without colours shows a look, as a monochrome display shows the PC's
// attributes: reverse video where the background is lighter than the foreground (black on
// light grey: the title window, reversed words), bold for a bright foreground, underline for
// the monochrome underline attribute (foreground 1 on background 0), blink for blink, and
// nothing at all for black on black.
struct MonoLook {
  bool reverse = false, bold = false, underline = false, blink = false, invisible = false;
  friend bool operator==(const MonoLook&, const MonoLook&) = default;
};
MonoLook mono_terminal_look(const CellLook& look);

// The terminal colour index (0-15, ANSI order, 8-15 bright) of a PC colour (0-15).
inline constexpr std::uint8_t ansi_index(std::uint8_t pc_colour) {
  return static_cast<std::uint8_t>(bios_to_ansi[pc_colour & 7] + (pc_colour & 8));
}

// The look as one SGR sequence that stands on its own, for text that is shown without
// knowing the terminal (kestravo-sim's pictures): a reset, the foreground (intensity as the
// bright colours 90-97), the background, then underline and blink where the look has them.
std::string ansi_sgr(const CellLook& look);

// The contrast ratio of two colours of the CGA palette (0-15, only the low four bits used), by
// the relative luminance of their sRGB values: 1 for the same colour, up to 21 for black and
// white, whichever of the two is the lighter.
double contrast_ratio(std::uint8_t fg, std::uint8_t bg);
// True when text in the colour attribute is too close to its background to read: a contrast
// ratio below 2.5 between its foreground (bits 0-3) and background (bits 4-6; the blink bit is
// ignored).
bool low_contrast(std::uint8_t attr);

}  // namespace pc
