// Bytes on the wire for whole presentations: the first twelve entries of the bundled data file,
// one a day, recorded headless and drawn through the terminal renderer frame by frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "frontend/terminal/renderer.h"
#include "frontend/terminal/term_caps.h"
#include "platform/video.h"

namespace {

namespace fs = std::filesystem;

constexpr int entries = 12;

// Every screen a run shows; the closing prompt gets a key, the new-data-file dialog a name.
class Recorder : public pc::Headless {
 public:
  Recorder() { answer_every_wait("SAMPLE-A\r"); }
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    frames.push_back(video);
  }
  std::vector<pc::VideoState> frames;
};

// The screens of the first twelve entries, each run a day after the one before.
std::vector<std::vector<pc::VideoState>> record_entries() {
  std::string pattern = (fs::temp_directory_path() / "kestravo-bench-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const fs::path build = KESTRAVO_BINARY_DIR;
  fs::copy_file(build / "SAMPLE-A.DAY", dir / "SAMPLE-A.DAY");
  fs::copy_file(build / "KESTREL.SCR", dir / "KESTREL.SCR");
  const fs::path before = fs::current_path();
  fs::current_path(dir);  // screen images are opened from the current directory
  std::vector<std::vector<pc::VideoState>> runs;
  for (int day = 1; day <= entries; ++day) {
    Recorder recorder;
    recorder.set_clock(pc::civil_ms(2026, 3, day, 9, 0, 0));
    run_kestravo(recorder, {(dir / "kestravo").string()});
    runs.push_back(std::move(recorder.frames));
  }
  fs::current_path(before);
  fs::remove_all(dir);
  return runs;
}

// Cells that differ from the screen before (the first screen against a blank one).
int changed_cells(const pc::VideoState& before, const pc::VideoState& after) {
  int n = 0;
  for (int i = 0; i < pc::screen_bytes; i += 2)
    if (before.memory[static_cast<std::size_t>(i)] != after.memory[static_cast<std::size_t>(i)] ||
        before.memory[static_cast<std::size_t>(i + 1)] != after.memory[static_cast<std::size_t>(i + 1)])
      ++n;
  return n;
}

// Bytes per changed cell over the twelve presentations, on 80 x 25 terminals of each type.
void BM_TwelveEntries(benchmark::State& state, const char* term) {
  static const std::vector<std::vector<pc::VideoState>> runs = record_entries();
  pc::TermCaps caps;
  std::string error;
  if (!pc::load_term_caps(term, caps, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  std::size_t bytes = 0;
  long cells = 0;
  for (auto _ : state) {
    bytes = 0;
    cells = 0;
    for (const auto& frames : runs) {
      pc::RenderOptions options;
      options.monochrome = caps.colors < 8;
      pc::Renderer renderer(caps, options);
      pc::VideoState blank;
      const pc::VideoState* before = &blank;
      for (const pc::VideoState& frame : frames) {
        bytes += renderer.frame(frame).size();
        cells += changed_cells(*before, frame);
        before = &frame;
      }
    }
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["changed_cells"] = static_cast<double>(cells);
  state.counters["bytes_per_cell"] = cells > 0 ? static_cast<double>(bytes) / static_cast<double>(cells) : 0;
}
BENCHMARK_CAPTURE(BM_TwelveEntries, xterm_256color, "xterm-256color")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TwelveEntries, xterm, "xterm")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_TwelveEntries, vt100, "vt100")->Unit(benchmark::kMillisecond);

}  // namespace
