// The sound-card speaker on SDL's disk driver, which writes what the callback renders to a
// file at about the pace of a real device. These tests wait for the device in real time (a
// few hundred milliseconds in all): CTest labels them "audio-device".
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "frontend/audio/speaker_audio.h"
#include "tests/frontend/test_audio_wave.h"

namespace {

using audio_test::sound_spans;
using audio_test::Span;
using kaudio::AudioSpeaker;

constexpr int samples_per_ms = AudioSpeaker::rate_hz / 1000;

class AudioDevice : public testing::Test {
 protected:
  void SetUp() override {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    file_ = std::filesystem::path(testing::TempDir()) / ("kestravo_" + std::string(test->name()) + ".raw");
    std::filesystem::remove(file_);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override {
    std::filesystem::remove(file_);
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }

  // Waits (at most 2 s) until the device has taken that many samples.
  static void wait_for(const AudioSpeaker& speaker, std::int64_t samples) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (speaker.samples_rendered() < samples && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_GE(speaker.samples_rendered(), samples) << "the disk device stopped taking samples";
  }

  // What the disk driver wrote: the callback's samples, 16-bit, in this machine's byte order.
  std::vector<std::int16_t> written() const {
    std::ifstream in(file_, std::ios::binary);
    std::vector<std::int16_t> samples;
    std::int16_t s = 0;
    while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
    return samples;
  }

  std::filesystem::path file_;
};

TEST_F(AudioDevice, BeepOnTheDeviceIs25msOfItsSquareWave) {
  std::atomic<std::int64_t> clock_us{0};  // the program's clock, moved by hand
  AudioSpeaker speaker([&] { return clock_us.load(); });
  speaker.set_divisor(2711);
  clock_us = 25000;
  speaker.set_divisor(0);
  wait_for(speaker, speaker.samples_rendered() + (AudioSpeaker::latency_ms + 25) * samples_per_ms + 1024);
  speaker.stop();
  EXPECT_FALSE(speaker.is_open());

  const std::vector<std::int16_t> samples = written();
  const std::vector<Span> spans = sound_spans(samples);
  ASSERT_EQ(spans.size(), 1u);
  ASSERT_EQ(spans[0].end - spans[0].begin, 1200u);
  const std::vector<std::int16_t> beep(samples.begin() + static_cast<std::ptrdiff_t>(spans[0].begin),
                                       samples.begin() + static_cast<std::ptrdiff_t>(spans[0].end));
  audio_test::expect_wave(beep, {{0, 25, 1193181.0 / 2711}});
}

TEST_F(AudioDevice, BeepTimedByTheRealClockLastsAsLongAsTheProgramWaited) {
  using clock = std::chrono::steady_clock;
  AudioSpeaker speaker;
  const auto before_on = clock::now();
  speaker.set_divisor(2711);
  const auto after_on = clock::now();
  std::this_thread::sleep_for(std::chrono::milliseconds(25));
  const auto before_off = clock::now();
  speaker.set_divisor(0);
  const auto after_off = clock::now();
  wait_for(speaker, speaker.samples_rendered() + (AudioSpeaker::latency_ms + 10) * samples_per_ms + 1024);
  speaker.stop();

  const auto samples_in = [](clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count() * AudioSpeaker::rate_hz / 1000000;
  };
  const std::vector<Span> spans = sound_spans(written());
  ASSERT_EQ(spans.size(), 1u);
  const auto length = static_cast<std::int64_t>(spans[0].end - spans[0].begin);
  EXPECT_GE(length, samples_in(before_off - after_on) - 1);
  EXPECT_LE(length, samples_in(after_off - before_on) + 1);
}

extern "C" void hush_on_signal(int) { AudioSpeaker::stop_all(); }

TEST_F(AudioDevice, EmergencyStopFromASignalHushesAndStopOpensAfresh) {
  std::atomic<std::int64_t> clock_us{0};
  AudioSpeaker speaker([&] { return clock_us.load(); });
  speaker.set_divisor(1193);  // and never told to stop
  wait_for(speaker, speaker.samples_rendered() + (AudioSpeaker::latency_ms + 10) * samples_per_ms);
  const auto old_handler = std::signal(SIGUSR1, hush_on_signal);
  std::raise(SIGUSR1);
  std::signal(SIGUSR1, old_handler);
  const std::int64_t hushed_at = speaker.samples_rendered();
  wait_for(speaker, hushed_at + 2048);
  EXPECT_TRUE(speaker.is_open());
  speaker.stop();
  EXPECT_FALSE(speaker.is_open());

  std::vector<std::int16_t> samples = written();
  ASSERT_GE(samples.size(), static_cast<std::size_t>(hushed_at + 2048));
  ASSERT_EQ(sound_spans(samples).size(), 1u);
  // Within a buffer of the signal the tone is gone.
  EXPECT_LE(sound_spans(samples)[0].end, static_cast<std::size_t>(hushed_at + AudioSpeaker::buffer_samples));

  // stop() lifted the hush: the next tone opens the device again and sounds.
  std::filesystem::remove(file_);
  speaker.set_divisor(2711);
  EXPECT_TRUE(speaker.is_open());
  wait_for(speaker, (AudioSpeaker::latency_ms + 10) * samples_per_ms);
  speaker.stop();
  samples = written();
  EXPECT_EQ(sound_spans(samples).size(), 1u);
}

TEST_F(AudioDevice, HushBeforeTheFirstToneIsLiftedByStop) {
  // A suspend before any tone: the stop signal hushes, the resume calls stop(); tones sound.
  std::atomic<std::int64_t> clock_us{0};
  AudioSpeaker speaker([&] { return clock_us.load(); });
  AudioSpeaker::stop_all();
  speaker.stop();
  speaker.set_divisor(2711);
  wait_for(speaker, (AudioSpeaker::latency_ms + 10) * samples_per_ms);
  speaker.stop();
  EXPECT_EQ(sound_spans(written()).size(), 1u);
}

}  // namespace
