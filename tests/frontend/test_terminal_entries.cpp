// The renderer on the terminal types terminfo knows, one row per entry: the title window and a
// prompt are recognisable on each (reverse video or colour), the cells are the emulated
// screen's, and every byte sent is a glyph or one of the entry's own strings; terminfo's
// padding is applied as tputs applies it, and never reaches the screen as text; blink where the
// entry has none, and the bell.
#include <cstdlib>
#include <set>

#include "frontend/terminal/check.h"
#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

enum class Kind { mono, eight, sixteen, direct };

struct Entry {
  const char* term;
  Kind kind;
  bool erases;  // blank runs go out as ech or el (the entry has bce, or no colours at all)
};

const Entry entries[] = {
    {"vt100", Kind::mono, true},
    {"vt220", Kind::mono, true},
    {"xterm-mono", Kind::mono, true},
    {"xterm", Kind::eight, true},
    {"xterm-256color", Kind::sixteen, true},
    {"xterm-direct", Kind::direct, true},
    {"linux", Kind::eight, true},
    {"screen", Kind::eight, false},
    {"tmux-256color", Kind::sixteen, false},
};

// A screen as the program shows it: the title window, text with a reversed word, a prompt with
// its key words in bright yellow, the monochrome underline, black on black and blinking text.
pc::VideoState program_screen() {
  pc::VideoState v;
  fill(v, ' ', 0x07);
  for (int r = 0; r < 4; ++r) text(v, r, 0, std::string(80, r == 0 || r == 3 ? '\xCD' : ' '), 0x70);
  text(v, 1, 2, "K E S T R A V O  v1.1", 0x70);
  for (int r = 4; r < 25; ++r) text(v, r, 0, std::string(80, ' '), 0x06);
  text(v, 6, 2, "epiphany   ih-PIF-uh-nee", 0x0E);
  text(v, 6, 30, "noun", 0x70);
  text(v, 8, 2, "underlined", 0x01);
  text(v, 8, 20, "hidden", 0x00);
  text(v, 8, 30, "blinking", 0x8F);
  text(v, 12, 1, " Lean on ", 0x06);
  text(v, 12, 10, "any key", 0x0E);
  text(v, 12, 17, " to end...", 0x06);
  v.cursor_row = 12;
  v.cursor_col = 27;
  return v;
}

// Every string the entry defines, as the renderer may send it.
std::set<std::string> entry_strings(const pc::TermCaps& caps, const pc::RenderOptions& options) {
  std::set<std::string> all;
  for (const std::string* s : {&caps.sgr0,  &caps.clear, &caps.bold,  &caps.blink, &caps.smul, &caps.rev,  &caps.invis,
                               &caps.civis, &caps.cnorm, &caps.cvvis, &caps.se,    &caps.bel,  &caps.smam, &caps.rmam,
                               &caps.ich1,  &caps.smir,  &caps.rmir,  &caps.el,    &caps.cr,   &caps.cuf1, &caps.cub1})
    all.insert(pc::padded(caps, *s));
  for (int n = 0; n < 80; ++n) {
    all.insert(pc::tparm1(caps.hpa, n));
    for (const std::string* s : {&caps.cuf, &caps.cub, &caps.ech}) all.insert(pc::tparm1(*s, n + 1));
    for (int r = 0; r < 25; ++r) all.insert(pc::padded(caps, pc::tparm2(caps.cup, r, n)));
  }
  all.insert(pc::tparm1(caps.ss, 1));
  all.insert(pc::tparm1(caps.ss, 3));
  for (int colour = 0; colour < 16 && !options.monochrome; ++colour) {
    all.insert(pc::tparm1(caps.setaf, colour));
    all.insert(pc::tparm1(caps.setab, colour));
    // Direct colour: SGR 38 and 48 with the CGA values, in the form terminals read most widely.
    const pc::Rgb& c = pc::cga_palette[static_cast<std::size_t>(colour)];
    const std::string rgb = std::to_string(c.r) + ';' + std::to_string(c.g) + ';' + std::to_string(c.b) + 'm';
    if (options.direct_colour) all.insert({"\x1b[38;2;" + rgb, "\x1b[48;2;" + rgb});
  }
  all.erase("");
  return all;
}

// The first byte that is neither a glyph nor the start of one of the entry's strings.
std::string stray_bytes(const std::string& bytes, const std::set<std::string>& strings) {
  for (std::size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x20 && b != 0x7F) {
      ++i;
      continue;
    }
    std::size_t longest = 0;
    for (const std::string& s : strings)
      if (s.size() > longest && bytes.compare(i, s.size(), s) == 0) longest = s.size();
    if (longest == 0) return "at byte " + std::to_string(i) + ": " + bytes.substr(i, 12);
    i += longest;
  }
  return "";
}

class OnEntry : public ::testing::TestWithParam<Entry> {};

