// The terminal renderer and key parser: time per frame, and bytes per frame as counters.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frontend/terminal/key_parser.h"
#include "frontend/terminal/renderer.h"
#include "frontend/terminal/term_caps.h"
#include "platform/video.h"

namespace {

pc::TermCaps xterm() {
  pc::TermCaps caps;
  std::string error;
  pc::load_term_caps("xterm-256color", caps, error);
  return caps;
}

// Both bytes wrap at 256, so cell 300 holds character 44 and attribute 52 (2100 - 2048). The
// attribute moves on by 7 per cell, so no two neighbours share one.
pc::VideoState busy_screen() {
  pc::VideoState v;
  for (int i = 0; i < 2000; ++i) {
    v.memory[static_cast<std::size_t>(i * 2)] = static_cast<std::uint8_t>(i);
    v.memory[static_cast<std::size_t>(i * 2 + 1)] = static_cast<std::uint8_t>(i * 7);
  }
  return v;
}

// A whole screen from a cleared terminal (start, resume, resize).
void BM_FullFrame(benchmark::State& state) {
  pc::Renderer renderer(xterm(), {});
  const pc::VideoState v = busy_screen();
  std::size_t bytes = 0;
  for (auto _ : state) {
    // Without this, every pass after the first would measure an unchanged frame.
    renderer.invalidate();
    bytes = renderer.frame(v).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_FullFrame);

// One marquee step: one row's text moves by a cell.
void BM_MarqueeStep(benchmark::State& state) {
  pc::Renderer renderer(xterm(), {});
  pc::VideoState v = busy_screen();
  // The full draw happens here, outside the timing, so the loop measures only the row that
  // changes.
  renderer.frame(v);
  const std::string text = "Fame is ephemeral; a word a day is not.";
  int step = 0;
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (int c = 0; c < 80; ++c) {
      // A cycle of 120 columns: 39 of text, then 81 blanks, so the row empties before the text
      // returns from the right. At step 100 the text starts at column 20.
      const int i = (c + step) % 120;
      // Only the character bytes of row 14 (from 0) are written; each cell keeps its attribute as
      // the letters pass.
      v.memory[static_cast<std::size_t>((14 * 80 + c) * 2)] =
          static_cast<std::uint8_t>(i < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(i)] : ' ');
    }
    ++step;
    bytes = renderer.frame(v).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_MarqueeStep);

// A show with nothing changed (a wait after a wait).
void BM_UnchangedFrame(benchmark::State& state) {
  pc::Renderer renderer(xterm(), {});
  const pc::VideoState v = busy_screen();
  renderer.frame(v);
  for (auto _ : state) benchmark::DoNotOptimize(renderer.frame(v));
}
BENCHMARK(BM_UnchangedFrame);

void BM_KeyParser(benchmark::State& state) {
  // Plain letters, Up, Ctrl-Left, F1, Shift-F10, a two-byte UTF-8 letter, Alt-x and Enter: 29
  // bytes.
  const std::string input = "hello\x1b[A\x1b[1;5D\x1bOP\x1b[21;2~\xc3\xa9\x1bx\r";
  std::vector<pc::Key> keys;
  for (auto _ : state) {
    // A new parser for each pass carries no state over, while the cleared vector keeps its
    // storage.
    pc::KeyParser parser;
    keys.clear();
    parser.feed(input, keys);
    benchmark::DoNotOptimize(keys.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * input.size()));
}
BENCHMARK(BM_KeyParser);

}  // namespace
