// The renderer against a real terminal emulator: what libvterm shows after the renderer's
// bytes is the emulated screen, cell for cell, and nothing else changes in the terminal.
#include <cstdio>
#include <random>

#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

// The tests fill a pc::VideoState, turn it into bytes with Renderer::frame, feed those to a
// VtScreen and let shows() compare the two under the same caps and options. A renderer and its
// VtScreen belong together for a whole test: after the first frame only differences are sent, so
// each frame's bytes have to be fed, in order, or the emulator falls behind what the renderer
// believes is on it. The RenderOn tests run once for each entry of this table; the plain tests
// after them fix one terminal and pin down colours, the corner cell, the 24-row view, the cursor
// and the byte count.
const TermKind kinds[] = {
    {"xterm-256color (16 colours)", "xterm-256color", false, true},
    {"xterm (8 colours, bold for intensity)", "xterm", false, true},
    {"direct colour (CGA palette)", "xterm-256color", true, true},
    {"Linux console", "linux", false, true},
    {"tmux", "tmux-256color", false, true},
    {"screen, ASCII locale", "screen", false, false},
    {"vt100 (no colours)", "vt100", false, false, true},
    {"vt220 (no colours)", "vt220", false, true, true},
    {"xterm-mono", "xterm-mono", false, true, true},
    {"xterm-direct (the entry's direct colour)", "xterm-direct", true, true},
    {"NO_COLOR on xterm-256color", "xterm-256color", false, true, true},
};

class RenderOn : public ::testing::TestWithParam<TermKind> {
 protected:
  pc::TermCaps caps = caps_of(GetParam().term);
  // The order here is utf8, then direct_colour, while the rows of kinds give direct colour first.
  // Both are bool, so a swap would compile without a word.
  pc::RenderOptions options{GetParam().utf8, GetParam().direct_colour, GetParam().monochrome};
};

// All 256 characters, each on several attributes; together every attribute byte.
pc::VideoState all_characters() {
  pc::VideoState v;
  // Both values wrap at 256. Cell i = 256k + c holds character c with attribute 7c + k, so each
  // character meets seven or eight neighbouring attributes: cell 300 is character 44 with 2101 mod
  // 256 = 0x35. As 7 is odd, the first 256 cells alone already run through every attribute.
  for (int i = 0; i < 2000; ++i)
    put(v, i / 80, i % 80, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i * 7 + i / 256));
  v.cursor_row = 24;
  v.cursor_col = 79;
  return v;
}

TEST_P(RenderOn, AllCharactersOnEveryAttribute) {
  pc::Renderer renderer(caps, options);
  VtScreen vt(25, 80);
  const pc::VideoState v = all_characters();
  const std::string bytes = renderer.frame(v);
  vt.feed(bytes);
  EXPECT_TRUE(shows(vt, v, caps, options));
  EXPECT_EQ(vt.scrolled_lines, 0) << "writing the bottom-right cell scrolled the terminal";
  EXPECT_TRUE(vt.other_props.empty());
  EXPECT_EQ(vt.bells, 0);
  EXPECT_EQ(vt.cursor_row(), 24);
  EXPECT_EQ(vt.cursor_col(), 79);
  pc::VideoState changed = v;  // the check itself notices one cell that differs
  put(changed, 10, 10, static_cast<std::uint8_t>(changed.ch(10, 10) + 1), changed.attr(10, 10));
  EXPECT_FALSE(shows(vt, changed, caps, options));
  // Now two cells are expected to be 'x' but only one is written to the emulator: the address
  // 11;11 counts from 1 and so means cell (10, 10). Cell (10, 11) still shows its old '+', and
  // shows() has to refuse the screen.
  changed = v;
  put(changed, 10, 10, 'x', 0x35);
  put(changed, 10, 11, 'x', 0x35);
  vt.feed(std::string("\x1b[11;11Hx"));
  EXPECT_FALSE(shows(vt, changed, caps, options));
  if (!options.utf8) {
    // The cast matters where char is signed: a byte such as 0xE2 would be negative there and pass
    // as less than 0x80.
    for (const char b : bytes) EXPECT_LT(static_cast<unsigned char>(b), 0x80) << "a non-ASCII byte in an ASCII locale";
  }
}

