// The PC speaker as samples: the square wave of the interval timer's channel 2 at exactly
// 1193181 / divisor Hz, for a recorded tone log (kestravo-sim's WAV files, the tests) and for
// the live speaker's audio callback, which share SquareWave.
//
// Time: a change at t ms lands on sample t * rate / 1000 (rounded down); 48000 Hz, the default,
// puts every millisecond on a whole sample, so the 1 ms back-to-back tones of the noise and
// sweep tunes (pc::back_to_back_tone_ms) are 48 samples each, exactly as the log times them,
// even where that is less than two periods of the tone (1400 Hz: 34.1 samples a period).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/speaker.h"

namespace kwav {

// The sample rate of a rendering that names none.
inline constexpr int default_rate_hz = 48000;
// Rates the renderers accept.
inline constexpr int min_rate_hz = 8000;
inline constexpr int max_rate_hz = 192000;
// The square wave's height: a quarter of full scale, so a beep is clear without being harsh.
inline constexpr std::int16_t speaker_amplitude = 8192;

// True for a rate from min_rate_hz to max_rate_hz.
bool valid_rate(int rate_hz);
// The sample on which a moment ms after the start falls (0 for a moment before the start).
std::int64_t sample_at_ms(std::int64_t ms, int rate_hz);

// The speaker's output, sample by sample. The phase is kept in exact integer units (one sample
// advances it by 1193181, one period is divisor * rate), so the frequency never drifts. A new
// divisor keeps the phase's place in the period: the pitch changes with no gap or click. A tone
// that starts from silence starts at the beginning of its period (high). A tone too high for
// the rate to carry (at or above half of it) is rendered silent rather than as an alias the
// PC never made; its phase still runs.
class SquareWave {
 public:
  explicit SquareWave(int rate_hz);

  void set_divisor(std::uint16_t divisor);  // 0: silence
  std::uint16_t divisor() const { return divisor_; }
  void fill(std::int16_t* out, std::size_t count);

 private:
  std::uint64_t rate_;
  std::uint16_t divisor_ = 0;
  std::uint64_t period_ = 0;  // divisor * rate; 0 while silent
  std::uint64_t phase_ = 0;   // 0 <= phase_ < period_
  bool audible_ = false;
};

// The tone log rendered from time 0 to end_ms: sample_at_ms(end_ms) samples, silence before
// the first change. Changes at or after end_ms are cut off; an invalid rate gives no samples.
std::vector<std::int16_t> render_speaker(const std::vector<pc::ToneEvent>& tones, std::int64_t end_ms,
                                         int rate_hz = default_rate_hz);

}  // namespace kwav
