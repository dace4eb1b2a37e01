// The speaker of the terminal front end: the sound card through the audio library (kaudio),
// kept behind this class so that the front end's headers do not carry the audio library's.
#pragma once

#include <cstdint>
#include <memory>

namespace pc {

// The speaker as the terminal run plays it: on the sound device when one opens, else the
// terminal's bell for a beep.
class SpeakerOutput {
 public:
  SpeakerOutput();
  ~SpeakerOutput();
  SpeakerOutput(const SpeakerOutput&) = delete;
  SpeakerOutput& operator=(const SpeakerOutput&) = delete;

  void set_divisor(std::uint16_t divisor);
  // Silences at once and lets go of the device.
  void stop();
  // Async-signal-safe silence, for the signal handlers.
  static void hush() noexcept;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace pc
