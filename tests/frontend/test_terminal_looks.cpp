// The bytes each kind of terminal gets for a cell of each kind of attribute, written down: the
// pen starts at light grey on black (the cell before was drawn so), and the cell's own bytes are
// the switch of the pen, the glyph and the backspace that brings the cursor back onto it.
#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

struct LookCase {
  const char* label;
  std::uint8_t mode;  // 3: colour text, 7: the monochrome adapter
  std::uint8_t attr;
  // What the cell sends on each kind of terminal (\b: the backspace after the glyph).
  const char* sixteen;   // xterm-256color: sixteen colours, bright ones of their own
  const char* direct;    // xterm-256color with direct colour: the CGA palette
  const char* eight;     // xterm: eight colours, bold for a bright foreground
  const char* mono;      // vt100: no colours and no invisible attribute
  const char* no_color;  // NO_COLOR on xterm-256color: no colours, invisible there
};

// On a terminal without colours: reverse where the background is lighter than the foreground
// (blue on red, black on grey; never grey on grey), bold for a bright foreground whatever the
// background, underline only for blue on black, and black on black not shown at all.
constexpr LookCase cases[] = {
    {"grey on black: the pen as it is", 3, 0x07, "X\b", "X\b", "X\b", "X\b", "X\b"},
    {"bright white", 3, 0x0F, "\x1b[97mX\b", "\x1b[38;2;255;255;255mX\b", "\x1b[1m\x1b[37mX\b", "\x1b[1mX\b",
     "\x1b[1mX\b"},
    {"dark grey: bright black", 3, 0x08, "\x1b[90mX\b", "\x1b[38;2;85;85;85mX\b", "\x1b[1m\x1b[30mX\b", "\x1b[1mX\b",
     "\x1b[1mX\b"},
    {"brown, not dark yellow", 3, 0x06, "\x1b[33mX\b", "\x1b[38;2;170;85;0mX\b", "\x1b[33mX\b", "X\b", "X\b"},
    {"blinking grey", 3, 0x87, "\x1b[5mX\b", "\x1b[5mX\b", "\x1b[5mX\b", "\x1b[5mX\b", "\x1b[5mX\b"},
    {"black on grey: reversed", 3, 0x70, "\x1b[30m\x1b[47mX\b", "\x1b[38;2;0;0;0m\x1b[48;2;170;170;170mX\b",
     "\x1b[30m\x1b[47mX\b", "\x1b[7mX\b", "\x1b[7mX\b"},
    {"grey on grey: equal, not reversed", 3, 0x77, "\x1b[47mX\b", "\x1b[48;2;170;170;170mX\b", "\x1b[47mX\b", "X\b",
     "X\b"},
    {"blue on black: underlined", 3, 0x01, "\x1b[34mX\b", "\x1b[38;2;0;0;170mX\b", "\x1b[34mX\b", "\x1b[4mX\b",
     "\x1b[4mX\b"},
    {"light blue on black: bold and underlined", 3, 0x09, "\x1b[94mX\b", "\x1b[38;2;85;85;255mX\b",
     "\x1b[1m\x1b[34mX\b", "\x1b[1m\x1b[4mX\b", "\x1b[1m\x1b[4mX\b"},
    {"blue on red: reversed, not underlined", 3, 0x41, "\x1b[34m\x1b[41mX\b", "\x1b[38;2;0;0;170m\x1b[48;2;170;0;0mX\b",
     "\x1b[34m\x1b[41mX\b", "\x1b[7mX\b", "\x1b[7mX\b"},
    {"red on blue: the darker background", 3, 0x14, "\x1b[31m\x1b[44mX\b", "\x1b[38;2;170;0;0m\x1b[48;2;0;0;170mX\b",
     "\x1b[31m\x1b[44mX\b", "X\b", "X\b"},
    {"yellow on blue: bold on a background", 3, 0x1E, "\x1b[93m\x1b[44mX\b",
     "\x1b[38;2;255;255;85m\x1b[48;2;0;0;170mX\b", "\x1b[1m\x1b[33m\x1b[44mX\b", "\x1b[1mX\b", "\x1b[1mX\b"},
    {"white on grey: bold, not reversed", 3, 0x7F, "\x1b[97m\x1b[47mX\b",
     "\x1b[38;2;255;255;255m\x1b[48;2;170;170;170mX\b", "\x1b[1m\x1b[37m\x1b[47mX\b", "\x1b[1mX\b", "\x1b[1mX\b"},
    {"black on black: not shown", 3, 0x00, "\x1b[30mX\b", "\x1b[38;2;0;0;0mX\b", "\x1b[30mX\b", " \b", "\x1b[8mX\b"},
    {"monochrome underline", 7, 0x01, "\x1b[4mX\b", "\x1b[4mX\b", "\x1b[4mX\b", "\x1b[4mX\b", "\x1b[4mX\b"},
    {"monochrome underline on a background", 7, 0x41, "\x1b[4mX\b", "\x1b[4mX\b", "\x1b[4mX\b", "\x1b[4mX\b",
     "\x1b[4mX\b"},
    {"monochrome reverse", 7, 0x70, "\x1b[30m\x1b[47mX\b", "\x1b[38;2;0;0;0m\x1b[48;2;170;170;170mX\b",
     "\x1b[30m\x1b[47mX\b", "\x1b[7mX\b", "\x1b[7mX\b"},
    {"monochrome bright from a colour", 7, 0x1E, "\x1b[97mX\b", "\x1b[38;2;255;255;255mX\b", "\x1b[1m\x1b[37mX\b",
     "\x1b[1mX\b", "\x1b[1mX\b"},
    {"monochrome normal from a colour", 7, 0x14, "X\b", "X\b", "X\b", "X\b", "X\b"},
    {"monochrome grey on grey: invisible", 7, 0x7F, "\x1b[30mX\b", "\x1b[38;2;0;0;0mX\b", "\x1b[30mX\b", " \b",
     "\x1b[8mX\b"},
    {"monochrome black foreground: invisible", 7, 0x08, "\x1b[30mX\b", "\x1b[38;2;0;0;0mX\b", "\x1b[30mX\b", " \b",
     "\x1b[8mX\b"},
};

