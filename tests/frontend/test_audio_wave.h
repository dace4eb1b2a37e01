// Reading the speaker's samples back: where the square wave flips, where sound starts and
// ends, and a check of a stretch of samples against the tones it should hold.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "frontend/audio/render.h"
#include "platform/speaker.h"

namespace audio_test {

// The pitch tone_on(freq_hz) sounds: the timer's clock over the integer divisor.
inline double pitch_hz(std::uint16_t freq_hz) {
  return static_cast<double>(pc::timer_clock_hz) / (pc::timer_clock_hz / freq_hz);
}

// A stretch of sound at one pitch, or of silence (hz 0). Adjacent sounding segments are one
// unbroken wave whose phase runs on; a segment after silence starts a fresh period.
struct Segment {
  double start_ms = 0;
  double end_ms = 0;
  double hz = 0;
};

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
  friend bool operator==(const Span&, const Span&) = default;
};

// Maximal runs of non-zero samples.
inline std::vector<Span> sound_spans(const std::vector<std::int16_t>& samples) {
  std::vector<Span> spans;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    if (samples[i] == 0) continue;
    if (spans.empty() || spans.back().end != i) spans.push_back(Span{i, i});
    spans.back().end = i + 1;
  }
  return spans;
}

// The samples where the wave flips sign (from one sounding sample to the next).
inline std::vector<std::size_t> flips(const std::vector<std::int16_t>& samples) {
  std::vector<std::size_t> at;
  for (std::size_t i = 1; i < samples.size(); ++i)
    if (samples[i - 1] != 0 && samples[i] != 0 && (samples[i - 1] > 0) != (samples[i] > 0)) at.push_back(i);
  return at;
}

// Where an ideal square wave of these segments flips, in fractional samples: every half
// period of the running phase, the phase carried across pitch changes.
inline std::vector<double> ideal_flips(const std::vector<Segment>& segments, int rate_hz) {
  std::vector<double> at;
  double phase = 0;  // in periods
  double last_end_ms = -1;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& s = segments[i];
    if (s.hz == 0) continue;
    if (s.start_ms != last_end_ms) phase = 0;
    // A flip is seen on the first sample at or after it; before silence that must still sound.
    const bool wave_goes_on =
        i + 1 < segments.size() && segments[i + 1].hz != 0 && segments[i + 1].start_ms == s.end_ms;
    const double begin = s.start_ms * rate_hz / 1000, end = s.end_ms * rate_hz / 1000;
    const double per_sample = s.hz / rate_hz;
    for (double half = std::floor(phase * 2) + 1;; ++half) {
      const double t = begin + (half / 2 - phase) / per_sample;
      if (wave_goes_on ? t >= end : t > end - 1) break;
      at.push_back(t);
    }
    phase += (end - begin) * per_sample;
    last_end_ms = s.end_ms;
  }
  return at;
}

// The samples hold exactly these segments: silence (0) outside them, the speaker's square
// wave inside, flipping where the ideal wave does to within one sample.
inline void expect_wave(const std::vector<std::int16_t>& samples, const std::vector<Segment>& segments,
                        int rate_hz = kwav::default_rate_hz) {
  std::vector<bool> sounding(samples.size(), false);
  for (const Segment& s : segments) {
    if (s.hz == 0) continue;
    for (auto i = static_cast<std::size_t>(kwav::sample_at_ms(static_cast<std::int64_t>(s.start_ms), rate_hz));
         i < static_cast<std::size_t>(kwav::sample_at_ms(static_cast<std::int64_t>(s.end_ms), rate_hz)) &&
         i < samples.size();
         ++i)
      sounding[i] = true;
  }
  std::size_t wrong = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const bool ok = sounding[i] ? std::abs(samples[i]) == kwav::speaker_amplitude : samples[i] == 0;
    if (!ok && wrong++ < 3) ADD_FAILURE() << "sample " << i << " is " << samples[i];
  }
  EXPECT_EQ(wrong, 0u);
  const std::vector<std::size_t> got = flips(samples);
  const std::vector<double> want = ideal_flips(segments, rate_hz);
  ASSERT_EQ(got.size(), want.size());
  std::size_t off = 0;
  for (std::size_t k = 0; k < got.size(); ++k)
    if (std::abs(static_cast<double>(got[k]) - want[k]) > 1.0 && off++ < 3)
      ADD_FAILURE() << "flip " << k << " at sample " << got[k] << ", the ideal wave flips at " << want[k];
  EXPECT_EQ(off, 0u);
}

}  // namespace audio_test
