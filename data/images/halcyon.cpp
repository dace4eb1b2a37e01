// HALCYON.SCR: a pale winter sky, a low sun, a glassy sea with a few long
// swells, and a kingfisher on a mooring post. The bird is drawn from a small
// picture: letters choose the colours.
#include "data/images/internal.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace image {
namespace {

constexpr std::array<const char *, 7> kingfisher = {
    "     bbbb      ", "    bBBBbb     ", "kkkkbwbbbbb    ", "     oobbbbbb  ",
    "     ooobbbbbbb", "      ooobb  bb", "       y y     ",
};

std::uint8_t kingfisher_attr(char c) {
  switch (c) {
    case 'b': return 0x3B;  // light cyan on cyan: the blue back
    case 'B': return 0x39;  // light blue: the crown
    case 'w': return 0x3F;  // white cheek
    case 'k': return 0x30;  // black bill
    case 'o': return 0x3C;  // light red: the orange breast
    case 'y': return 0x36;  // brown feet
    default: return 0;
  }
}

}  // namespace

void draw_halcyon() {
  constexpr std::uint8_t sky = 0x33, sea = 0x11, swell = 0x19, sun = 0x3E, post = 0x66;
  constexpr int horizon = 11;
  for (int r = 0; r < horizon; ++r)
    for (int c = 0; c < cols; ++c) put(r, c, ' ', sky);
  for (int r = horizon; r < 19; ++r)
    for (int c = 0; c < cols; ++c) put(r, c, ' ', sea);
  // the low sun and its path on the water
  text(horizon - 3, 12, "\xDC\xDC\xDC", sun);
  text(horizon - 2, 11, "\xDB\xDB\xDB\xDB\xDB", sun);
  text(horizon - 1, 11, "\xDB\xDB\xDB\xDB\xDB", sun);
  for (int r = horizon; r < 19; ++r) {
    const int half = 1 + (r - horizon) / 3;
    for (int c = 13 - half; c <= 13 + half; ++c)
      if ((c + r) % 2 == 0) put(r, c, 0xC4, 0x1E);  // glints in yellow
  }
  // long, low swells: the sea is calm, so only a few
  for (int r = horizon + 1; r < 19; r += 2)
    for (int c = 0; c < cols; ++c)
      if (std::sin(c / 6.0 + r * 1.7) > 0.93) put(r, c, '~', swell);
  // the post, and the bird on top of it
  constexpr int post_col = 55, bird_row = 4;
  for (int r = bird_row + 7; r < 19; ++r) text(r, post_col, "  ", post);
  text(bird_row + 7, post_col - 1, "\xDC\xDC\xDC\xDC", 0x36);
  for (int r = 0; r < static_cast<int>(kingfisher.size()); ++r) {
    const char *line = kingfisher[static_cast<std::size_t>(r)];
    for (int c = 0; line[c] != '\0'; ++c) {
      const std::uint8_t attr = kingfisher_attr(line[c]);
      if (attr == 0) continue;
      put(bird_row + r, post_col - 5 + c, line[c] == 'y' ? upper_half : full_block, attr);
    }
  }
  put(bird_row + 2, post_col - 5 + 6, 0xFE,
      0x30);  // the eye, behind the white cheek
  caption("HALCYON", "(the kingfisher, Alcedo atthis)",
          "Sailors' lore said the gods kept the winter sea calm while the halcyon "
          "sat",
          "on her floating nest: seven days before the shortest day, seven after.");
}

}  // namespace image