// Frame after frame of random changes: only the differences are sent, and the terminal keeps up.
TEST_P(RenderOn, FollowsChangesFrameByFrame) {
  pc::Renderer renderer(caps, options);
  VtScreen vt(25, 80);
  pc::VideoState v = all_characters();
  vt.feed(renderer.frame(v));
  // The seed is fixed, so a step that fails comes again in the next run of the same build.
  std::mt19937 random(7);
  for (int step = 0; step < 40; ++step) {
    // From 0 to 59 runs a step, so a step with no changed cell but a moved cursor can occur as
    // well.
    const int changes = static_cast<int>(random() % 60);
    for (int i = 0; i < changes; ++i) {
      const int row = static_cast<int>(random() % 25);
      const int col = static_cast<int>(random() % 80);
      const int run = static_cast<int>(random() % 12);
      // A run is 1 to 12 cells and is cut at the right edge: from column 75 at most five are
      // written. About seven cells in eight get 0x1E, so stretches of one attribute are broken
      // here and there by another, and the renderer has to switch back and forth.
      for (int k = 0; k <= run && col + k < 80; ++k)
        put(v, row, col + k, static_cast<std::uint8_t>(random()),
            static_cast<std::uint8_t>(random() % 8 == 0 ? random() : 0x1E));
    }
    v.cursor_row = static_cast<std::uint8_t>(random() % 25);
    v.cursor_col = static_cast<std::uint8_t>(random() % 80);
    vt.feed(renderer.frame(v));
    ASSERT_TRUE(shows(vt, v, caps, options)) << "after step " << step;
    ASSERT_EQ(vt.cursor_row(), v.cursor_row);
    ASSERT_EQ(vt.cursor_col(), v.cursor_col);
  }
  EXPECT_EQ(vt.scrolled_lines, 0);
  // v is the state that was just sent, so this second frame has no cell to draw.
  EXPECT_TRUE(renderer.frame(v).size() < 16) << "an unchanged screen sends at most the cursor";
}

// Boxes drawn as the screen manager draws its pop-ups, opened one inside the other and closed
// again (each gives back the cells beneath it).
void box(pc::VideoState& v, int top, int left, int bottom, int right, std::uint8_t attr, bool dbl) {
  // Code page 437 line characters, double or single. The tests below run in order and the last
  // match wins: a corner is first given h, then vert, and only then its own character, so the
  // corner tests must stay last. Inner cells become blanks, which wipes what was there; a caller
  // who wants it back has to keep a copy.
  const std::uint8_t h = dbl ? 0xCD : 0xC4, vert = dbl ? 0xBA : 0xB3;
  for (int r = top; r <= bottom; ++r) {
    for (int c = left; c <= right; ++c) {
      std::uint8_t ch = ' ';
      if (r == top || r == bottom) ch = h;
      if (c == left || c == right) ch = vert;
      if (r == top && c == left) ch = dbl ? 0xC9 : 0xDA;
      if (r == top && c == right) ch = dbl ? 0xBB : 0xBF;
      if (r == bottom && c == left) ch = dbl ? 0xC8 : 0xC0;
      if (r == bottom && c == right) ch = dbl ? 0xBC : 0xD9;
      put(v, r, c, ch, attr);
    }
  }
}

