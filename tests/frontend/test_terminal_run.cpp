// Whole presentations of the first twelve entries of the bundled data file, drawn by the
// renderer into a terminal emulator: at every moment the program shows its screen, libvterm
// shows the same cells; and what the renderer sends stays within twice a plain ANSI encoding
// of the cells that changed.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "tests/frontend/terminal_fixture.h"

namespace {

namespace fs = std::filesystem;

// A plain ANSI encoding of the cells that changed from one screen to the next: each run of
// changed cells in a row is addressed once, an SGR with both colours (and intensity and blink)
// comes wherever the attribute changes within the run, and each glyph is its UTF-8 bytes.
std::size_t plain_ansi_bytes(const pc::VideoState* before, const pc::VideoState& after) {
  std::size_t bytes = 0;
  for (int r = 0; r < 25; ++r) {
    int last_attr = -1;
    bool in_run = false;
    for (int c = 0; c < 80; ++c) {
      const bool changed =
          before == nullptr || before->ch(r, c) != after.ch(r, c) || before->attr(r, c) != after.attr(r, c);
      if (!changed) {
        in_run = false;
        continue;
      }
      if (!in_run) bytes += std::snprintf(nullptr, 0, "\x1b[%d;%dH", r + 1, c + 1);
      in_run = true;
      const std::uint8_t attr = after.attr(r, c);
      if (attr != last_attr) {
        const pc::CellLook look = pc::colour_look(attr);
        bytes += std::snprintf(nullptr, 0, "\x1b[0;%d;%d%s%sm", 30 + pc::bios_to_ansi[look.fg & 7],
                               40 + pc::bios_to_ansi[look.bg], (look.fg & 8) ? ";1" : "", look.blink ? ";5" : "");
        last_attr = attr;
      }
      bytes += pc::cp437_utf8(after.ch(r, c)).size();
    }
  }
  return bytes;
}

// A headless front end whose every shown screen also goes through the renderer to libvterm.
class TerminalMirror : public pc::Headless {
 public:
  TerminalMirror(int rows, const pc::TermCaps& caps, const pc::RenderOptions& options)
      : rows_(rows), caps_(caps), options_(options), renderer_(caps, options), vt_(rows, 80) {
    renderer_.resize(rows, 80);
    // Keys come only when the program waits for one, so marquees run their whole course; the
    // new-data-file dialog at the end of the data is given the same file again.
    answer_every_wait("SAMPLE-A\r", 8);
  }
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    const std::string bytes = renderer_.frame(video);
    sent += bytes.size();
    plain += plain_ansi_bytes(have_last_ ? &last : nullptr, video);
    vt_.feed(bytes);
    ++frames;
    if (mismatches == 0) {
      const auto same = ::shows(vt_, video, caps_, options_, rows_, renderer_.view_top());
      if (!same) {
        ++mismatches;
        ADD_FAILURE() << "frame " << frames << ": " << same.message();
      }
    }
    last = video;
    have_last_ = true;
  }
  const VtScreen& vt() const { return vt_; }

  std::size_t sent = 0, plain = 0;
  int frames = 0, mismatches = 0;
  pc::VideoState last;

 private:
  int rows_;
  pc::TermCaps caps_;
  pc::RenderOptions options_;
  pc::Renderer renderer_;
  VtScreen vt_;
  bool have_last_ = false;
};

struct RunCase {
  const char* term;
  int rows;
  bool monochrome;
};

class WholeRuns : public ::testing::TestWithParam<RunCase> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
        ("kestravo-terminal-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         std::string(GetParam().term) + "-" + std::to_string(GetParam().rows));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path build = KESTRAVO_BINARY_DIR;
    ASSERT_TRUE(fs::exists(build / "SAMPLE-A.DAY")) << "the bundled data file is not built";
    fs::copy_file(build / "SAMPLE-A.DAY", dir_ / "SAMPLE-A.DAY");
    if (fs::exists(build / "KESTREL.SCR")) fs::copy_file(build / "KESTREL.SCR", dir_ / "KESTREL.SCR");
    fs::current_path(dir_);  // screen images are opened from the current directory
  }
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

// The first twelve entries of the bundled file, one a day.
constexpr int entries = 12;

TEST_P(WholeRuns, EveryEntryShowsAsTheEmulatedScreen) {
  const int rows = GetParam().rows;
  const pc::TermCaps caps = caps_of(GetParam().term);
  pc::RenderOptions options;
  options.monochrome = GetParam().monochrome;
  std::size_t all_sent = 0, all_plain = 0;
  for (int day = 1; day <= entries; ++day) {
    TerminalMirror mirror(rows, caps, options);
    mirror.set_clock(pc::civil_ms(2026, 3, day, 9, 0, 0));
    int status = -1;
    try {
      status = run_kestravo(mirror, {(dir_ / "kestravo").string()});
    } catch (const pc::NoKeysLeft&) {
      ADD_FAILURE() << "day " << day << ": the run wanted more keys";
    }
    EXPECT_EQ(status, 0) << "day " << day << ": " << mirror.err_text();
    EXPECT_EQ(mirror.mismatches, 0) << "day " << day;
    EXPECT_EQ(mirror.vt().cursor_row(), 5) << "day " << day << ": the run ends with the cursor on row 6";
    EXPECT_EQ(mirror.vt().scrolled_lines, 0) << "day " << day;
    EXPECT_TRUE(mirror.vt().other_props.empty()) << "day " << day;
    std::printf("%s 80x%d day %2d: %4d frames, %6zu bytes sent, %6zu bytes of plain ANSI for the changed cells\n",
                GetParam().term, rows, day, mirror.frames, mirror.sent, mirror.plain);
    EXPECT_LE(mirror.sent, 2 * mirror.plain) << "day " << day;
    all_sent += mirror.sent;
    all_plain += mirror.plain;
  }
  std::printf("%s 80x%d all: %zu bytes sent, %zu bytes of plain ANSI\n", GetParam().term, rows, all_sent, all_plain);
}

// Each way of drawing: 16 colours at both sizes, 8 colours with bold, colours without erasing
// (no bce), and no colours at all.
INSTANTIATE_TEST_SUITE_P(Terminals, WholeRuns,
                         ::testing::Values(RunCase{"xterm-256color", 25, false}, RunCase{"xterm-256color", 24, false},
                                           RunCase{"xterm", 25, false}, RunCase{"tmux-256color", 24, false},
                                           RunCase{"vt220", 25, true}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.term) + "_rows" + std::to_string(info.param.rows);
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

}  // namespace
