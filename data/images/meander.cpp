// MEANDER.SCR: a river looping across its plain, seen from above, with an oxbow
// lake.
#include "data/images/internal.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace image {
void draw_meander() {
  constexpr std::uint8_t field = 0x20, grass = 0x2A, water = 0x1B, bank = 0x6E, tree = 0x20;
  constexpr std::uint8_t lake = 0x19;
  constexpr int land_rows = 19;
  fill(' ', field);

  // The river's course: a curve whose heading swings to and fro about "down the
  // screen" by up to 103 degrees, so that its bends turn back on themselves as
  // a real meander's do. A cell is twice as tall as it is wide, so sideways
  // steps count double.
  std::array<std::array<std::uint8_t, cols>, land_rows> wet{};  // 0 dry, 1 bank, 2 water
  double x = 0.0, y = -1.5;
  double min_x = 0.0, max_x = 0.0;
  struct Point {
    double x, y;
  };
  std::array<Point, 2000> course{};
  int points = 0;
  for (double s = 0.0; y < land_rows + 1.5 && points < static_cast<int>(course.size()); s += 0.05) {
    const double heading = 1.8 * std::sin(2.0 * 3.14159265358979 * s / 40.0);
    x += 0.05 * 2.0 * std::sin(heading);
    y += 0.05 * std::cos(heading) + 0.004;  // a slight drift downhill keeps it moving on
    course[static_cast<std::size_t>(points++)] = {x, y};
    if (x < min_x) min_x = x;
    if (x > max_x) max_x = x;
  }
  const double shift = 40.0 - (min_x + max_x) / 2.0;  // centre the course on the screen
  for (int k = 0; k < points; ++k) {
    const Point p = course[static_cast<std::size_t>(k)];
    for (int r = static_cast<int>(p.y) - 2; r <= static_cast<int>(p.y) + 2; ++r)
      for (int c = static_cast<int>(p.x + shift) - 4; c <= static_cast<int>(p.x + shift) + 4; ++c) {
        if (r < 0 || r >= land_rows || c < 0 || c >= cols) continue;
        const double dx = (c - (p.x + shift)) / 2.4, dy = (r - p.y) / 1.0;
        const double d = dx * dx + dy * dy;
        std::uint8_t &cell = wet[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
        if (d <= 1.0) cell = 2;
        else if (d <= 1.9 && cell == 0) cell = 1;
      }
  }

  // A bank is only a bank beside water that shows: where the course runs on
  // below the screen, its banks would otherwise leave sand on the last row.
  for (int r = 0; r < land_rows; ++r)
    for (int c = 0; c < cols; ++c) {
      std::uint8_t &cell = wet[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (cell != 1) continue;
      bool near_water = false;
      for (int rr = r - 1; rr <= r + 1; ++rr)
        for (int cc = c - 3; cc <= c + 3; ++cc)
          if (rr >= 0 && rr < land_rows && cc >= 0 && cc < cols &&
              wet[static_cast<std::size_t>(rr)][static_cast<std::size_t>(cc)] == 2)
            near_water = true;
      if (!near_water) cell = 0;
    }

  // Grass and trees on the dry land, placed by a fixed little generator.
  unsigned seed = 4;
  for (int i = 0; i < 150; ++i) {
    seed = seed * 1103515245u + 12345u;
    const int r = static_cast<int>((seed >> 16) % land_rows);
    seed = seed * 1103515245u + 12345u;
    const int c = static_cast<int>((seed >> 16) % cols);
    if (wet[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 0) continue;
    if (i % 5 == 0) put(r, c, 0x06, tree);  // a tree (a spade shape, in black)
    else put(r, c, i % 2 == 0 ? '"' : 0xFA, grass);
  }

  // The river itself, with sandy banks.
  for (int r = 0; r < land_rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const std::uint8_t w = wet[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
      if (w == 2) put(r, c, (c + 2 * r) % 5 == 0 ? 0xF7 : ' ', water);
      else if (w == 1) put(r, c, 0xB1, bank);
    }

  // An oxbow lake: a loop of an older course, cut off and left on the dry land.
  // It goes to the first of a few places where it touches no water.
  const int places[][2] = {{13, 12}, {13, 67}, {5, 12}, {5, 67}, {9, 8}, {9, 71}};
  for (const auto &place : places) {
    const int oy = place[0], ox = place[1];
    bool clear = true;
    for (int r = oy - 3; r <= oy + 3 && clear; ++r)
      for (int c = ox - 10; c <= ox + 10 && clear; ++c)
        if (r >= 0 && r < land_rows && c >= 0 && c < cols &&
            wet[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] != 0)
          clear = false;
    if (!clear) continue;
    for (int r = oy - 2; r <= oy + 2; ++r)
      for (int c = ox - 8; c <= ox + 8; ++c) {
        const double dy = (r - oy) / 2.4, dx = (c - ox) / 8.4;
        const double d = dx * dx + dy * dy;
        if (d <= 1.0 && d >= 0.40) put(r, c, 0xF7, lake);
      }
    break;
  }

  text(0, 1, " N ", 0x70);
  put(1, 2, 0x18, 0x2F);
  caption("MEANDER", "(a loop in the course of a river)",
          "A slow river swings from side to side across its plain; when the neck",
          "of a loop is cut through, the loop is left behind as an oxbow lake.");
}

}  // namespace image
