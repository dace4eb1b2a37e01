// VIGNETTE.SCR: a small picture of a cottage whose edges fade into the page.
#include "data/images/internal.h"

#include <cmath>
#include <cstdint>

namespace image {
namespace {

// The scene inside the oval, cell by cell: returns the cell and, through base,
// its main colour (used where the edge of the picture fades into the page).
std::uint16_t vignette_scene(int r, int c, std::uint8_t &base) {
  constexpr std::uint8_t sky = 0x1B, hill = 0x2A, wall = 0x6F, roof = 0x4C, door = 0x60;
  constexpr std::uint8_t sun_on_sky = 0x1E, leaves = 0x2A, trunk = 0x66;
  const int hill_top = 10 + static_cast<int>(std::lround(1.4 * std::sin((c - 10) / 9.0)));
  std::uint8_t ch = ' ', attr = sky;
  base = 0x01;
  if (r >= hill_top) {
    ch = 0xB0;
    attr = hill;
    base = 0x02;
  }
  if (r >= 4 && r <= 5 && c >= 47 && c <= 50) {  // the sun
    ch = 0xDB;
    attr = sun_on_sky;
  }
  if (r >= 8 && r <= 9 && c >= 32 && c <= 46) {  // the roof, stepped in
    const int inset = 9 - r;
    if (c >= 32 + inset * 2 && c <= 46 - inset * 2) {
      ch = r == 8 ? 0xDC : 0xDB;
      attr = roof;
    }
  }
  if (r >= 10 && r <= 12 && c >= 33 && c <= 45) {  // the walls, a door and two windows
    ch = ' ';
    attr = wall;
    if ((c == 35 || c == 43) && r == 11) {
      ch = 0xFE;
      attr = 0x61;
    }
    if (c == 39 && r >= 11) {
      ch = 0xDB;
      attr = door;
    }
  }
  if (r >= 6 && r <= 9 && c >= 23 && c <= 29) {  // the tree's crown
    const double dy = (r - 7.5) / 2.0, dx = (c - 26) / 3.6;
    if (dx * dx + dy * dy <= 1.0) {
      ch = 0xB2;
      attr = leaves;
    }
  }
  if (c == 26 && r >= 10 && r <= 12) {  // its trunk
    ch = 0xDB;
    attr = trunk;
  }
  return static_cast<std::uint16_t>(ch | (attr << 8));
}

}  // namespace

void draw_vignette() {
  constexpr std::uint8_t page = 0x70, ink = 0x70, rule = 0x78;
  fill(' ', page);
  constexpr double cy = 8.5, cx = 39.5, ry = 8.0, rx = 27.0;
  for (int r = 0; r < 18; ++r)
    for (int c = 0; c < cols; ++c) {
      const double dy = (r - cy) / ry, dx = (c - cx) / rx;
      const double d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0) continue;
      std::uint8_t base = 0;
      const std::uint16_t cell = vignette_scene(r, c, base);
      if (d < 0.70) {
        put(r, c, static_cast<std::uint8_t>(cell & 0xFF), static_cast<std::uint8_t>(cell >> 8));
      } else {
        // The fade: ever lighter shading of the scene's main colour over the
        // grey page.
        const std::uint8_t ch = d < 0.80 ? 0xB2 : d < 0.90 ? 0xB1 : 0xB0;
        put(r, c, ch, static_cast<std::uint8_t>((page & 0xF0) | base));
      }
    }
  // The page around it: a caption under the picture, set off by two short
  // rules.
  for (int c = 26; c < 54; ++c) put(19, c, 0xC4, rule);
  text(20, 17, "Fig. 1. A vignette: the picture has no frame, but", ink);
  text(21, 17, "fades gently into the paper at its edges.", ink);
  for (int c = 26; c < 54; ++c) put(22, c, 0xC4, rule);
  text(23, 61, "press any key \xFA\xFA\xFA", ink);
}

}  // namespace image
