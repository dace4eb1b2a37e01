// The speaker: channel 2 of the interval timer.
#include "platform/speaker.h"

#include "platform/internal.h"
#include "platform/machine.h"

namespace {

std::uint16_t divisor = 0;        // 0: silent
std::int64_t last_change_ns = 0;  // on the monotonic clock

constexpr std::int64_t back_to_back_tone_ns = std::int64_t{pc::back_to_back_tone_ms} * 1'000'000;

void change_to(std::uint16_t next) {
  pc::FrontEnd& front = pc::front_end();
  const std::int64_t now = front.monotonic_ns();
  // A tone set right after the last change still sounds for its fixed short length, up to a
  // deadline counted from that change, so a run of them lasts exactly its count of lengths; one
  // that comes late by less than a length (the machine was slow to wake) is caught up by the
  // next. A clock that went back (a test's virtual one) tells nothing: no wait then.
  const std::int64_t due = last_change_ns + back_to_back_tone_ns;
  if (divisor != 0 && now >= last_change_ns && now < due + back_to_back_tone_ns) {
    pc::internal::wait_until_ns(due);
    last_change_ns = due;
    divisor = next;
    front.speaker(next);
    return;
  }
  divisor = next;
  front.speaker(next);
  // Any other tone lasts from the moment the speaker took it: the wait that follows counts
  // from there, not from the wait before (a first tone may have opened the sound device).
  last_change_ns = front.monotonic_ns();
  pc::internal::schedule_from(last_change_ns);
}

}  // namespace

namespace pc {

double divisor_hz(std::uint16_t d) { return d == 0 ? 0.0 : static_cast<double>(timer_clock_hz) / d; }

std::uint16_t speaker_divisor() { return divisor; }

namespace internal {
void reset_speaker(const MachineConfig&) {
  divisor = 0;
  last_change_ns = 0;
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
