// Forwarding the speaker to the audio library.
#include "frontend/terminal/speaker_output.h"

#include "frontend/audio/speaker_audio.h"

namespace pc {

// Owns the audio library's speaker behind a pointer and forwards calls to it; hush goes to a
// static function, needing no object, and destruction stops the sound first.
struct SpeakerOutput::Impl {
  kaudio::AudioSpeaker speaker;
};
SpeakerOutput::SpeakerOutput() : impl_(std::make_unique<Impl>()) {}
void SpeakerOutput::set_divisor(std::uint16_t divisor) { impl_->speaker.set_divisor(divisor); }
void SpeakerOutput::stop() { impl_->speaker.stop(); }
void SpeakerOutput::hush() noexcept { kaudio::AudioSpeaker::stop_all(); }

SpeakerOutput::~SpeakerOutput() { stop(); }

}  // namespace pc
