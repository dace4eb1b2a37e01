// ORRERY.SCR: a clockwork solar system on its brass stand, against the night
// sky.
#include "data/images/internal.h"

#include <cmath>
#include <cstdint>

namespace image {
void draw_orrery() {
  constexpr std::uint8_t night = 0x00, star_dim = 0x08, star = 0x0F, orbit = 0x03;
  constexpr std::uint8_t sun_face = 0x0E, brass = 0x06;
  fill(' ', night);

  // A scatter of stars, placed by a fixed little generator so the image is
  // always the same.
  unsigned seed = 1713;
  for (int i = 0; i < 70; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int r = static_cast<int>((seed >> 16) % 19);
    seed = seed * 1103515245u + 12345u;
    const int c = static_cast<int>((seed >> 16) % cols);
    put(r, c, i % 7 == 0 ? '*' : 0xFA, i % 7 == 0 ? star : star_dim);
  }

  constexpr int cy = 8, cx = 39;  // the sun's cell
  // The stand: a brass pillar under the sun and a foot on rows 16-18.
  for (int r = cy + 2; r <= 16; ++r) put(r, cx, 0xBA, brass);
  text(17, cx - 6, "\xDC\xDC\xDC\xDC\xDC\xDC\xDB\xDC\xDC\xDC\xDC\xDC\xDC", brass);
  text(18, cx - 9,
       "\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF"
       "\xDF\xDF",
       brass);

  // Six orbits seen a little from above: flat ellipses of dots, with a planet
  // on each.
  struct Planet {
    double ry;         // half height of the orbit in rows; the width is 4.2 times that
    double angle;      // where the planet stands on it, in radians
    const char *body;  // its cells, left to right
    std::uint8_t attr;
  };
  const Planet planets[] = {
      {1.6, 0.6, "\x07", 0x07},          // Mercury, a grey speck
      {2.9, 2.4, "\x07", 0x0E},          // Venus, pale yellow
      {4.2, 4.0, "\x07\xF9", 0x09},      // Earth and its moon
      {5.5, 5.6, "\x07", 0x0C},          // Mars, red
      {7.0, 1.2, "\xDE\xDB\xDD", 0x0C},  // Jupiter, large and reddish
      {8.4, 3.5, "(\xDB)", 0x0E},        // Saturn in its ring
  };
  for (const Planet &p : planets) {
    const double rx = p.ry * 4.2;
    for (int k = 0; k < 720; ++k) {
      const double t = k * 3.14159265358979 / 360.0;
      const int r = cy + static_cast<int>(std::lround(p.ry * std::sin(t)));
      const int c = cx + static_cast<int>(std::lround(rx * std::cos(t)));
      if (r < 0 || r > 18 || c < 0 || c >= cols) continue;
      if (c == cx && r > cy) continue;  // the pillar stands in front
      if (c % 2 != 0) continue;         // a dotted line
      put(r, c, 0xFA, orbit);
    }
  }
  // The sun: a small bright disc on top of the pillar.
  text(cy - 1, cx - 2, "\xDC\xDB\xDB\xDB\xDC", sun_face);
  text(cy, cx - 3, "\xDB\xDB\xDB\xDB\xDB\xDB\xDB", sun_face);
  text(cy + 1, cx - 2, "\xDF\xDB\xDB\xDB\xDF", sun_face);
  // The planets, with a thin brass arm from each down to the pillar's level.
  for (const Planet &p : planets) {
    const double rx = p.ry * 4.2;
    const int r = cy + static_cast<int>(std::lround(p.ry * std::sin(p.angle)));
    const int c = cx + static_cast<int>(std::lround(rx * std::cos(p.angle)));
    text(r, c, p.body, p.attr);
  }

  caption("ORRERY", "(a clockwork model of the solar system)",
          "Turn the handle and every planet goes round the sun at its own pace:",
          "Mercury in a blur, Saturn so slowly that it hardly seems to move.");
}

}  // namespace image
