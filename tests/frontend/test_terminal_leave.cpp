// The renderer's last frame against a real terminal emulator with a light theme: the PC's
// black blanks become the terminal's own, what the program drew stays as drawn, and the
// cursor ends on the emulated cursor's row or below the last row that still shows anything.
#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

struct Case {
  const char* label;
  const char* term;
  int rows;
  bool direct_colour, monochrome;
  bool last_row_text;  // a word on the screen's last row as well
  int cursor_row;      // where the cursor must end
  int scrolled;        // lines the terminal scrolls for it
};

// A run's end: the title window on rows 1-4 (black on grey), blanks in the PC's normal
// attribute and in the default of the screen manager's windows (06h, zero bytes among them),
// a bar of blanks on blue on row 11 that the program drew, the cursor on row 6: the shell goes
// on below the bar, on row 12.
pc::VideoState run_end(bool last_row_text) {
  pc::VideoState v;
  fill(v, ' ', 0x07);
  for (int r = 0; r < 4; ++r) text(v, r, 0, std::string(80, ' '), 0x70);
  text(v, 1, 2, "TITLE", 0x70);
  for (int r = 12; r < 20; ++r) text(v, r, 0, std::string(40, '\0'), 0x06);
  text(v, 10, 10, std::string(10, ' '), 0x17);
  if (last_row_text) text(v, 24, 0, "LAST", 0x0E);
  v.cursor_row = 5;
  v.cursor_col = 7;
  return v;
}

bool default_bg(const VtCell& cell) { return VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) && !cell.reverse; }

TEST(RenderLeave, BlackBlanksBecomeTheTerminalsOwnAndTheCursorGoesBelowWhatStays) {
  const Case cases[] = {
      {"16 colours", "xterm-256color", 25, false, false, false, 11, 0},
      {"8 colours", "xterm", 25, false, false, false, 11, 0},
      {"direct colour", "xterm-256color", 25, true, false, false, 11, 0},
      {"no bce, 24 rows", "tmux-256color", 24, false, false, false, 11, 0},
      {"26 rows", "xterm-256color", 26, false, false, false, 11, 0},
      // Without colours the blue bar is a plain blank too: the cursor stays on row 6.
      {"no colours", "vt220", 25, false, true, false, 5, 0},
      {"text on the last row: scrolled once", "xterm-256color", 25, false, false, true, 24, 1},
      {"text on the last row of 26", "xterm-256color", 26, false, false, true, 25, 0},
  };
  kt::each_case(cases, [](const Case& c) {
    const pc::TermCaps caps = caps_of(c.term);
    pc::RenderOptions options;
    options.direct_colour = c.direct_colour;
    options.monochrome = c.monochrome;
    pc::Renderer renderer(caps, options);
    renderer.resize(c.rows, 80);
    VtScreen vt(c.rows, 80);
    vt.light_palette();
    const pc::VideoState screen = run_end(c.last_row_text);
    vt.feed(renderer.frame(screen));
    ASSERT_TRUE(shows(vt, screen, caps, options, std::min(c.rows, 25)));
    vt.feed(renderer.leave(screen));
    const int shift = c.scrolled;
    for (int r = 0; r < std::min(c.rows, 25) - shift; ++r)
      for (int col = 0; col < 80; ++col) {
        const VtCell cell = vt.cell(r, col);
        const int pc_row = r + shift;
        const bool title = pc_row < 4;
        const bool bar = !c.monochrome && pc_row == 10 && col >= 10 && col < 20;
        const bool word = c.last_row_text && pc_row == 24 && col < 4;
        if (title || bar) {
          ASSERT_FALSE(default_bg(cell)) << "row " << pc_row + 1 << " col " << col + 1 << " stays as drawn";
        } else if (!word) {
          ASSERT_TRUE(cell.ch == U' ' && default_bg(cell))
              << "row " << pc_row + 1 << " col " << col + 1 << " is not the terminal's own blank";
        }
      }
    EXPECT_EQ(vt.cell(1 - shift, 2).ch, U'T');
    EXPECT_EQ(vt.cursor_row(), c.cursor_row);
    EXPECT_EQ(vt.cursor_col(), 0);
    EXPECT_EQ(vt.scrolled_lines, c.scrolled);
    vt.feed("$");  // the shell's prompt comes in the terminal's own colours
    const VtCell prompt = vt.cell(c.cursor_row, 0);
    EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&prompt.fg) && default_bg(prompt) && !prompt.bold);
  });
}

}  // namespace
