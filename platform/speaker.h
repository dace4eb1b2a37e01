// The PC speaker, driven by channel 2 of the interval timer (input clock 1193181 Hz).
#pragma once

#include <cstdint>

namespace pc {
// The programmable interval timer's input clock: a tone's divisor is this over its frequency.
inline constexpr std::uint32_t timer_clock_hz = 1193181;
// The PC gave a tone set right after another (with no wait between) the time the machine
// took to pick the next one. The emulation gives each such tone this fixed length, so the
// noise and sweep tunes sound as tunes: a speaker change that follows the last one with less
// than this time between them first lets the sounding tone go on for the rest of it.
inline constexpr std::uint32_t back_to_back_tone_ms = 1;

// The frequency that sounds for a divisor (0: silence).
double divisor_hz(std::uint16_t divisor);
// The divisor the speaker is set to now (0: silent).
std::uint16_t speaker_divisor();

// One speaker change in a recorded tone log: at ms since the start, the divisor set (0:
// silence). Front ends that record the speaker and renderers that play a log share it.
struct ToneEvent {
  std::int64_t at_ms = 0;
  std::uint16_t divisor = 0;
  friend bool operator==(const ToneEvent&, const ToneEvent&) = default;
};
}  // namespace pc

// A frequency of 18 Hz or less is ignored and the tone already sounding goes on; otherwise
// the divisor becomes 1193181 / frequency and the square wave sounds until the next change.
void tone_on(std::uint16_t freq_hz);
void tone_off();
