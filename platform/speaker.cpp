// The speaker: channel 2 of the interval timer.
#include "platform/speaker.h"

#include "platform/internal.h"
#include "platform/machine.h"

namespace {

std::uint16_t divisor = 0;  // 0: silent
std::int64_t last_change_ms = 0;

void change_to(std::uint16_t next) {
  pc::FrontEnd& front = pc::front_end();
  if (divisor != 0) {
    // A tone set right after the last change still sounds for its fixed short length. A clock
    // set back meanwhile (summer time ending) tells nothing of that time: no wait then.
    const std::int64_t elapsed = front.clock_ms() - last_change_ms;
    if (elapsed >= 0 && elapsed < static_cast<std::int64_t>(pc::back_to_back_tone_ms))
      front.sleep_ms(static_cast<std::uint32_t>(pc::back_to_back_tone_ms - elapsed));
  }
  divisor = next;
  last_change_ms = front.clock_ms();
  front.speaker(next);
}

}  // namespace

namespace pc {

double divisor_hz(std::uint16_t d) { return d == 0 ? 0.0 : static_cast<double>(timer_clock_hz) / d; }

std::uint16_t speaker_divisor() { return divisor; }

namespace internal {
void reset_speaker(const MachineConfig&) {
  divisor = 0;
  last_change_ms = 0;
}
}  // namespace internal
}  // namespace pc

void tone_on(std::uint16_t freq_hz) {
  if (freq_hz <= 18) return;  // the divisor would not fit the timer's 16 bits
  change_to(static_cast<std::uint16_t>(pc::timer_clock_hz / freq_hz));
}

void tone_off() {
  if (divisor != 0) change_to(0);
}