TEST_P(RenderOn, NestedPopUpsOpenAndClose) {
  pc::Renderer renderer(caps, options);
  VtScreen vt(25, 80);
  pc::VideoState v;
  fill(v, ' ', 0x07);
  box(v, 0, 0, 3, 79, 0x70, true);
  text(v, 1, 2, "  K E S T R A V O  v1.1", 0x70);
  // Whole screens, the one without pop-ups at the bottom; closing a box means showing the copy
  // beneath it.
  std::vector<pc::VideoState> stack{v};
  const struct {
    int t, l, b, r;
    std::uint8_t attr;
    bool dbl;
  } boxes[] = {{4, 0, 24, 79, 0x06, true},
               {7, 10, 18, 60, 0x1F, false},
               {9, 30, 22, 79, 0x4E, true},
               {11, 35, 13, 50, 0xF0, false}};
  for (const auto& b : boxes) {
    box(v, b.t, b.l, b.b, b.r, b.attr, b.dbl);
    text(v, b.t + 1, b.l + 2, "Inside \x01 \x03 \xDB\xB0\xB1\xB2", b.attr);
    stack.push_back(v);
    vt.feed(renderer.frame(v));
    ASSERT_TRUE(shows(vt, v, caps, options));
  }
  // The top copy is the screen already showing, so it is dropped before the first pass. The four
  // passes then show three boxes, two, one and none, and the test for empty comes before each
  // back().
  for (stack.pop_back(); !stack.empty(); stack.pop_back()) {
    v = stack.back();
    vt.feed(renderer.frame(v));
    ASSERT_TRUE(shows(vt, v, caps, options));
  }
  EXPECT_EQ(vt.scrolled_lines, 0);
}

// Whatever bytes a data or image file puts in the cells, none reaches the terminal as a control.
TEST_P(RenderOn, ControlBytesInCellsChangeNoTerminalState) {
  pc::Renderer renderer(caps, options);
  VtScreen vt(25, 80);
  pc::VideoState v;
  const std::uint8_t nasty[] = {0x1B, 0x07, 0x08, 0x0A, 0x0D, 0x9B, 0x9D, 0x90,
                                0x0E, 0x0F, 0x00, 0x7F, 0x84, 0x85, 0x8D, 0x18};
  // 80 is a multiple of 16, so a column holds the same byte in every row, the last column and the
  // bottom-right cell included.
  for (int i = 0; i < 2000; ++i) put(v, i / 80, i % 80, nasty[i % 16], 0x07);
  // Whole sequences in consecutive cells, which would act if the bytes went out as they are. The
  // literal is split before "c" because a hex escape takes every hex digit that follows: "\x1bc"
  // would be read as one number.
  text(v, 3, 0,
       "\x1b]0;owned\x07\x1b[?1049h\x1b[?25l\x1b[2J\x1b"
       "c",
       0x07);
  v.cursor_row = 12;
  v.cursor_col = 40;
  v.cursor_start = 6;
  vt.feed(renderer.frame(v));
  EXPECT_TRUE(shows(vt, v, caps, options));
  EXPECT_TRUE(vt.other_props.empty()) << "title, alternate screen or another mode was set";
  EXPECT_EQ(vt.bells, 0);
  EXPECT_EQ(vt.scrolled_lines, 0);
  EXPECT_TRUE(vt.cursor_visible);
  EXPECT_EQ(vt.cursor_row(), 12);
  EXPECT_EQ(vt.cursor_col(), 40);
}

