// The live speaker's queue, driven as the sound card drives it but with made-up times: the
// program's changes are stamped on a clock counted in samples, and each callback is told when
// it is made. Whatever the callbacks' timing, every length between changes must come out as
// the stamps measured it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frontend/audio/tone_queue.h"
#include "tests/frontend/test_audio_wave.h"
#include "tests/support/table.h"

namespace {

using audio_test::sound_spans;
using audio_test::Span;

constexpr int rate = 48000;
constexpr std::int64_t latency = 960;  // 20 ms
constexpr std::size_t buffer = 256;

struct Change {
  std::int64_t at = 0;  // clock time, in samples
  std::uint16_t divisor = 0;
};

// Plays the program's changes into the queue as they are made, between callbacks made at
// callback_time(k); returns the samples of `callbacks` callbacks.
std::vector<std::int16_t> run_device(const std::vector<Change>& changes,
                                     const std::function<std::int64_t(int)>& callback_time, int callbacks) {
  kaudio::ToneQueue queue(rate, latency);
  std::vector<std::int16_t> out(buffer * static_cast<std::size_t>(callbacks));
  std::size_t next = 0;
  for (int k = 0; k < callbacks; ++k) {
    const std::int64_t now = callback_time(k);
    while (next < changes.size() && changes[next].at <= now) {
      queue.push(changes[next].divisor, changes[next].at);
      ++next;
    }
    queue.render(out.data() + buffer * static_cast<std::size_t>(k), buffer, now);
  }
  return out;
}

// The same changes rendered straight, each on the sample of its stamp.
std::vector<std::int16_t> ideal(const std::vector<Change>& changes, std::size_t samples) {
  std::vector<std::int16_t> out(samples);
  kwav::SquareWave wave(rate);
  std::size_t pos = 0;
  for (const Change& c : changes) {
    wave.fill(out.data() + pos, static_cast<std::size_t>(c.at) - pos);
    pos = static_cast<std::size_t>(c.at);
    wave.set_divisor(c.divisor);
  }
  wave.fill(out.data() + pos, samples - pos);
  return out;
}

// The trill's pattern: 20 ms at 1000 Hz and 20 ms at 800 Hz, changed with no gap, from 500.
std::vector<Change> trill(int pairs) {
  std::vector<Change> changes;
  for (int i = 0; i < 2 * pairs; ++i)
    changes.push_back({500 + 960 * i, static_cast<std::uint16_t>(i % 2 ? 1491 : 1193)});
  changes.push_back({500 + 960 * 2 * pairs, 0});
  return changes;
}

TEST(AudioQueue, ToneSetAndClearedBetweenTwoCallbacksIsAllThere) {
  struct Case {
    const char* name;
    std::vector<Change> changes;
    std::int64_t first_callback;  // then one every 256 samples
    Span want;
  };
  const std::vector<Case> cases = {
      // Seen by the callback at 256 (its first sample 256): each sounds the latency after its stamp.
      {"5 ms between two callbacks", {{10, 2711}, {250, 0}}, 0, {970, 1210}},
      // 25 ms made before a callback that comes later than the latency: at once, and whole.
      {"25 ms before a late callback", {{100, 2711}, {1300, 0}}, 1400, {0, 1200}},
  };
  kt::each_case(cases, [&](const Case& c) {
    SCOPED_TRACE(c.name);
    const std::vector<std::int16_t> out = run_device(
        c.changes, [&](int k) { return c.first_callback + 256 * k; }, 20);
    EXPECT_EQ(sound_spans(out), std::vector<Span>{c.want});
  });
}

TEST(AudioQueue, WaveIsTheIdealOneDelayedWhateverTheCallbacksTiming) {
  const std::vector<Change> changes = trill(20);  // 0.8 s, 41 changes
  struct Timing {
    const char* name;
    std::function<std::int64_t(int)> at;
  };
  const std::vector<Timing> timings = {
      {"steady", [](int k) { return 256 * k; }},
      {"jittering by up to 4 ms", [](int k) { return 256 * k + (k * 7919 % 193) - 96; }},
      {"starting 100 ms late", [](int k) { return 4800 + 256 * k; }},
      {"running 1% fast", [](int k) { return 256 * k * 99 / 100; }},
  };
  const std::size_t samples = 256 * 200;
  const std::vector<std::int16_t> want = ideal(changes, samples);
  kt::each_case(timings, [&](const Timing& timing) {
    const std::vector<std::int16_t> got = run_device(changes, timing.at, 200);
    const std::vector<Span> spans = sound_spans(got);
    ASSERT_EQ(spans.size(), 1u);
    ASSERT_EQ(spans[0].end - spans[0].begin, 40u * 960u);
    EXPECT_TRUE(std::equal(want.begin() + 500, want.begin() + 500 + 40 * 960,
                           got.begin() + static_cast<std::ptrdiff_t>(spans[0].begin)));
  });
}

// A device's timing named: the sample it takes at its k-th callback.
using NamedTiming = std::pair<const char*, std::function<std::int64_t(int)>>;

// A timing's name, for the case it is.
const char* timing_name(const NamedTiming& timing) { return timing.first; }

// Devices that take samples faster or slower than the clock runs, as the real one does a little.
std::vector<NamedTiming> off_the_clock(int percent) {
  return {
      {"fast", [=](int k) { return 256 * k * 100 / (100 + percent); }},
      {"slow", [=](int k) { return 256 * k * (100 + percent) / 100; }},
  };
}

TEST(AudioQueue, DeviceOffTheClockKeepsEveryBeepWhole) {
  // 10 ms on, 40 ms off (longer than the latency, so the queue runs dry), 50 times. A device
  // that keeps time, however its callbacks jitter, gives every silence exactly too; on one
  // that drifts (1% here) the silences take up the drift, the beeps never: a new burst starts
  // at most a quarter of the latency and a buffer early.
  std::vector<Change> changes;
  for (int i = 0; i < 50; ++i) {
    changes.push_back({2400 * i, 2711});
    changes.push_back({2400 * i + 480, 0});
  }
  auto timings = off_the_clock(1);
  timings.emplace_back("jittering by up to 4 ms", [](int k) { return 256 * k + (k * 7919 % 193) - 96; });
  kt::each_case(timings, timing_name, [&](const auto& timing) {
    const auto& [name, at] = timing;
    const bool keeps_time = name == std::string("jittering by up to 4 ms");
    const std::vector<Span> spans = sound_spans(run_device(changes, at, 600));
    ASSERT_EQ(spans.size(), 50u);
    for (std::size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].end - spans[i].begin, 480u);
      if (i + 1 == spans.size()) continue;
      const std::size_t silence = spans[i + 1].begin - spans[i].end;
      if (keeps_time) {
        EXPECT_EQ(silence, 1920u);
      } else {
        EXPECT_GE(silence, 1920u - latency / 4 - buffer);
      }
    }
  });
}

