// Shared by the terminal front end's tests: terminal descriptions, screens to draw and the
// check that what a terminal emulator shows is the emulated screen.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "frontend/terminal/colours.h"
#include "frontend/terminal/renderer.h"
#include "frontend/terminal/term_caps.h"
#include "platform/cp437.h"
#include "platform/video.h"
#include "tests/frontend/vterm_screen.h"

// A terminal type and how the renderer draws on it.
struct TermKind {
  const char* label;
  const char* term;
  bool direct_colour;
  bool utf8;
  bool monochrome = false;
};

inline pc::TermCaps caps_of(const char* term) {
  pc::TermCaps caps;
  std::string error;
  EXPECT_TRUE(pc::load_term_caps(term, caps, error)) << term << ": " << error;
  return caps;
}

inline void put(pc::VideoState& v, int row, int col, std::uint8_t ch, std::uint8_t attr) {
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2)] = ch;
  v.memory[static_cast<std::size_t>((row * 80 + col) * 2 + 1)] = attr;
}

inline void fill(pc::VideoState& v, std::uint8_t ch, std::uint8_t attr) {
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) put(v, r, c, ch, attr);
}

inline void text(pc::VideoState& v, int row, int col, const std::string& s, std::uint8_t attr) {
  for (std::size_t i = 0; i < s.size() && col + static_cast<int>(i) < 80; ++i)
    put(v, row, col + static_cast<int>(i), static_cast<std::uint8_t>(s[i]), attr);
}

inline bool same_colour(const VTermColor& got, int ansi_index, const pc::Rgb* rgb) {
  if (rgb != nullptr)
    return VTERM_COLOR_IS_RGB(&got) && got.rgb.red == rgb->r && got.rgb.green == rgb->g && got.rgb.blue == rgb->b;
  return VTERM_COLOR_IS_INDEXED(&got) && got.indexed.idx == ansi_index;
}

// What an attribute byte shows, written down rather than asked of the code under test. In
// colour text modes the byte is the look itself: bits 0-3 the foreground, 4-6 the background,
// 7 blink. The monochrome adapter (mode 7) by foreground and background (bits 0-2, 4-6): N
// normal, U underlined (foreground 1), R reverse video (70h), I nothing shows; bit 3 brightens
// a normal or underlined foreground, and blink stays except where nothing shows.
inline constexpr const char* mono_adapter[8] = {"IUNNNNNN", "IUNNNNNN", "IUNNNNNN", "IUNNNNNN",
                                                "IUNNNNNN", "IUNNNNNN", "IUNNNNNN", "RUNNNNNI"};

inline pc::CellLook expected_look(std::uint8_t attr, std::uint8_t mode) {
  pc::CellLook look;
  look.blink = (attr & 0x80) != 0;
  if (mode != 7) {
    look.fg = attr & 0x0F;
    look.bg = (attr >> 4) & 0x07;
    return look;
  }
  const char kind = mono_adapter[(attr >> 4) & 7][attr & 7];
  look.fg = kind == 'R' || kind == 'I' ? 0 : static_cast<std::uint8_t>(7 | (attr & 8));
  look.bg = kind == 'R' ? 7 : 0;
  look.underline = kind == 'U';
  if (kind == 'I') look.blink = false;
  return look;
}

// The terminal colour (ANSI order, 8-15 bright) of each PC colour (BIOS order).
inline constexpr int ansi_of[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};

// How a terminal without colours shows a colour look, by background (row) and foreground
// (column): r reverse (the background lighter than the foreground to the eye), b bold (a
// bright foreground), R both, u underline (blue on black), U underline and bold, i nothing
// (black on black), . plain. Blink shows as blink, and the monochrome underline underlines.
inline constexpr const char* mono_terminal[8] = {
    "iu......bUbbbbbb",  // black
    "r.......bbbbbbbb",  // blue
    "rr..rr..Rbbbbbbb",  // green
    "rrr.rrr.RRbbbbbb",  // cyan
    "rr......bbbbbbbb",  // red
    "rr..r...bbbbbbbb",  // magenta
    "rrr.rr..Rbbbbbbb",  // brown
    "rrrrrrr.RRbbRRbb",  // light grey
};

