// The renderer's changed-row layer: which rows a frame compares at all, and that drawing only
// those leaves the terminal (libvterm) with the very cells a full redraw gives.
#include <functional>
#include <string>
#include <vector>

#include "frontend/terminal/changed_rows.h"
#include "tests/frontend/terminal_fixture.h"
#include "tests/support/table.h"

namespace {

struct MaskCase {
  const char* name;
  std::function<void(pc::VideoState&)> change;
  std::uint32_t look;  // the look given with the changed screen (the first take had 3)
  std::uint32_t want;
};

TEST(ChangedRows, MaskHoldsTheRowsWhoseBytesOrLookChanged) {
  const std::vector<MaskCase> cases = {
      {"nothing", [](pc::VideoState&) {}, 3, 0},
      {"one character", [](pc::VideoState& v) { put(v, 14, 40, 'x', 0x07); }, 3, 1u << 14},
      {"an attribute only", [](pc::VideoState& v) { v.memory[(0 * 80 + 79) * 2 + 1] = 0x1E; }, 3, 1u << 0},
      {"the last cell of the screen", [](pc::VideoState& v) { put(v, 24, 79, 'z', 0x07); }, 3, 1u << 24},
      {"two rows",
       [](pc::VideoState& v) {
         text(v, 3, 0, "a", 0x07);
         text(v, 20, 5, "b", 0x07);
       },
       3, (1u << 3) | (1u << 20)},
      {"the cursor only", [](pc::VideoState& v) { v.cursor_row = 9; }, 3, 0},
      {"the look, not the bytes", [](pc::VideoState&) {}, 7, pc::ChangedRows::all_rows},
  };
  kt::each_case(cases, [&](const MaskCase& c) {
    pc::ChangedRows rows;
    pc::VideoState v;
    fill(v, ' ', 0x07);
    EXPECT_EQ(rows.take(v, 3), pc::ChangedRows::all_rows) << c.name << ": the first take";
    c.change(v);
    EXPECT_EQ(rows.take(v, c.look), c.want) << c.name;
    EXPECT_EQ(rows.take(v, c.look), 0u) << c.name << ": taken again";
    rows.invalidate();
    EXPECT_EQ(rows.take(v, c.look), pc::ChangedRows::all_rows) << c.name << ": after invalidate";
  });
}

// Cell for cell, what two terminals show.
::testing::AssertionResult same_cells(const VtScreen& got, const VtScreen& want, int rows) {
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < 80; ++c) {
      const VtCell a = got.cell(r, c), b = want.cell(r, c);
      const auto fail = [&] { return ::testing::AssertionFailure() << "row " << r << " column " << c; };
      if (a.ch != b.ch || !vterm_color_is_equal(&a.bg, &b.bg) || a.underline != b.underline) return fail();
      const bool blank = (a.ch == U' ' || a.ch == 0 || a.ch == U'\u00a0') && !a.underline;
      if (blank) continue;  // a blank's foreground, bold and blink do not show
      if (!vterm_color_is_equal(&a.fg, &b.fg) || a.bold != b.bold || a.blink != b.blink) return fail();
    }
  }
  return ::testing::AssertionSuccess();
}

// A screen drawn frame by frame through changes that leave the bytes as they were (the video
// mode, the blink phase), a marquee's one-row steps and a view that moves: every time the
// terminal shows what a fresh renderer draws of the same screen at once.
TEST(ChangedRows, DrawingOnlyChangedRowsShowsWhatAFullRedrawShows) {
  pc::TermCaps caps = caps_of("xterm-256color");
  caps.blink.clear();  // the renderer blinks by itself: the phase changes cells, not bytes
  struct Step {
    const char* name;
    std::function<void(pc::VideoState&, bool&)> change;
  };
  const std::vector<Step> steps = {
      {"monochrome mode", [](pc::VideoState& v, bool&) { v.mode = 7; }},
      {"colour again", [](pc::VideoState& v, bool&) { v.mode = 3; }},
      {"blink off phase", [](pc::VideoState&, bool& visible) { visible = false; }},
      {"blink on phase", [](pc::VideoState&, bool& visible) { visible = true; }},
      {"a marquee step", [](pc::VideoState& v, bool&) { text(v, 14, 30, "moving text ", 0x1E); }},
      {"the next step", [](pc::VideoState& v, bool&) { text(v, 14, 29, "moving text ", 0x1E); }},
  };
  for (const int rows : {25, 24}) {
    pc::Renderer renderer(caps, {});
    renderer.resize(rows, 80);
    VtScreen vt(rows, 80);
    pc::VideoState v;
    for (int r = 0; r < 25; ++r)
      text(v, r, 0, "row " + std::to_string(r) + " blinks", static_cast<std::uint8_t>(r % 2 == 0 ? 0x9E : 0x17));
    v.cursor_row = 24;
    bool visible = true;
    vt.feed(renderer.frame(v));
    for (const Step& s : steps) {
      s.change(v, visible);
      if (std::string(s.name) == "the next step") v.cursor_row = 3;  // on 24 rows the view moves up
      renderer.set_blink_visible(visible);
      vt.feed(renderer.frame(v));
      pc::Renderer fresh(caps, {});
      fresh.resize(rows, 80);
      fresh.set_blink_visible(visible);
      VtScreen full(rows, 80);
      full.feed(fresh.frame(v));
      EXPECT_TRUE(same_cells(vt, full, rows)) << rows << " rows, " << s.name;
    }
  }
}

}  // namespace