TEST_P(OnEntry, TitleAndPromptAreRecognisableAndOnlyTheEntrysBytesAreSent) {
  const Entry& e = GetParam();
  const pc::TermCaps caps = caps_of(e.term);
  ::unsetenv("NO_COLOR");
  ::unsetenv("COLORTERM");
  const pc::RenderOptions options = pc::render_options_for(caps);
  ASSERT_EQ(options.monochrome, e.kind == Kind::mono);
  ASSERT_EQ(options.direct_colour, e.kind == Kind::direct);
  pc::Renderer renderer(caps, options);
  VtScreen vt(25, 80);
  pc::VideoState v = program_screen();
  std::string bytes = renderer.frame(v);
  text(v, 12, 10, "ANY KEY", 0x0E);  // a change within a row, and a row's text blanked
  text(v, 6, 0, std::string(80, ' '), 0x06);
  bytes += renderer.frame(v);
  vt.feed(bytes);
  EXPECT_TRUE(shows(vt, v, caps, options));
  const VtCell title = vt.cell(1, 2), key = vt.cell(12, 10), plain = vt.cell(12, 2);
  if (e.kind == Kind::mono) {
    EXPECT_TRUE(title.reverse) << "the title window in reverse video";
    EXPECT_TRUE(key.bold) << "the prompt's key words bright";
    EXPECT_FALSE(plain.reverse || plain.bold);
  } else {
    EXPECT_TRUE(same_colour(title.bg, 7, e.kind == Kind::direct ? &pc::cga_palette[7] : nullptr));
    EXPECT_FALSE(title.reverse);
    EXPECT_TRUE(e.kind == Kind::eight ? key.bold : !key.bold) << "eight colours: intensity as bold";
  }
  EXPECT_EQ(stray_bytes(bytes, entry_strings(caps, options)), "");
  EXPECT_EQ(bytes.find("$<"), std::string::npos) << "terminfo's padding as text";
  const bool erased = (!caps.el.empty() && bytes.find(pc::padded(caps, caps.el)) != std::string::npos) ||
      (!caps.ech.empty() && bytes.find(pc::tparm1(caps.ech, 24)) != std::string::npos);
  EXPECT_EQ(erased, e.erases) << "blank runs erased only where erasing shows the same cells";
  EXPECT_EQ(vt.scrolled_lines, 0);
  EXPECT_TRUE(vt.other_props.empty());
}

INSTANTIATE_TEST_SUITE_P(Terminfo, OnEntry, ::testing::ValuesIn(entries), [](const auto& info) {
  std::string name = info.param.term;
  for (char& c : name)
    if (c == '-') c = '_';
  return name;
});

// NO_COLOR (no-color.org): any value but the empty one takes the colours away.
TEST(RenderOptionsFor, NoColourAndDirectColourFromTheEnvironment) {
  const struct {
    const char* no_colour;
    const char* colorterm;
    bool monochrome, direct;
  } cases[] = {{nullptr, nullptr, false, false}, {"1", nullptr, true, false},     {"", nullptr, false, false},
               {"0", "truecolor", true, false},  {nullptr, "24bit", false, true}, {"", "truecolor", false, true}};
  const pc::TermCaps caps = caps_of("xterm-256color");
  kt::each_case(cases, [&](const auto& c) {
    c.no_colour != nullptr ? ::setenv("NO_COLOR", c.no_colour, 1) : ::unsetenv("NO_COLOR");
    c.colorterm != nullptr ? ::setenv("COLORTERM", c.colorterm, 1) : ::unsetenv("COLORTERM");
    const pc::RenderOptions options = pc::render_options_for(caps);
    EXPECT_EQ(options.monochrome, c.monochrome) << (c.no_colour ? c.no_colour : "unset");
    EXPECT_EQ(options.direct_colour, c.direct) << (c.colorterm ? c.colorterm : "unset");
  });
  ::unsetenv("NO_COLOR");
  ::unsetenv("COLORTERM");
}

// Black on black is invisible: with the attribute where the entry has it, else as blanks.
TEST(RenderMono, BlackOnBlackIsNotShown) {
  const std::string terms[] = {"vt220", "xterm-mono"};
  kt::each_case(terms, [&](const std::string& term) {
    pc::TermCaps caps = caps_of(term.c_str());
    if (term == "vt220") caps.invis = "\x1b[8m";
    pc::Renderer renderer(caps, pc::RenderOptions{true, false, true});
    pc::VideoState v;
    text(v, 3, 3, "secret", 0x00);
    const std::string bytes = renderer.frame(v);
    if (caps.invis.empty()) {
      EXPECT_EQ(bytes.find("secret"), std::string::npos) << term;
    } else {
      EXPECT_NE(bytes.find(caps.invis + "secret"), std::string::npos) << term;
    }
  });
}

// Where the terminal cannot blink, the front end blinks: blinking text is blank in the off phase.
TEST(RenderBlink, OwnBlinkWithoutTheAttribute) {
  pc::TermCaps caps = caps_of("xterm-256color");
  caps.blink.clear();
  pc::Renderer renderer(caps, {});
  VtScreen vt(25, 80);
  pc::VideoState v;
  text(v, 2, 0, "BLINK", 0x8E);
  text(v, 3, 0, "STEADY", 0x0E);
  ASSERT_TRUE(renderer.own_blink());
  renderer.set_blink_visible(false);
  vt.feed(renderer.frame(v));
  EXPECT_EQ(vt.cell(2, 0).ch, U' ');
  EXPECT_EQ(vt.cell(3, 0).ch, U'S');
  renderer.set_blink_visible(true);
  vt.feed(renderer.frame(v));
  EXPECT_EQ(vt.cell(2, 0).ch, U'B');
  EXPECT_FALSE(vt.cell(2, 0).blink);
}

