// Forwarding the speaker to the audio library, or keeping it silent without one.
#include "frontend/terminal/speaker_output.h"

#if KESTRAVO_HAVE_AUDIO
#include "frontend/audio/speaker_audio.h"
#endif

namespace pc {

#if KESTRAVO_HAVE_AUDIO
struct SpeakerOutput::Impl {
  kaudio::AudioSpeaker speaker;
};
SpeakerOutput::SpeakerOutput() : impl_(std::make_unique<Impl>()) {}
void SpeakerOutput::set_divisor(std::uint16_t divisor) { impl_->speaker.set_divisor(divisor); }
void SpeakerOutput::stop() { impl_->speaker.stop(); }
void SpeakerOutput::hush() noexcept { kaudio::AudioSpeaker::stop_all(); }
#else
struct SpeakerOutput::Impl {};
SpeakerOutput::SpeakerOutput() = default;
void SpeakerOutput::set_divisor(std::uint16_t) {}
void SpeakerOutput::stop() {}
void SpeakerOutput::hush() noexcept {}
#endif

SpeakerOutput::~SpeakerOutput() { stop(); }

}  // namespace pc
