// The sound-card speaker where no sound is made: the audio system is left alone until the
// first tone, and a machine without a sound device stays silent and quiet.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "frontend/audio/speaker_audio.h"

namespace {

TEST(AudioSpeaker, RunWithoutSoundNeverTouchesTheAudioSystem) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "kestravo_lazy.raw";
  std::filesystem::remove(file);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    kaudio::AudioSpeaker speaker;
    speaker.set_divisor(0);
    speaker.stop();
    speaker.stop();
    kaudio::AudioSpeaker::stop_all();
    EXPECT_FALSE(speaker.is_open());
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  EXPECT_FALSE(std::filesystem::exists(file));
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

TEST(AudioSpeaker, NoSoundDeviceMeansSilenceWithoutAWord) {
  // A driver that is not there at all, and a real one asked for a device that does not exist
  // (its library reports that on standard error by itself).
  for (const char* driver : {"kestravo-no-such-driver", "alsa"}) {
    SCOPED_TRACE(driver);
    setenv("SDL_AUDIODRIVER", driver, 1);
    setenv("AUDIODEV", "kestravo-no-such-device", 1);
    testing::internal::CaptureStderr();
    {
      kaudio::AudioSpeaker speaker;
      speaker.set_divisor(2711);
      EXPECT_FALSE(speaker.is_open());
      speaker.set_divisor(1193);  // no second try
      speaker.set_divisor(0);
      speaker.stop();
      EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("AUDIODEV");
}

}  // namespace
