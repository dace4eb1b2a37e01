// The emulated screen as a PNG picture at the VGA's 720 x 400: 9 x 16 pixels a cell, the
// glyphs of an 8 x 16 font, the CGA's colours.
#pragma once

#include <string>
#include <vector>

#include "frontend/picture/font.h"
#include "frontend/terminal/colours.h"
#include "platform/video.h"

namespace pc {

// A cell is 9 pixels wide (8 of the glyph and the ninth column) and as high as the font.
inline constexpr int picture_cell_width = 9;
inline constexpr int picture_width = 720;   // 80 cells
inline constexpr int picture_height = 400;  // 25 cells of the font's 16 scan lines

// The screen's pixels, row by row from the top: each cell's glyph in its foreground colour
// (blinking text in its visible phase, monochrome underline on the last scan line) on its
// background. The ninth column repeats the eighth for the line-drawing bytes C0h-DFh, as the
// VGA does, and is background elsewhere.
std::vector<Rgb> screen_pixels(const VideoState& video, const Font& font);

// The screen as the bytes of an 8-bit RGB PNG, made by libpng; false when libpng fails.
bool png_bytes(const VideoState& video, const Font& font, std::string& out);

// Writes the screen as a PNG through the output writer (platform/output_file.h), so a write
// that fails keeps the old file; false, with error "cannot write PATH: REASON", when it cannot.
bool write_png(const std::string& path, const VideoState& video, const Font& font, std::string& error);

}  // namespace pc