TEST(AudioQueue, DeviceOutrunningTheClockInALongBurstStretchesItNeverCutsIt) {
  // 1.5 s of trill with no silence, the device 10% off: a fast one soon finds changes after
  // their sample.
  const std::vector<Change> changes = trill(38);
  kt::each_case(off_the_clock(10), timing_name, [&](const auto& timing) {
    const auto& [name, at] = timing;
    const std::vector<Span> spans = sound_spans(run_device(changes, at, 400));
    ASSERT_EQ(spans.size(), 1u);
    const std::size_t length = spans[0].end - spans[0].begin;
    EXPECT_GE(length, 76u * 960u);
    if (name == std::string("fast")) {
      EXPECT_GT(length, 76u * 960u);  // the late path was taken
    } else {
      EXPECT_EQ(length, 76u * 960u);
    }
  });
}

TEST(AudioQueue, NewBurstAfterSilenceIsTakenUpAgainAtTheLatency) {
  // The device runs 2% slow: over 10 s of silence it falls 200 ms behind the clock. The
  // second beep must still sound within the latency of the callback that first sees it.
  const auto at = [](int k) { return static_cast<std::int64_t>(256 * k * 102 / 100); };
  const std::int64_t second = 500 + 480000;
  const std::vector<std::int16_t> out =
      run_device({{500, 2711}, {1700, 0}, {second, 2711}, {second + 1200, 0}}, at, 2000);
  const std::vector<Span> spans = sound_spans(out);
  ASSERT_EQ(spans.size(), 2u);
  int seen = 0;
  while (at(seen) < second) ++seen;
  const auto seen_at = static_cast<std::size_t>(256 * seen);
  EXPECT_GE(spans[1].begin, seen_at);
  EXPECT_LE(spans[1].begin, seen_at + static_cast<std::size_t>(latency));
  EXPECT_EQ(spans[1].end - spans[1].begin, 1200u);
}

TEST(AudioQueue, SilenceStopsAtOnceAndAFullQueueKeepsTheLatestChanges) {
  kaudio::ToneQueue queue(rate, latency);
  std::vector<std::int16_t> out(buffer);
  queue.push(2711, 0);
  queue.render(out.data(), buffer, 0);
  queue.render(out.data(), buffer, 256);
  queue.render(out.data(), buffer, 512);
  queue.render(out.data(), buffer, 768);  // sounding from sample 960
  EXPECT_NE(out.back(), 0);
  queue.push(0, 2000);
  queue.silence();  // the pending stop is dropped too: nothing more sounds
  queue.push(0, 2000);
  queue.render(out.data(), buffer, 1024);
  EXPECT_EQ(out, std::vector<std::int16_t>(buffer, 0));

  // Far more changes than fit, with no callback between: the last ones win.
  for (std::size_t i = 0; i < kaudio::ToneQueue::capacity + 10; ++i) queue.push(2711, 1280);
  queue.push(0, 1281);
  for (int k = 0; k < 10; ++k) queue.render(out.data(), buffer, 1280 + 256 * k);
  EXPECT_EQ(out, std::vector<std::int16_t>(buffer, 0));
  EXPECT_EQ(queue.position(), 15 * 256);
}

}  // namespace