// The bytes of the frame that changes one cell (row 5, column 5, where the cursor stands)
// from a grey-on-black 'A' to an 'X' on the attribute.
std::string cell_bytes(const char* term, pc::RenderOptions options, std::uint8_t mode, std::uint8_t attr) {
  pc::Renderer renderer(caps_of(term), options);
  pc::VideoState v;
  v.mode = mode;
  fill(v, ' ', 0x07);
  put(v, 5, 5, 'A', 0x07);
  v.cursor_row = 5;
  v.cursor_col = 5;
  renderer.frame(v);
  put(v, 5, 5, 'X', attr);
  return renderer.frame(v);
}

TEST(TerminalLooks, EveryAttributeKindOnEveryTerminalKind) {
  kt::each_case(cases, [](const LookCase& c) {
    EXPECT_EQ(cell_bytes("xterm-256color", {true, false, false}, c.mode, c.attr), c.sixteen) << "sixteen colours";
    EXPECT_EQ(cell_bytes("xterm-256color", {true, true, false}, c.mode, c.attr), c.direct) << "direct colour";
    EXPECT_EQ(cell_bytes("xterm", {true, false, false}, c.mode, c.attr), c.eight) << "eight colours";
    EXPECT_EQ(cell_bytes("vt100", {false, false, true}, c.mode, c.attr), c.mono) << "vt100";
    EXPECT_EQ(cell_bytes("xterm-256color", {true, false, true}, c.mode, c.attr), c.no_color) << "NO_COLOR";
  });
}

}  // namespace
