// The live speaker's changes on their way from the program to the sound card's callback.
//
// The program stamps each change with the moment it was made, on a clock counted in samples;
// the callback maps those stamps onto its own sample position and applies each change on the
// sample its stamp falls on, a fixed latency later. The mapping (position = stamp + offset) is
// set when a burst of sound begins and held until the speaker is silent with nothing pending,
// so every length between changes comes out exactly as the clock measured it, whether the
// changes reach one callback or several, and however the callbacks jitter: a tone set and
// cleared 25 ms later is 25 ms of samples, and each 1 ms back-to-back tone of the noise and
// sweep tunes is 1 ms of samples (48 at 48000 Hz). The next burst keeps the mapping while it
// still holds within a quarter of the latency (so silences keep their lengths too), and takes
// up the device afresh when it has drifted further. A change that arrives after its sample
// has been played (a device that starts late, or takes samples faster than the clock runs)
// moves the rest of the burst later with it: the tone it ends is longer, none is cut short.
//
// Nothing here sleeps or reads a clock: the callback is given the time of its call, so tests
// drive the queue with made-up times.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "frontend/audio/render.h"

namespace kaudio {

// The speaker changes on their way from the program's thread to the audio callback, each
// stamped with the sample it takes effect on.
class ToneQueue {
 public:
  // Changes that may wait for the callback at once; past that the oldest is dropped (the
  // device has stopped asking for samples; the latest state matters most).
  static constexpr std::size_t capacity = 1024;

  ToneQueue(int rate_hz, std::int64_t latency_samples);

  // The program's side: a change to divisor (0: silence) made at clock time at (in samples).
  void push(std::uint16_t divisor, std::int64_t at);
  // The callback's side: the next count samples, for a callback made at clock time now.
  void render(std::int16_t* out, std::size_t count, std::int64_t now);
  // Silence from the next sample on: pending changes are dropped.
  void silence();
  // Back to the state of a freshly opened device: position 0, silent, nothing pending.
  void reset();
  // Samples rendered so far.
  std::int64_t position() const;

 private:
  struct Change {
    std::int64_t at = 0;
    std::uint16_t divisor = 0;
  };

  void drop_front();

  int rate_hz_;
  std::int64_t latency_;
  mutable std::mutex mutex_;  // the program's thread against the audio thread
  std::array<Change, capacity> ring_{};
  std::size_t front_ = 0;
  std::size_t size_ = 0;
  kwav::SquareWave wave_;
  std::int64_t position_ = 0;
  std::int64_t offset_ = 0;  // the sample a stamp lands on is stamp + offset_
  bool anchored_ = false;    // offset_ holds for the burst under way
  bool mapped_ = false;      // offset_ has been set since the device opened
};

}  // namespace kaudio
