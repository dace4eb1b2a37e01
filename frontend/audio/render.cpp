// The speaker's square wave, rendered from a tone log or fed to the sound card.
#include "frontend/audio/render.h"

#include <algorithm>

#include "platform/speaker.h"

namespace kwav {

bool valid_rate(int rate_hz) { return rate_hz >= min_rate_hz && rate_hz <= max_rate_hz; }

std::int64_t sample_at_ms(std::int64_t ms, int rate_hz) { return ms <= 0 ? 0 : ms * rate_hz / 1000; }

SquareWave::SquareWave(int rate_hz) : rate_(static_cast<std::uint64_t>(rate_hz)) {}

void SquareWave::set_divisor(std::uint16_t divisor) {
  if (divisor == divisor_) return;
  const std::uint64_t period = static_cast<std::uint64_t>(divisor) * rate_;
  if (divisor == 0) {
    phase_ = 0;
  } else if (divisor_ == 0) {
    phase_ = 0;  // from silence: the period starts now
  } else {
    // The same place in the new period: phase / (old * rate) == new_phase / (new * rate).
    phase_ = phase_ * divisor / divisor_;
  }
  divisor_ = divisor;
  period_ = period;
  // The frequency 1193181 / divisor must stay below half the rate.
  audible_ = divisor != 0 && 2 * static_cast<std::uint64_t>(pc::timer_clock_hz) < period;
}

void SquareWave::fill(std::int16_t* out, std::size_t count) {
  if (period_ == 0) {
    std::fill(out, out + count, std::int16_t{0});
    return;
  }
  const std::uint64_t step = pc::timer_clock_hz;  // one sample, in units of 1 / rate timer ticks
  for (std::size_t i = 0; i < count; ++i) {
    const bool high = 2 * phase_ < period_;
    out[i] = !audible_ ? std::int16_t{0} : high ? speaker_amplitude : static_cast<std::int16_t>(-speaker_amplitude);
    phase_ = (phase_ + step) % period_;
  }
}

std::vector<std::int16_t> render_speaker(const std::vector<pc::ToneEvent>& tones, std::int64_t end_ms, int rate_hz) {
  if (!valid_rate(rate_hz)) return {};
  const auto total = static_cast<std::size_t>(sample_at_ms(end_ms, rate_hz));
  std::vector<std::int16_t> samples(total, 0);
  SquareWave wave(rate_hz);
  std::size_t pos = 0;
  for (const pc::ToneEvent& tone : tones) {
    // A change logged out of order takes effect where the rendering has got to.
    const auto at = std::clamp(static_cast<std::size_t>(sample_at_ms(tone.at_ms, rate_hz)), pos, total);
    wave.fill(samples.data() + pos, at - pos);
    pos = at;
    if (pos == total) break;
    wave.set_divisor(tone.divisor);
  }
  wave.fill(samples.data() + pos, total - pos);
  return samples;
}

}  // namespace kwav
