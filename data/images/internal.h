// The screen an image is drawn on: 25 rows of 80 cells, each the CP437
// character byte then the attribute byte (background in the high nibble,
// foreground in the low one), as ~RIF loads it.
#pragma once

#include <array>
#include <cstdint>

namespace image {

// The image's size: one full screen.
constexpr int rows = 25;
constexpr int cols = 80;

// The code page 437 glyphs the drawings are made of.
constexpr std::uint8_t full_block = 0xDB, upper_half = 0xDF, lower_half = 0xDC;
constexpr std::uint8_t light_shade = 0xB0, shade = 0xB1, dark_shade = 0xB2, middle_dot = 0xFA;

// The cells, in file order.
const std::array<std::uint8_t, rows * cols * 2> &cells();

// One cell; a place off the screen is left alone.
void put(int row, int col, std::uint8_t ch, std::uint8_t attr);
// A line of CP437 bytes from the place rightwards.
void text(int row, int col, const char *s, std::uint8_t attr);
// Every cell the same.
void fill(std::uint8_t ch, std::uint8_t attr);
// The framed grey panel on rows 20-25: a red name and a gloss beside it, two
// lines of text and the key hint.
void caption(const char *name, const char *gloss, const char *line1, const char *line2);

// The drawings, one a file.
void draw_kestrel();
void draw_halcyon();
void draw_kaleidoscope();
void draw_labyrinth();
void draw_meander();
void draw_orrery();
void draw_vignette();

}  // namespace image
