// PNG pictures of the emulated screen: pixels from the font and the colours, written by libpng.
#include "frontend/picture/png.h"

#include <png.h>

#include "platform/output_file.h"

namespace pc {
namespace {

// Paints the screen into a buffer of colours and encodes that as a PNG in memory. screen_pixels
// has draw_cell paint the cells, png_bytes flattens the pixels to RGB bytes and drives libpng
// through write_rows, and append_bytes collects what libpng produces. write_png hands the finished
// bytes to write_output, so nothing goes to the path when encoding fails.
constexpr std::uint8_t line_drawing_first = 0xC0;
constexpr std::uint8_t line_drawing_last = 0xDF;

void draw_cell(std::vector<Rgb>& pixels, int row, int col, std::uint8_t ch, const CellLook& look, const Font& font) {
  const Rgb fg = cga_palette[look.fg & 15];
  const Rgb bg = cga_palette[look.bg & 7];
  const std::uint8_t* glyph =
      font.glyphs.data() + static_cast<std::size_t>(font.of_byte[ch]) * static_cast<std::size_t>(font.height);
  const bool ninth_repeats = ch >= line_drawing_first && ch <= line_drawing_last;
  // Stops at 16 scan lines even for a taller font, whose extra lines would run into the cells
  // below.
  for (int y = 0; y < font.height && y < 16; ++y) {
    std::uint8_t bits = glyph[y];
    if (look.underline && y == 15) bits = 0xFF;
    for (int x = 0; x < picture_cell_width; ++x) {
      // Bit 7 is the leftmost pixel: x = 0 tests bit 7, x = 7 tests bit 0, and x = 8 tests bit 0
      // again, for line drawing only.
      const bool on = x < 8 ? ((bits >> (7 - x)) & 1) != 0 : ninth_repeats && (bits & 1) != 0;
      // Row 1, column 2, y 3, x 4 lands at (16 + 3) * 720 + 18 + 4 = 13702.
      const std::size_t at = static_cast<std::size_t>((row * 16 + y) * picture_width + col * picture_cell_width + x);
      pixels[at] = on ? fg : bg;
    }
  }
}

}  // namespace

std::vector<Rgb> screen_pixels(const VideoState& video, const Font& font) {
  std::vector<Rgb> pixels(static_cast<std::size_t>(picture_width * picture_height));
  for (int row = 0; row < screen_rows; ++row)
    for (int col = 0; col < screen_cols; ++col)
      draw_cell(pixels, row, col, video.ch(row, col), cell_look(video.attr(row, col), video.mode), font);
  return pixels;
}

namespace {

void append_bytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// Given no flush function, libpng would fall back on its own, which takes the io pointer for a
// FILE.
void flush_nothing(png_structp) {}

// libpng's errors come back to the setjmp, so this function holds nothing that needs
// destroying: the rows and the bytes are the caller's.
bool write_rows(png_structp png, png_infop info, std::string& out, std::vector<png_bytep>& rows) {
  // Must come before the first libpng call here that can fail. After an error, out may already
  // hold part of a PNG.
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  png_set_write_fn(png, &out, append_bytes, flush_nothing);
  png_set_IHDR(png, info, picture_width, picture_height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool png_bytes(const VideoState& video, const Font& font, std::string& out) {
  const std::vector<Rgb> pixels = screen_pixels(video, font);
  std::vector<png_byte> bytes;
  bytes.reserve(pixels.size() * 3);
  for (const Rgb& c : pixels) bytes.insert(bytes.end(), {c.r, c.g, c.b});
  std::vector<png_bytep> rows;
  // These pointers go into bytes, which must not grow from here on; row 1 starts at byte 720 * 3 =
  // 2160.
  for (int y = 0; y < picture_height; ++y)
    rows.push_back(bytes.data() + static_cast<std::size_t>(y) * picture_width * 3);
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const bool written = info != nullptr && write_rows(png, info, out, rows);
  png_destroy_write_struct(&png, info != nullptr ? &info : nullptr);
  return written;
}

bool write_png(const std::string& path, const VideoState& video, const Font& font, std::string& error) {
  std::string bytes;
  if (!png_bytes(video, font, bytes)) {
    error = "cannot make the picture for " + path;
    return false;
  }
  return write_output(path, bytes, error);
}

}  // namespace pc
