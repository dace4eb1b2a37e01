// Whole runs of the program on the headless front end: a program directory of its own, a date,
// a key script; what each run showed at its key waits and at its end, its exit status, its
// standard error and the configuration file it left.
#pragma once

#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/headless/headless.h"
#include "frontend/headless/key_script.h"
#include "frontend/headless/screen_text.h"
#include "platform/video.h"
#include "tests/support/app_fixture.h"

// A headless front end that keeps the screens it was shown and awaited keys on.
class RecordingFront : public pc::Headless {
 public:
  RecordingFront() {
    on_key_wait = [this](const pc::VideoState& video) { waits.push_back(video); };
  }
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    last = video;
  }
  std::vector<pc::VideoState> waits;  // the screen at each key wait
  pc::VideoState last;                // the last screen shown: at the end, the final one
};

struct RunResult {
  int status = -1;
  bool keys_ran_out = false;
  std::string err;
  std::vector<pc::VideoState> waits;
  pc::VideoState last;
  std::vector<pc::ToneEvent> tones;
  std::int64_t elapsed_ms = 0;
};

// Each run is a fresh process: it switches its own machine on, so the fixture's is off.
class RunTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    machine.reset();
  }

  // One run on the date (YYYY, MM, DD at 10:00), with the key script and the switches. The
  // program's path is DIR/kestravo unless program says otherwise.
  RunResult run(int year, int month, int day, const std::string& keys, std::vector<std::string> switches = {}) {
    RecordingFront recorder;
    recorder.set_clock(pc::civil_ms(year, month, day, 10, 0, 0));
    std::vector<pc::Key> parsed;
    std::string error;
    EXPECT_TRUE(pc::parse_key_script(keys, parsed, error)) << error;
    recorder.add_keys(parsed);
    std::vector<std::string> args{program.empty() ? (dir / "kestravo").string() : program};
    args.insert(args.end(), switches.begin(), switches.end());
    RunResult result;
    try {
      result.status = run_kestravo(recorder, args, run_config);
    } catch (const pc::NoKeysLeft&) {
      result.keys_ran_out = true;
    }
    result.err = recorder.err_text();
    result.waits = recorder.waits;
    result.last = recorder.last;
    result.tones = recorder.tones();
    result.elapsed_ms = recorder.elapsed_ms();
    return result;
  }

  bool has_config() const { return exists("KESTRAVO.CFG"); }

  // Screen text helpers (rows 1-25, columns 1-80).
  static std::string row(const pc::VideoState& video, int r) { return pc::screen_row_text(video, r - 1); }
  static bool shows(const pc::VideoState& video, const std::string& text) {
    return pc::screen_text(video).find(text) != std::string::npos;
  }
  // The raw character bytes of n cells from (r, c), 1-based.
  static std::string cells(const pc::VideoState& video, int r, int c, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>(video.ch(r - 1, c - 1 + i));
    return text;
  }
  // Row n of the pop-up's inside (screen row 5 + n, from column 2), trailing blanks dropped.
  static std::string popup_row(const pc::VideoState& video, int n) {
    std::string text = cells(video, 5 + n, 2, 78);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }
  // Every cell of screen rows first..last is a blank (or NUL).
  static bool blank_rows(const pc::VideoState& video, int first, int last) {
    for (int r = first; r <= last; ++r)
      for (int c = 1; c <= 80; ++c)
        if (video.ch(r - 1, c - 1) != ' ' && video.ch(r - 1, c - 1) != 0) return false;
    return true;
  }

  std::string program;           // the program's path when not DIR/kestravo
  pc::MachineConfig run_config;  // the machine each run switches on
};