// GoogleTest wants unique names of letters, digits and underscores. xterm-256color is in the table
// three times and gets its suffixes for that: xterm_256color, xterm_256color_direct and
// xterm_256color_no_colour.
INSTANTIATE_TEST_SUITE_P(Terminals, RenderOn, ::testing::ValuesIn(kinds), [](const auto& info) {
  std::string name = std::string(info.param.term) + (info.param.direct_colour ? "_direct" : "") +
      (info.param.utf8 ? "" : "_ascii") +
      (info.param.monochrome && info.param.term[0] == 'x' && std::string(info.param.term) != "xterm-mono" ? "_no_colour"
                                                                                                          : "");
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

// Known colours, written out: BIOS colour 1 is blue (ANSI 4), 4 is red (ANSI 1), 6 is brown.
TEST(RenderColours, BiosColoursAsTerminalColours) {
  // BIOS and ANSI numbers differ by exchanging bits 0 and 2, and the bright bit adds 8. So 0x39
  // has background 3 (011), which is ANSI 6 (110), and foreground 9 = 8 + 1, which is 8 + 4 = 12.
  // The RGB values are compared only when direct colour is on; brown is the odd one there, with
  // its green at 0x55.
  const struct {
    std::uint8_t attr;
    int fg16, bg16;
    pc::Rgb fg_rgb, bg_rgb;
  } cases[] = {
      {0x1E, 11, 4, {0xFF, 0xFF, 0x55}, {0x00, 0x00, 0xAA}},  // yellow on blue
      {0x4F, 15, 1, {0xFF, 0xFF, 0xFF}, {0xAA, 0x00, 0x00}},  // white on red
      {0x06, 3, 0, {0xAA, 0x55, 0x00}, {0x00, 0x00, 0x00}},   // brown on black
      {0x70, 0, 7, {0x00, 0x00, 0x00}, {0xAA, 0xAA, 0xAA}},   // black on light grey
      {0x39, 12, 6, {0x55, 0x55, 0xFF}, {0x00, 0xAA, 0xAA}},  // light blue on cyan
  };
  kt::each_case(cases, [&](const auto& c) {
    for (const bool direct : {false, true}) {
      pc::Renderer renderer(caps_of("xterm-256color"), pc::RenderOptions{true, direct});
      VtScreen vt(25, 80);
      pc::VideoState v;
      put(v, 0, 0, 'X', c.attr);
      vt.feed(renderer.frame(v));
      const VtCell got = vt.cell(0, 0);
      EXPECT_TRUE(same_colour(got.fg, c.fg16, direct ? &c.fg_rgb : nullptr)) << std::hex << int(c.attr);
      EXPECT_TRUE(same_colour(got.bg, c.bg16, direct ? &c.bg_rgb : nullptr)) << std::hex << int(c.attr);
    }
  });
}

// The bottom-right cell of an 80 x 25 terminal, with each way the terminal offers to write it.
TEST(RenderCorner, BottomRightCellNeverScrolls) {
  struct Case {
    const char* label;
    bool keep_rmam, keep_xenl, keep_insert;
  };
  // Each case takes away one more way than the case before, until only the insertion is left.
  const Case cases[] = {{"margins switched off", true, true, true},
                        {"delayed wrap", false, true, true},
                        {"insert trick", false, false, true}};
  kt::each_case(cases, [&](const Case& c) {
    pc::TermCaps caps = caps_of("xterm-256color");
    if (!c.keep_rmam) caps.rmam.clear(), caps.smam.clear();
    if (!c.keep_xenl) caps.xenl = false;
    // Set by hand, so that the case does not depend on the terminfo entry having this capability.
    if (c.keep_insert) caps.ich1 = "\x1b[@";
    pc::Renderer renderer(caps, {});
    VtScreen vt(25, 80);
    pc::VideoState v;
    fill(v, '#', 0x1F);
    put(v, 24, 79, '@', 0x4E);
    vt.feed(renderer.frame(v));
    EXPECT_EQ(vt.scrolled_lines, 0) << c.label;
    EXPECT_TRUE(shows(vt, v, caps, {})) << c.label;
    // The first frame draws everything; this one has to reach the corner while its neighbours stay
    // as they are. The insert trick passes through column 78, so the comparison also shows that
    // the '#' there survived.
    put(v, 24, 79, '%', 0x2A);  // the corner alone changes
    vt.feed(renderer.frame(v));
    EXPECT_EQ(vt.scrolled_lines, 0) << c.label;
    EXPECT_TRUE(shows(vt, v, caps, {})) << c.label;
  });
}

// 80 x 24: rows 1-24 show, unless the cursor is on row 25; then rows 2-25.
TEST(RenderView, TwentyFourRowsFollowTheCursor) {
  const struct {
    int cursor_row, rows, top;
  } cases[] = {{0, 24, 0}, {5, 24, 0}, {23, 24, 0}, {24, 24, 1}, {24, 25, 0}, {24, 50, 0}, {24, 20, 5}};
  // The expected top is max(0, cursor_row - rows + 1): row 24 on 20 rows gives 5, on 50 rows 0.
  kt::each_case(cases, [](const auto& c) {
    EXPECT_EQ(pc::view_top_for(c.cursor_row, c.rows), c.top) << c.cursor_row << " " << c.rows;
  });

  const pc::TermCaps caps = caps_of("xterm-256color");
  pc::Renderer renderer(caps, {});
  renderer.resize(24, 80);
  VtScreen vt(24, 80);
  pc::VideoState v;
  for (int r = 0; r < 25; ++r) text(v, r, 0, "row " + std::to_string(r + 1), static_cast<std::uint8_t>(0x10 + r % 7));
  v.cursor_row = 24;  // a prompt on row 25
  vt.feed(renderer.frame(v));
  EXPECT_TRUE(shows(vt, v, caps, {}, 24, 1));
  EXPECT_EQ(vt.cursor_row(), 23);
  // No cell of v changes here, yet the top row goes from 1 to 0 and each line moves down by one on
  // the terminal. The renderer must therefore compare with what the terminal shows, not only with
  // the previous VideoState.
  v.cursor_row = 5;  // the program's end: the cursor on row 6, the title window in view
  vt.feed(renderer.frame(v));
  EXPECT_TRUE(shows(vt, v, caps, {}, 24, 0));
  EXPECT_EQ(vt.cursor_row(), 5);
  EXPECT_EQ(vt.scrolled_lines, 0);
}

TEST(RenderCursor, HiddenShownAndShaped) {
  pc::TermCaps caps = caps_of("xterm-256color");
  // Both strings are set here whatever the entry holds, since the shape checks below need them.
  caps.ss = "\x1b[%p1%d q";  // DECSCUSR, as terminals that describe it give it
  caps.se = "\x1b[2 q";
  pc::Renderer renderer(caps, {});
  VtScreen vt(25, 80);
  pc::VideoState v;
  v.cursor_start = 0x20;  // bit 5: hidden
  vt.feed(renderer.frame(v));
  EXPECT_FALSE(vt.cursor_visible);
  v.cursor_start = 6, v.cursor_end = 7;  // the colour adapter's underline
  vt.feed(renderer.frame(v));
  EXPECT_TRUE(vt.cursor_visible);
  EXPECT_EQ(vt.cursor_shape, VTERM_PROP_CURSORSHAPE_UNDERLINE);
  v.cursor_start = 0, v.cursor_end = 7;  // block
  vt.feed(renderer.frame(v));
  EXPECT_EQ(vt.cursor_shape, VTERM_PROP_CURSORSHAPE_BLOCK);
  v.cursor_start = 4;  // half: the nearest a terminal has is the block
  vt.feed(renderer.frame(v));
  EXPECT_EQ(vt.cursor_shape, VTERM_PROP_CURSORSHAPE_BLOCK);
  v.cursor_start = 0x26;
  vt.feed(renderer.frame(v) + renderer.restore_bytes());
  EXPECT_TRUE(vt.cursor_visible) << "giving the terminal back shows its cursor";
}

// One marquee step changes one row: the frame is about a row, not a screen.
TEST(RenderBytes, MarqueeStepSendsAboutOneRow) {
  const pc::TermCaps caps = caps_of("xterm-256color");
  pc::Renderer renderer(caps, {});
  pc::VideoState v;
  fill(v, ' ', 0x07);
  box(v, 4, 0, 24, 79, 0x06, true);
  const std::string message = "A marquee text runs across the row until a key is pressed.";
  std::size_t largest = 0;
  VtScreen vt(25, 80);
  const std::string first = renderer.frame(v);
  vt.feed(first);
  EXPECT_TRUE(shows(vt, v, caps, {})) << "the first frame draws the whole screen";
  for (int step = 0; step < 100; ++step) {
    for (int c = 1; c < 79; ++c) {
      // Character i stands in column i + 78 - step, so the text enters at column 78 with step 0
      // and its first letter reaches column 1 at step 77. Negative i is the blank stretch before
      // the text; columns 0 and 79 are left to the box.
      const int i = c + step - 78;
      put(v, 12, c, i >= 0 && i < static_cast<int>(message.size()) ? message[static_cast<std::size_t>(i)] : ' ', 0x0E);
    }
    const std::string step_bytes = renderer.frame(v);
    vt.feed(step_bytes);
    largest = std::max(largest, step_bytes.size());
  }
  EXPECT_TRUE(shows(vt, v, caps, {}));
  std::printf("marquee: first frame %zu bytes, largest step %zu bytes\n", first.size(), largest);
  // The moving row has 78 cells, so the limit leaves about one and a half bytes for each; a redraw
  // of all 2000 cells could not fit.
  EXPECT_LE(largest, 120u);
}

}  // namespace
