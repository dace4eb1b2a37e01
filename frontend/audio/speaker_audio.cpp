// The PC speaker on the sound card, through SDL2's audio callback.
#include "frontend/audio/speaker_audio.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "frontend/audio/sdl_library.h"
#include "frontend/audio/tone_queue.h"

namespace kaudio {

namespace {

std::atomic<bool> hushed{false};  // stop_all() was called; every callback renders silence
static_assert(std::atomic<bool>::is_always_lock_free, "stop_all must be async-signal-safe");

std::int64_t steady_us() {
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void discard_log(void*, int, SDL_LogPriority, const char*) {}

// Standard error goes to /dev/null while it lives: the sound libraries report a missing
// device there on their own, and the terminal is not theirs to write on.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null_fd >= 0) quiet_ = ::dup2(null_fd, STDERR_FILENO) >= 0;
    if (null_fd >= 0) ::close(null_fd);
  }
  ~QuietStderr() {
    if (quiet_) ::dup2(saved_, STDERR_FILENO);
    if (saved_ >= 0) ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
  bool quiet_ = false;
};

}  // namespace

struct AudioSpeaker::Impl {
  explicit Impl(Clock clock_us)
      : clock(std::move(clock_us)), epoch_us(clock()), queue(rate_hz, std::int64_t{latency_ms} * rate_hz / 1000) {}

  // The clock in samples since the speaker was made.
  std::int64_t now_samples() const { return (clock() - epoch_us) * rate_hz / 1'000'000; }

  bool open();
  static void callback(void* self, Uint8* stream, int bytes);

  Clock clock;
  std::int64_t epoch_us;
  ToneQueue queue;
  const SdlLibrary* sdl = nullptr;
  // Shutting SDL's audio part down after a failed open waits for its device-watching thread
  // (about 100 ms on a machine without sound), so it is done on a thread of its own, and the
  // first tone is no longer than any other. stop() waits for it.
  std::thread closer;
  SDL_AudioDeviceID device = 0;
  bool unavailable = false;  // the open failed once: the machine has no sound
};

bool AudioSpeaker::Impl::open() {
  sdl = sdl_library();
  if (sdl == nullptr) return false;
  sdl->set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl->log_set_output_function(discard_log, nullptr);
  const QuietStderr quiet;
  if (sdl->init_sub_system(SDL_INIT_AUDIO) != 0) return false;
  SDL_AudioSpec want{};
  want.freq = rate_hz;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = buffer_samples;
  want.callback = callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  queue.reset();
  device = sdl->open_audio_device(nullptr, 0, &want, &got, 0);  // SDL converts to the device's format
  if (device == 0) {
    closer = std::thread([lib = sdl] { lib->quit_sub_system(SDL_INIT_AUDIO); });
    return false;
  }
  sdl->pause_audio_device(device, 0);
  return true;
}

void AudioSpeaker::Impl::callback(void* self, Uint8* stream, int bytes) {
  auto& impl = *static_cast<Impl*>(self);
  const auto total = static_cast<std::size_t>(bytes) / sizeof(std::int16_t);
  const std::int64_t now = impl.now_samples();
  std::array<std::int16_t, buffer_samples> chunk{};
  for (std::size_t done = 0; done < total;) {
    const std::size_t count = std::min(chunk.size(), total - done);
    // The chunks follow one another in time; rendering goes on while hushed, so time runs on.
    impl.queue.render(chunk.data(), count, now + static_cast<std::int64_t>(done));
    std::memcpy(stream + done * sizeof(std::int16_t), chunk.data(), count * sizeof(std::int16_t));
    done += count;
  }
  if (hushed.load()) std::memset(stream, 0, static_cast<std::size_t>(bytes));
}

AudioSpeaker::AudioSpeaker() : AudioSpeaker(steady_us) {}

AudioSpeaker::AudioSpeaker(Clock clock_us) : impl_(std::make_unique<Impl>(std::move(clock_us))) {}

AudioSpeaker::~AudioSpeaker() { stop(); }

void AudioSpeaker::set_divisor(std::uint16_t divisor) {
  Impl& impl = *impl_;
  if (impl.unavailable) return;
  if (impl.device == 0) {
    if (divisor == 0) return;  // silence needs no device
    if (!impl.open()) {
      impl.unavailable = true;
      return;
    }
  }
  impl.queue.push(divisor, impl.now_samples());
}

void AudioSpeaker::stop() {
  Impl& impl = *impl_;
  if (impl.closer.joinable()) impl.closer.join();
  if (impl.device != 0) {
    impl.queue.silence();
    impl.sdl->close_audio_device(impl.device);  // waits for the audio thread to finish
    impl.device = 0;
    impl.sdl->quit_sub_system(SDL_INIT_AUDIO);
  }
  // Also when nothing was open: a hush from a stop signal before the first tone must not
  // silence the tones after the resume.
  hushed.store(false);
}

void AudioSpeaker::stop_all() noexcept { hushed.store(true); }

bool AudioSpeaker::is_open() const { return impl_->device != 0; }

std::int64_t AudioSpeaker::samples_rendered() const { return impl_->queue.position(); }

}  // namespace kaudio
