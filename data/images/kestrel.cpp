// KESTREL.SCR: a kestrel hovering over two lines of hills, under a yellow sun.
#include "data/images/internal.h"

#include <array>
#include <cmath>
#include <cstring>

namespace image {
namespace {

// Attributes: background in the high nibble, foreground in the low one (BIOS
// colours).
constexpr std::uint8_t sky = 0x11;        // blue on blue
constexpr std::uint8_t bird = 0x16;       // brown on blue
constexpr std::uint8_t sun = 0x1E;        // yellow on blue
constexpr std::uint8_t far_hill = 0x12;   // green on blue
constexpr std::uint8_t near_hill = 0x2A;  // light green on green

// The left half of a hovering kestrel, wings spread; the right half is its
// mirror image. B a full block, T an upper half block, L a lower half block.
constexpr std::array<const char *, 9> kestrel_left = {
    "                  LLLLL                 ", "              LLBBBBBBBBBLL           LL",
    "           LBBBTTT    TTTBBBBLL      LBB", "         LBTT             TTTBBBBLLBBBBB",
    "                             TTTBBBBBBBB", "                                  TBBBBB",
    "                                    BBBB", "                                   LBBBB",
    "                                 TTTTTTT",
};

std::uint8_t block_of(char c) {
  switch (c) {
    case 'B': return full_block;
    case 'T': return upper_half;
    case 'L': return lower_half;
    default: return 0;
  }
}

void draw_bird(int top) {
  for (int r = 0; r < static_cast<int>(kestrel_left.size()); ++r) {
    const char *half = kestrel_left[static_cast<std::size_t>(r)];
    const int width = static_cast<int>(std::strlen(half));
    for (int c = 0; c < width; ++c) {
      const std::uint8_t ch = block_of(half[c]);
      if (ch == 0) continue;
      put(top + r, c, ch, bird);
      put(top + r, cols - 1 - c, ch, bird);
    }
  }
}

void draw_sun() {
  text(1, 69, "\xDC\xDC\xDC", sun);
  text(2, 68, "\xDB\xDB\xDB\xDB\xDB", sun);
  text(3, 69, "\xDF\xDF\xDF", sun);
}

// Two rolling lines of hills: a far one of shaded cells, a near one of solid
// green.
void draw_hills() {
  for (int c = 0; c < cols; ++c) {
    const int far_top = 14 + static_cast<int>(std::lround(1.5 * std::sin(c / 7.0)));
    const int near_top = 17 + static_cast<int>(std::lround(1.2 * std::sin(c / 11.0 + 2.0)));
    for (int r = far_top; r < 19; ++r) put(r, c, shade, far_hill);
    for (int r = near_top; r < 19; ++r) put(r, c, ' ', near_hill);
  }
}

}  // namespace

void draw_kestrel() {
  fill(' ', sky);
  draw_sun();
  draw_hills();
  draw_bird(4);
  caption("KESTREL", "(Falco tinnunculus)",
          "A small falcon that hangs on the wind, wings quivering, head quite "
          "still,",
          "watching the grass below for the twitch of a vole.");
}

}  // namespace image
