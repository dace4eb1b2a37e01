// The speaker's tunes rendered to samples: each tune is played by the program's sound
// directive on the emulated PC (virtual time), its tone log rendered, and the samples read
// back flip by flip against the ideal wave.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "app/present.h"
#include "frontend/audio/render.h"
#include "frontend/headless/headless.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "screen/telm.h"
#include "tests/frontend/test_audio_wave.h"

namespace {

using audio_test::expect_wave;
using audio_test::pitch_hz;
using audio_test::Segment;

struct Played {
  std::vector<pc::ToneEvent> tones;
  std::int64_t elapsed_ms = 0;
  std::vector<std::int16_t> samples;
};

// One directive line of an entry, presented as the program presents it.
Played play(const char* directive, int rate_hz = kwav::default_rate_hz) {
  pc::Headless front;
  Played played;
  {
    pc::Machine machine(front);
    wndo_init();
    auto* line = static_cast<char*>(dos_alloc(std::strlen(directive) + 1));
    std::strcpy(line, directive);
    present_line(line);  // frees the line
    played.tones = front.tones();
    played.elapsed_ms = front.elapsed_ms();
  }
  played.samples = kwav::render_speaker(played.tones, played.elapsed_ms, rate_hz);
  return played;
}

TEST(AudioRender, BeepIs25msOfItsSquareWaveAtEveryRate) {
  for (const int rate : {48000, 44100, 8000}) {
    SCOPED_TRACE(rate);
    const Played beep = play("@S[1][440]\n", rate);
    EXPECT_EQ(beep.tones, (std::vector<pc::ToneEvent>{{0, 2711}, {25, 0}}));
    ASSERT_EQ(beep.elapsed_ms, 25);
    EXPECT_EQ(beep.samples.size(), static_cast<std::size_t>(25 * rate / 1000));
    expect_wave(beep.samples, {{0, 25, 1193181.0 / 2711}}, rate);
  }
}

TEST(AudioRender, BeepAt18HzIs25msOfSilence) {
  const Played beep = play("@S[1][18]\n");
  EXPECT_TRUE(beep.tones.empty());
  EXPECT_EQ(beep.samples, std::vector<std::int16_t>(1200, 0));
}

TEST(AudioRender, TwoToneChangesPitchWithoutAGap) {
  const Played tune = play("@S[4][1]\n");
  ASSERT_EQ(tune.elapsed_ms, 600);
  expect_wave(tune.samples, {{0, 300, pitch_hz(600)}, {300, 600, pitch_hz(440)}});
}

TEST(AudioRender, TrillTwiceIsTwoRunsOfAlternatingPitchesEachFollowedByASecond) {
  const Played tune = play("@S[2][2]\n");
  ASSERT_EQ(tune.elapsed_ms, 4800);
  std::vector<Segment> segments;
  for (const double rep_ms : {0.0, 2400.0}) {
    for (int i = 0; i < 70; ++i)
      segments.push_back({rep_ms + 20.0 * i, rep_ms + 20.0 * (i + 1), pitch_hz(i % 2 == 0 ? 1000 : 800)});
  }
  expect_wave(tune.samples, segments);
}

TEST(AudioRender, SweepGivesEachOfIts1100PitchesItsMillisecond) {
  const Played tune = play("@S[5][1]\n");
  ASSERT_EQ(tune.elapsed_ms, 1110);  // 1100 tones of pc::back_to_back_tone_ms, then 10 ms
  std::vector<Segment> segments;
  for (int i = 0; i < 1100; ++i)
    segments.push_back({1.0 * i, 1.0 * i + 1, pitch_hz(static_cast<std::uint16_t>(1400 - i))});
  expect_wave(tune.samples, segments);  // at 1400 Hz a 1 ms tone is 1.4 periods, and is kept so
}

TEST(AudioRender, NoiseSoundsWithoutABreakForAMillisecondATone) {
  const Played tune = play("@S[3][1]\n");
  ASSERT_EQ(tune.tones.size(), 1002u);  // 1001 tones and the stop
  EXPECT_EQ(audio_test::sound_spans(tune.samples), (std::vector<audio_test::Span>{{0, 1001 * 48}}));
}

TEST(AudioRender, TheLogIsCutAtItsEndAndOddInputsGiveWhatTheySay) {
  const std::vector<pc::ToneEvent> tones = {{0, 2711}, {10, 0}, {20, 2711}};
  EXPECT_EQ(kwav::render_speaker(tones, 20).size(), 960u);  // the change at the end is cut off
  expect_wave(kwav::render_speaker(tones, 20), {{0, 10, 1193181.0 / 2711}});
  EXPECT_TRUE(kwav::render_speaker(tones, 0).empty());
  EXPECT_TRUE(kwav::render_speaker(tones, -5).empty());
  EXPECT_TRUE(kwav::render_speaker(tones, 20, 0).empty());
  EXPECT_TRUE(kwav::render_speaker(tones, 20, 1000000).empty());
  // 1193181 / 18 Hz is far past what 48000 samples a second carry: silence, not an alias.
  EXPECT_EQ(kwav::render_speaker({{0, 18}}, 5), std::vector<std::int16_t>(240, 0));
  // A change logged out of order takes effect where the rendering has got to: the later entry wins.
  EXPECT_EQ(kwav::render_speaker({{10, 2711}, {5, 0}}, 20), std::vector<std::int16_t>(960, 0));
}

TEST(AudioRender, SquareWaveKeepsItsPhaseAcrossPitchChangesInAnyChunking) {
  // One buffer at a time, as the sound card asks, gives the same wave as the whole at once.
  kwav::SquareWave whole(48000), chunked(48000);
  std::vector<std::int16_t> a(4800), b(4800);
  whole.set_divisor(1988);
  chunked.set_divisor(1988);
  whole.fill(a.data(), 2400);
  for (std::size_t at = 0; at < 2400; at += 100) chunked.fill(b.data() + at, 100);
  whole.set_divisor(2711);
  chunked.set_divisor(2711);
  whole.fill(a.data() + 2400, 2400);
  for (std::size_t at = 2400; at < 4800; at += 7) chunked.fill(b.data() + at, std::min<std::size_t>(7, 4800 - at));
  EXPECT_EQ(a, b);
  expect_wave(a, {{0, 50, 1193181.0 / 1988}, {50, 100, 1193181.0 / 2711}});
}

}  // namespace
