// KALEIDO.SCR: a round window on black; inside it every cell is folded into one
// twelfth of the circle (six mirrored wedges, each mirrored again), so the
// pattern repeats as a kaleidoscope's does. A cell is about twice as tall as it
// is wide, hence the factor 2 on the rows.
#include "data/images/internal.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace image {
void draw_kaleidoscope() {
  fill(' ', 0x00);
  constexpr double pi = 3.14159265358979323846;
  constexpr double centre_row = 9.0, centre_col = 39.5, radius = 18.5;
  constexpr std::array<std::uint8_t, 6> colours = {0x0C, 0x0E, 0x0A, 0x0B, 0x09, 0x0D};
  constexpr std::array<std::uint8_t, 4> glass = {full_block, dark_shade, shade, light_shade};
  for (int r = 0; r < 19; ++r) {
    for (int c = 0; c < cols; ++c) {
      const double x = c - centre_col;
      const double y = (r - centre_row) * 2.0;
      const double dist = std::sqrt(x * x + y * y);
      if (dist > radius) continue;
      if (dist > radius - 1.6) {  // the rim of the tube
        put(r, c, full_block, 0x08);
        continue;
      }
      double angle = std::atan2(y, x);
      if (angle < 0) angle += 2 * pi;
      const double wedge = pi / 3.0;
      double a = std::fmod(angle, wedge);
      if (a > wedge / 2) a = wedge - a;  // the mirror inside each wedge
      const double u = dist * std::cos(a), v = dist * std::sin(a);
      const int band = static_cast<int>(std::lround(u / 3.0 + 1.5 * std::sin(v / 2.0)));
      const int piece = static_cast<int>(std::lround(v / 1.8 + u / 6.0));
      if ((band + piece) % 5 == 4) continue;  // clear gaps between the pieces of glass
      const std::uint8_t colour = colours[static_cast<std::size_t>((band + 6) % 6)];
      put(r, c, glass[static_cast<std::size_t>(piece % 4)], colour);
    }
  }
  put(9, 39, 0x0F, 0x0F);  // a bright spark in the middle
  put(9, 40, 0x0F, 0x0F);
  caption("KALEIDOSCOPE", "(Greek kalos + eidos + skopein)",
          "Three mirrors, a few chips of coloured glass, and every turn of the "
          "tube",
          "makes a pattern that no one has seen before and no one will see again.");
}

}  // namespace image
