// The screen an image is drawn on, and the panel most images share.
#include "data/images/internal.h"

#include <cstring>

namespace image {
namespace {

// One buffer serves every drawing, so cells that a drawing does not cover still show the one
// before.
std::array<std::uint8_t, rows * cols * 2> screen{};

}  // namespace

const std::array<std::uint8_t, rows * cols * 2> &cells() { return screen; }

// Row 2, column 5 is cell 165, bytes 330 and 331. The bounds check also stops long text from
// wrapping onto the next row.
void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return;
  screen[static_cast<std::size_t>((row * cols + col) * 2)] = ch;
  screen[static_cast<std::size_t>((row * cols + col) * 2 + 1)] = attr;
}

void text(int row, int col, const char *s, std::uint8_t attr) {
  for (int i = 0; s[i] != '\0'; ++i) put(row, col + i, static_cast<std::uint8_t>(s[i]), attr);
}

void fill(std::uint8_t ch, std::uint8_t attr) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) put(r, c, ch, attr);
}

// Overwrites rows 19 to 24 (from 0), whatever was drawn there. Text is written after the frame and
// starts at column 3, so a line of more than 76 characters would replace the right border.
void caption(const char *name, const char *gloss, const char *line1, const char *line2) {
  constexpr std::uint8_t panel = 0x70;       // black on light grey
  constexpr std::uint8_t panel_head = 0x74;  // red on light grey
  for (int r = 19; r < rows; ++r)
    for (int c = 0; c < cols; ++c) put(r, c, ' ', panel);
  put(19, 0, 0xDA, panel);
  put(19, cols - 1, 0xBF, panel);
  put(rows - 1, 0, 0xC0, panel);
  put(rows - 1, cols - 1, 0xD9, panel);
  for (int c = 1; c < cols - 1; ++c) {
    put(19, c, 0xC4, panel);
    put(rows - 1, c, 0xC4, panel);
  }
  for (int r = 20; r < rows - 1; ++r) {
    put(r, 0, 0xB3, panel);
    put(r, cols - 1, 0xB3, panel);
  }
  text(20, 3, name, panel_head);
  // Two blanks separate name and gloss: a 7-letter name puts the gloss at column 12.
  text(20, 3 + static_cast<int>(std::strlen(name)) + 2, gloss, panel);
  text(21, 3, line1, panel);
  text(22, 3, line2, panel);
  text(23, 61, "press any key \xFA\xFA\xFA", panel);
}

}  // namespace image
