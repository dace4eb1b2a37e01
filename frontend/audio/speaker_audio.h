// The PC speaker on the machine's sound card (SDL2 audio): the terminal front end's speaker.
//
// set_divisor sounds the square wave at exactly 1193181 / divisor Hz (0: silence), changing
// pitch with no gap; each change is stamped with the moment it was made and sounds a fixed
// 20 ms later on the very sample that moment maps to, so every tone lasts as long as the
// program let it: a 25 ms beep is 25 ms of samples, a 1 ms back-to-back tone of the noise and
// sweep tunes is 1 ms (see tone_queue.h).
//
// The device is opened at the first tone, so a run without sound never touches the audio
// system and never even loads SDL2 (sdl_library.h); only SDL's audio part is started, and SDL
// is told to leave signals alone. A machine
// without a sound device runs silently: the failed open prints nothing (what the sound
// libraries would print while trying is sent to /dev/null for the moment of the open), takes
// no time again, and every later call does nothing. SDL's own drivers work as anywhere else:
// SDL_AUDIODRIVER=dummy, or SDL_AUDIODRIVER=disk with SDL_DISKAUDIOFILE=<file> for CI.
//
// All members are for the program's thread; stop_all() is the one exception.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace kaudio {

// The emulated speaker on the machine's sound device: each change queued for the audio
// callback, which plays the square wave a fixed latency later.
class AudioSpeaker {
 public:
  static constexpr int rate_hz = 48000;
  static constexpr int buffer_samples = 256;  // 5.3 ms a callback
  static constexpr int latency_ms = 20;       // from a change to its sample

  // A monotonic clock in microseconds. The default is std::chrono::steady_clock; tests give
  // their own to stamp changes with made-up times. It is also read from the audio thread.
  using Clock = std::function<std::int64_t()>;

  AudioSpeaker();
  explicit AudioSpeaker(Clock clock_us);
  ~AudioSpeaker();  // stop()
  AudioSpeaker(const AudioSpeaker&) = delete;
  AudioSpeaker& operator=(const AudioSpeaker&) = delete;

  // The speaker's timer divisor from now on; 0 silences it. Opens the device at the first tone
  // (and at the first tone after stop()).
  void set_divisor(std::uint16_t divisor);
  // Silences at once and closes the device (returning SDL's audio part). Idempotent, and cheap
  // when nothing is open; for every way out: exit, error exits, signals' normal paths, suspend.
  void stop();

  // The emergency stop for a signal handler: async-signal-safe (it only stores a lock-free
  // atomic flag). From the next audio buffer on, every AudioSpeaker of the process renders
  // silence (what the sound system has already buffered, a few ms, still plays); the device
  // stays open. The hush lasts until stop() is called, which is still needed from the normal
  // path to close the device; tones after that sound again.
  static void stop_all() noexcept;

  // A device is open.
  bool is_open() const;
  // Samples the device has taken since it was opened (tests follow the device by it).
  std::int64_t samples_rendered() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kaudio
