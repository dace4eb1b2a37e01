// PNG pictures of the screen, decoded again with libpng: the size, the glyphs of the console
// font where a cell has them, the ninth column, and the colours of the attributes.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "frontend/picture/font.h"
#include "frontend/picture/png.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"

namespace {

struct Decoded {
  int width = 0, height = 0;
  std::vector<pc::Rgb> pixels;
  pc::Rgb at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
};

Decoded decode(const std::string& path) {
  Decoded d;
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return d;
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return d;
  d.width = static_cast<int>(image.width);
  d.height = static_cast<int>(image.height);
  for (std::size_t i = 0; i + 2 < bytes.size(); i += 3) d.pixels.push_back({bytes[i], bytes[i + 1], bytes[i + 2]});
  return d;
}

void put(pc::VideoState& v, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2)] = ch;
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2 + 1)] = attr;
}

class PngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(pc::load_psf(pc::default_font_path(), font, error)) << error;
  }
  pc::Font font;
  kt::ScratchDir dir{"kestravo-png"};
};

TEST_F(PngTest, TheFontIsTheVgasInCodePage437Order) {
  EXPECT_EQ(font.height, 16);
  // The full block has every pixel set; the blank none; 'A' its apex on scan line 2 or 3.
  const auto glyph = [&](std::uint8_t b) { return &font.glyphs[static_cast<std::size_t>(font.of_byte[b]) * 16]; };
  for (int y = 0; y < 16; ++y) EXPECT_EQ(glyph(0xDB)[y], 0xFF) << y;
  for (int y = 0; y < 16; ++y) EXPECT_EQ(glyph(' ')[y], 0x00) << y;
  int first_lit = 16;
  for (int y = 15; y >= 0; --y)
    if (glyph('A')[y] != 0) first_lit = y;
  EXPECT_LT(first_lit, 4);
  std::string error;
  pc::Font none;
  EXPECT_FALSE(pc::load_psf(dir.write("not-a-font", "hello"), none, error));
  EXPECT_EQ(error, "not a PSF1 font");
}

TEST_F(PngTest, CellsAreDrawnInTheirColoursAtNineBySixteen) {
  pc::VideoState v;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) put(v, r, c, ' ', 0x07);
  put(v, 0, 0, 0xDB, 0x1E);   // full block, yellow on blue
  put(v, 0, 1, 0xB2, 0x4F);   // dark shade, white on red: no ninth column
  put(v, 0, 2, 0xC4, 0x0A);   // line drawing: the ninth column repeats the eighth
  put(v, 24, 79, 'A', 0xF1);  // blink bit: blue on light grey, the glyph in its visible phase
  const std::string file = dir.path_of("screen.png");
  std::string error;
  ASSERT_TRUE(pc::write_png(file, v, font, error)) << error;
  const Decoded d = decode(file);
  ASSERT_EQ(d.width, 720);
  ASSERT_EQ(d.height, 400);

  const pc::Rgb yellow{0xFF, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA}, grey{0xAA, 0xAA, 0xAA}, black{0, 0, 0},
      green{0x55, 0xFF, 0x55}, red{0xAA, 0x00, 0x00};
  struct Case {
    const char* label;
    int x, y;
    pc::Rgb expected;
  };
  const auto glyph_row = [&](std::uint8_t b, int y) {
    return font.glyphs[static_cast<std::size_t>(font.of_byte[b]) * 16 + static_cast<std::size_t>(y)];
  };
  int line_y = 0;  // a scan line of the horizontal line glyph that is lit
  while (line_y < 16 && glyph_row(0xC4, line_y) == 0) ++line_y;
  int shade_x = 0;  // a lit pixel of the dark shade's first scan line
  while (shade_x < 8 && ((glyph_row(0xB2, 0) >> (7 - shade_x)) & 1) == 0) ++shade_x;
  const Case cases[] = {
      {"full block, first pixel", 0, 0, yellow},
      {"full block, ninth column", 8, 15, yellow},
      {"dark shade, lit pixel", 9 + shade_x, 0, pc::Rgb{0xFF, 0xFF, 0xFF}},
      {"dark shade, ninth column", 17, 0, red},
      {"line drawing, eighth column", 18 + 7, line_y, green},
      {"line drawing, ninth column", 18 + 8, line_y, green},
      {"line drawing, unlit scan line", 18 + 8, line_y == 0 ? 15 : 0, black},
      {"blank cell", 400, 200, black},
      {"blinking cell's background", 79 * 9 + 8, 24 * 16, grey},
      {"top-left of the last cell", 79 * 9, 24 * 16 + 15, grey},
  };
  kt::each_case(cases, [&](const Case& c) { EXPECT_EQ(d.at(c.x, c.y), c.expected); });
  // The blinking 'A' shows in blue somewhere in its cell.
  int lit = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 9; ++x) lit += d.at(79 * 9 + x, 24 * 16 + y) == blue ? 1 : 0;
  EXPECT_GT(lit, 10);
  EXPECT_FALSE(pc::write_png(dir.path_of("no/such/dir.png"), v, font, error));
}

