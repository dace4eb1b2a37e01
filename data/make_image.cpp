// Writes KESTREL.SCR, the screen image that the sample data file's kestrel entry shows with
// ~RIF: 25 rows of 80 cells, each the CP437 character byte then the attribute byte.
//   usage: kestravo-mkimage OUTPUT
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

constexpr int rows = 25;
constexpr int cols = 80;

// Attributes: background in the high nibble, foreground in the low one (BIOS colours).
constexpr std::uint8_t sky = 0x11;         // blue on blue
constexpr std::uint8_t bird = 0x16;        // brown on blue
constexpr std::uint8_t sun = 0x1E;         // yellow on blue
constexpr std::uint8_t far_hill = 0x12;    // green on blue
constexpr std::uint8_t near_hill = 0x2A;   // light green on green
constexpr std::uint8_t panel = 0x70;       // black on light grey
constexpr std::uint8_t panel_head = 0x74;  // red on light grey

constexpr std::uint8_t full_block = 0xDB, upper_half = 0xDF, lower_half = 0xDC, shade = 0xB1;

std::array<std::uint8_t, rows * cols * 2> screen{};

void put(int row, int col, std::uint8_t ch, std::uint8_t attr) {
  if (row < 0 || row >= rows || col < 0 || col >= cols) return;
  screen[static_cast<std::size_t>((row * cols + col) * 2)] = ch;
  screen[static_cast<std::size_t>((row * cols + col) * 2 + 1)] = attr;
}

void text(int row, int col, const char* s, std::uint8_t attr) {
  for (int i = 0; s[i] != '\0'; ++i) put(row, col + i, static_cast<std::uint8_t>(s[i]), attr);
}

// The left half of a hovering kestrel, wings spread; the right half is its mirror image.
// B a full block, T an upper half block, L a lower half block.
constexpr std::array<const char*, 9> kestrel_left = {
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

void draw_kestrel(int top) {
  for (int r = 0; r < static_cast<int>(kestrel_left.size()); ++r) {
    const char* half = kestrel_left[static_cast<std::size_t>(r)];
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

// Two rolling lines of hills: a far one of shaded cells, a near one of solid green.
void draw_hills() {
  for (int c = 0; c < cols; ++c) {
    const int far_top = 14 + static_cast<int>(std::lround(1.5 * std::sin(c / 7.0)));
    const int near_top = 17 + static_cast<int>(std::lround(1.2 * std::sin(c / 11.0 + 2.0)));
    for (int r = far_top; r < 19; ++r) put(r, c, shade, far_hill);
    for (int r = near_top; r < 19; ++r) put(r, c, ' ', near_hill);
  }
}

void draw_panel() {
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
  text(20, 3, "KESTREL", panel_head);
  text(20, 12, "(Falco tinnunculus)", panel);
  text(21, 3, "A small falcon that hangs on the wind, wings quivering, head quite still,", panel);
  text(22, 3, "watching the grass below for the twitch of a vole.", panel);
  text(23, 61, "press any key \xFA\xFA\xFA", panel);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: kestravo-mkimage OUTPUT\n");
    return 2;
  }
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) put(r, c, ' ', sky);
  draw_sun();
  draw_hills();
  draw_kestrel(4);
  draw_panel();

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(screen.data(), 1, screen.size(), out) != screen.size() || std::fclose(out) != 0) {
    std::fprintf(stderr, "kestravo-mkimage: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