TEST(RenderBell, RingsInTheNextFrameOnly) {
  pc::Renderer renderer(caps_of("xterm-256color"), {});
  VtScreen vt(25, 80);
  pc::VideoState v;
  renderer.ring_bell();
  vt.feed(renderer.frame(v));
  vt.feed(renderer.frame(v));
  EXPECT_EQ(vt.bells, 1);
}

// Padding as tputs does it: a delay becomes pad characters only where it is due.
TEST(Padding, DelaysAsTputsSendsThem) {
  const struct {
    const char* cap;
    bool xon, npc;
    int pb, baud, affected;
    std::string bytes;
    int delay_ms;
    const char* pad = "";  // the terminal's pad character, empty: NUL
  } cases[] = {
      {"\x1b[H$<5>", true, false, 0, 9600, 1, "\x1b[H", 0},  // flow control: no padding
      {"\x1b[H$<5>", false, false, 1200, 9600, 1, "\x1b[H" + std::string(5, '\0'), 0},
      {"\x1b[H$<5>", false, false, 19200, 9600, 1, "\x1b[H", 0},  // slower than pb
      {"\x1b[H$<5>", false, false, 0, 9600, 1, "\x1b[H", 0},      // no pb: never
      {"\x1b[?5h$<100/>\x1b[?5l", true, false, 0, 900, 1, "\x1b[?5h" + std::string(10, '\0') + "\x1b[?5l", 0},
      {"\x1b[L$<2.5*>", false, false, 300, 3600, 4, "\x1b[L" + std::string(4, '\0'), 0},  // 10 ms
      {"\x1b[?5h$<100/>\x1b[?5l", true, true, 0, 38400, 1, "\x1b[?5h\x1b[?5l", 100},      // no pad character
      {"cost $<x> stays", false, false, 1, 9600, 1, "cost $<x> stays", 0},                // not a delay
      // The boundaries: a line exactly as fast as pb pads, one slower does not; a fraction of a
      // character is not sent; tenths after the point count and hundredths do not; '*' times
      // the lines affected; a time on a terminal without pad character is rounded up.
      {"\x1b[H$<5>", false, false, 9600, 9600, 1, "\x1b[H" + std::string(5, '\0'), 0},  // 5.33 characters
      {"\x1b[H$<5>", false, false, 9600, 9599, 1, "\x1b[H", 0},
      {"$<.5/>", true, false, 0, 18000, 1, std::string(1, '\0'), 0},
      {"$<.5/>", true, false, 0, 17999, 1, "", 0},                       // 0.9999 of a character
      {"$<1.55/>", true, false, 0, 60000, 1, std::string(10, '\0'), 0},  // 1.5 ms
      {"$<2*>", false, false, 300, 9600, 3, std::string(6, '\0'), 0},    // 6 ms: 6.4 characters
      {"$<2*/>", true, true, 0, 9600, 3, "", 6},
      {"$<1.5/>", true, true, 0, 9600, 1, "", 2},  // 1.5 ms waits 2
      {"$<1/>", true, true, 0, 9600, 1, "", 1},
      {"\x1b[H$<5>", false, false, 1200, 9600, 1, "\x1b[Hxxxxx", 0, "x"},  // the entry's pad character
  };
  kt::each_case(cases, [&](const auto& c) {
    pc::TermCaps caps;
    caps.xon = c.xon;
    caps.npc = c.npc;
    caps.pb = c.pb;
    caps.baud = c.baud;
    caps.pad = c.pad;
    int delay = 0;
    EXPECT_EQ(pc::padded(caps, c.cap, c.affected, delay), c.bytes) << c.cap << " at " << c.baud;
    EXPECT_EQ(delay, c.delay_ms) << c.cap;
  });
}

// vt100's entry pads almost everything; at a line speed that needs it the pad bytes go out.
TEST(Padding, Vt100AtALowSpeedWithoutFlowControl) {
  pc::TermCaps caps = caps_of("vt100");
  caps.xon = false;
  caps.pb = 1200;
  caps.baud = 9600;
  pc::Renderer renderer(caps, pc::RenderOptions{false, false, true});
  VtScreen vt(25, 80);
  const pc::VideoState v = program_screen();
  const std::string bytes = renderer.frame(v);
  EXPECT_EQ(bytes.find("$<"), std::string::npos);
  EXPECT_NE(bytes.find(std::string("\x1b[H\x1b[J") + std::string(53, '\0')), std::string::npos)
      << "clear's 50 ms at 9600 bits per second";
  vt.feed(bytes);
  EXPECT_TRUE(shows(vt, v, caps, pc::RenderOptions{false, false, true}));
}

}  // namespace