struct MonoShown {
  bool reverse = false, bold = false, underline = false, blink = false, invisible = false;
};

inline MonoShown mono_shown(const pc::CellLook& look) {
  const char kind = mono_terminal[look.bg & 7][look.fg & 15];
  MonoShown shown;
  shown.invisible = kind == 'i';
  shown.reverse = kind == 'r' || kind == 'R';
  shown.bold = kind == 'b' || kind == 'R' || kind == 'U';
  shown.underline = kind == 'u' || kind == 'U' || (!shown.invisible && look.underline);
  shown.blink = !shown.invisible && look.blink;
  return shown;
}

// What a terminal without colours must show for a cell: no colour at all, and the attributes
// the monochrome look asks for where the entry has them.
inline const char* mono_mismatch(const VtCell& got, const pc::CellLook& look, const pc::TermCaps& caps, bool blank) {
  const MonoShown mono = mono_shown(look);
  if (!VTERM_COLOR_IS_DEFAULT_FG(&got.fg) || !VTERM_COLOR_IS_DEFAULT_BG(&got.bg)) return "a colour";
  if (got.reverse != (mono.reverse && !caps.rev.empty())) return "reverse";
  if (got.underline != (mono.underline && !caps.smul.empty())) return "underline";
  if (blank || mono.invisible) return nullptr;  // bold and blink do not show on a blank
  if (got.bold != (mono.bold && !caps.bold.empty())) return "bold";
  if (got.blink != (mono.blink && !caps.blink.empty())) return "blink";
  return nullptr;
}

// Every cell of the terminal (rows 0..rows-1 showing emulated rows top..) against the screen.
inline ::testing::AssertionResult shows(const VtScreen& vt, const pc::VideoState& v, const pc::TermCaps& caps,
                                        const pc::RenderOptions& options, int rows = 25, int top = 0) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      const std::uint8_t ch = v.ch(r + top, c);
      const pc::CellLook look = expected_look(v.attr(r + top, c), v.mode);
      const VtCell got = vt.cell(r, c);
      char32_t want = options.utf8 ? pc::cp437_unicode(ch) : static_cast<char32_t>(pc::cp437_ascii(ch));
      auto fail = [&](const char* what) {
        return ::testing::AssertionFailure()
            << what << " at row " << r << " col " << c << ": byte " << int(ch) << " attr " << std::hex
            << int(v.attr(r + top, c)) << " shows U+" << int(got.ch);
      };
      const bool blank = ch == 0 || ch == ' ' || ch == 0xFF;
      // Black on black with no invisible attribute: the glyph is not sent at all.
      if (options.monochrome && mono_shown(look).invisible && caps.invis.empty()) want = U' ';
      if (got.ch != (want == 0 ? U' ' : want)) return fail("glyph");
      if (options.monochrome) {
        if (const char* what = mono_mismatch(got, look, caps, blank)) return fail(what);
        continue;
      }
      const bool bright_by_bold = !options.direct_colour && caps.colors < 16;
      const pc::Rgb* bg_rgb = options.direct_colour ? &pc::cga_palette[look.bg] : nullptr;
      if (!same_colour(got.bg, ansi_of[look.bg], bg_rgb)) return fail("background");
      if (blank) continue;  // a blank's foreground does not show
      const pc::Rgb* fg_rgb = options.direct_colour ? &pc::cga_palette[look.fg] : nullptr;
      const int fg_index = bright_by_bold ? ansi_of[look.fg & 7] : ansi_of[look.fg];
      if (!same_colour(got.fg, fg_index, fg_rgb)) return fail("foreground");
      if (got.bold != (bright_by_bold && (look.fg & 8) != 0)) return fail("bold");
      if (got.blink != look.blink) return fail("blink");
    }
  }
  return ::testing::AssertionSuccess();
}
