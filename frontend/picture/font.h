// The VGA's 8 x 16 text font, read from a PC Screen Font file (the Debian console-data
// package's default8x16.psf.gz), for drawing the screen as a picture.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace pc {

// A bitmap font of 256 glyphs, 8 pixels wide, for drawing the screen as a picture.
struct Font {
  int height = 16;                   // scan lines per glyph; every glyph is 8 pixels wide
  std::vector<std::uint8_t> glyphs;  // height bytes per glyph, the top scan line first, bit 7 leftmost
  std::array<int, 256> of_byte{};    // the glyph of each code page 437 byte
};

// Reads a PSF1 font, gzip-compressed or not (zlib reads both). A font with a Unicode table is
// mapped through it to code page 437; one without is taken to be in code page 437 order.
// False, with a reason, when the file cannot be read or is no 8-pixel-wide PSF1 font.
bool load_psf(const std::string& path, Font& font, std::string& error);

// The font the build found in console-data.
std::string default_font_path();

}  // namespace pc