// A font of one glyph made for the test, whose scan lines 0, 7 and 15 are lit at known
// columns, so that each pixel of a cell is known: '#' the foreground, '.' the background.
pc::Font marked_font() {
  pc::Font f;
  f.glyphs.assign(32, 0x00);  // glyph 0 blank, glyph 1 marked
  f.glyphs[16 + 0] = 0x81;    // the first and the eighth column
  f.glyphs[16 + 7] = 0xFF;    // a whole scan line
  f.glyphs[16 + 15] = 0x01;   // the eighth column only
  f.of_byte['A'] = 1;
  f.of_byte[0xC4] = 1;  // a line-drawing byte: its ninth column repeats the eighth
  f.of_byte[0xDF] = 1;  // the last of them
  f.of_byte[0xE0] = 1;  // the first byte after them: its ninth column stays background
  f.of_byte[0xBF] = 1;  // the byte before them
  return f;
}

// One scan line of a cell as '#' (foreground), '.' (background) and '?' (anything else).
std::string scan_line(const std::vector<pc::Rgb>& pixels, int row, int col, int y, pc::Rgb fg, pc::Rgb bg) {
  std::string line;
  for (int x = 0; x < 9; ++x) {
    const pc::Rgb p = pixels[static_cast<std::size_t>((row * 16 + y) * 720 + col * 9 + x)];
    line += p == fg ? '#' : p == bg ? '.' : '?';
  }
  return line;
}

TEST_F(PngTest, ScanLinesOfTheUnderlineAndTheNinthColumnPixelByPixel) {
  const pc::Font marked = marked_font();
  pc::VideoState colour;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) put(colour, r, c, ' ', 0x07);
  put(colour, 0, 0, 0xC4, 0x0A);  // green on black
  put(colour, 0, 1, 'A', 0x0A);
  put(colour, 0, 2, 0xDF, 0x0A);
  put(colour, 0, 3, 0xE0, 0x0A);
  put(colour, 0, 4, 0xBF, 0x0A);
  put(colour, 1, 0, 'A', 0x01);  // blue: no underline outside the monochrome adapter
  pc::VideoState mono = colour;
  mono.mode = 7;
  put(mono, 1, 0, 'A', 0x01);   // the monochrome underline: light grey, last scan line lit
  put(mono, 1, 1, 0xC4, 0x09);  // bright underline on a line-drawing glyph: all nine
  put(mono, 1, 2, ' ', 0x01);   // an underlined blank
  put(mono, 1, 3, 'A', 0x07);   // normal: no underline
  const pc::Rgb green{0x55, 0xFF, 0x55}, blue{0x00, 0x00, 0xAA}, grey{0xAA, 0xAA, 0xAA}, white{0xFF, 0xFF, 0xFF},
      black{0, 0, 0};
  struct Case {
    const char* label;
    const pc::VideoState* video;
    int row, col, y;
    pc::Rgb fg, bg;
    const char* pixels;
  };
  const Case cases[] = {
      {"line drawing, first scan line", &colour, 0, 0, 0, green, black, "#......##"},
      {"line drawing, whole scan line", &colour, 0, 0, 7, green, black, "#########"},
      {"line drawing, last scan line", &colour, 0, 0, 15, green, black, ".......##"},
      {"line drawing, unlit scan line", &colour, 0, 0, 14, green, black, "........."},
      {"a letter: no ninth column", &colour, 0, 1, 0, green, black, "#......#."},
      {"a letter, whole scan line", &colour, 0, 1, 7, green, black, "########."},
      {"a letter, last scan line", &colour, 0, 1, 15, green, black, ".......#."},
      {"DFh, the last line-drawing byte", &colour, 0, 2, 15, green, black, ".......##"},
      {"E0h, after them", &colour, 0, 3, 15, green, black, ".......#."},
      {"BFh, before them", &colour, 0, 4, 7, green, black, "########."},
      {"colour blue: no underline", &colour, 1, 0, 15, blue, black, ".......#."},
      {"monochrome underline, last scan line", &mono, 1, 0, 15, grey, black, "########."},
      {"monochrome underline, the line above", &mono, 1, 0, 14, grey, black, "........."},
      {"monochrome underline, first scan line", &mono, 1, 0, 0, grey, black, "#......#."},
      {"bright underline on line drawing", &mono, 1, 1, 15, white, black, "#########"},
      {"bright underline, the line above", &mono, 1, 1, 14, white, black, "........."},
      {"underlined blank", &mono, 1, 2, 15, grey, black, "########."},
      {"monochrome normal, last scan line", &mono, 1, 3, 15, grey, black, ".......#."},
  };
  // The pixels as drawn, and as the PNG file gives them back.
  std::string error;
  ASSERT_TRUE(pc::write_png(dir.path_of("colour.png"), colour, marked, error)) << error;
  ASSERT_TRUE(pc::write_png(dir.path_of("mono.png"), mono, marked, error)) << error;
  const Decoded colour_file = decode(dir.path_of("colour.png"));
  const Decoded mono_file = decode(dir.path_of("mono.png"));
  ASSERT_EQ(colour_file.pixels.size(), std::size_t{720 * 400});
  ASSERT_EQ(mono_file.pixels.size(), std::size_t{720 * 400});
  const std::vector<pc::Rgb> colour_drawn = pc::screen_pixels(colour, marked);
  const std::vector<pc::Rgb> mono_drawn = pc::screen_pixels(mono, marked);
  kt::each_case(cases, [&](const Case& c) {
    const bool is_mono = c.video == &mono;
    EXPECT_EQ(scan_line(is_mono ? mono_drawn : colour_drawn, c.row, c.col, c.y, c.fg, c.bg), c.pixels) << "drawn";
    EXPECT_EQ(scan_line(is_mono ? mono_file.pixels : colour_file.pixels, c.row, c.col, c.y, c.fg, c.bg), c.pixels)
        << "in the file";
  });
}

}  // namespace
