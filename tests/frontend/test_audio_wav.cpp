// WAV files of the speaker: the header a player needs, the samples as written, failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "frontend/audio/render.h"
#include "frontend/audio/wav.h"

namespace {

// Starts at the highest-addressed byte and shifts down, so the byte at `at` ends up lowest: 44 AC
// 00 00 reads as 0xAC44, 44100. Nothing is bounds-checked, so both tests assert the size before
// reading; `bytes` is at most 4, the width of the result.
std::uint32_t le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + static_cast<std::size_t>(i)];
  return v;
}

std::string tag(const std::vector<std::uint8_t>& b, std::size_t at) {
  return std::string(b.begin() + at, b.begin() + at + 4);
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty, so
// it shows up as a wrong size.
std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(AudioWav, HeaderDescribesMono16BitPcmAndSamplesFollowLittleEndian) {
  // The samples cover a small value, a negative one (-2 is FE FF), one with two distinct bytes to
  // show their order, and the lowest 16-bit value.
  const std::vector<std::uint8_t> b = kwav::wav_bytes({1, -2, 0x1234, -32768}, 44100);
  ASSERT_EQ(b.size(), 44u + 8u);
  EXPECT_EQ(tag(b, 0), "RIFF");
  // The RIFF size leaves out the tag and the size field itself: 52 bytes in all less 8 is 44.
  EXPECT_EQ(le(b, 4, 4), 36u + 8u);
  EXPECT_EQ(tag(b, 8), "WAVE");
  EXPECT_EQ(tag(b, 12), "fmt ");
  EXPECT_EQ(le(b, 16, 4), 16u);
  EXPECT_EQ(le(b, 20, 2), 1u);  // PCM
  EXPECT_EQ(le(b, 22, 2), 1u);  // mono
  EXPECT_EQ(le(b, 24, 4), 44100u);
  // Bytes a second: 44100 samples of 2 bytes on one channel.
  EXPECT_EQ(le(b, 28, 4), 88200u);
  EXPECT_EQ(le(b, 32, 2), 2u);
  EXPECT_EQ(le(b, 34, 2), 16u);
  EXPECT_EQ(tag(b, 36), "data");
  EXPECT_EQ(le(b, 40, 4), 8u);
  EXPECT_EQ(std::vector<std::uint8_t>(b.begin() + 44, b.end()),
            (std::vector<std::uint8_t>{0x01, 0x00, 0xFE, 0xFF, 0x34, 0x12, 0x00, 0x80}));
  // A refused rate gives no bytes at all, not even a header.
  EXPECT_TRUE(kwav::wav_bytes({1}, 100).empty());
}

TEST(AudioWav, ToneLogIsWrittenAsItsRenderingAndFailuresAreReported) {
  const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "kestravo_wav_test";
  // A failed ASSERT returns before the cleanup at the end, so leftovers of an earlier run are
  // cleared here.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const std::vector<pc::ToneEvent> tones = {{0, 2711}, {25, 0}};

  std::string error;
  // 30 ms at 48000 samples a second: 1440 samples. Divisor 2711 (440 Hz) is a period of
  // 109.06 samples, high for its first half (samples 0-54, 110-...), then silence from 25 ms
  // (sample 1200) on; sample 1199 falls late in a low half.
  ASSERT_TRUE(kwav::write_wav((dir / "beep.wav").string(), tones, 30, error)) << error;
  const std::vector<std::uint8_t> beep = read_file(dir / "beep.wav");
  ASSERT_EQ(beep.size(), 44u + 2880u);
  EXPECT_EQ(le(beep, 24, 4), 48000u);
  EXPECT_EQ(le(beep, 28, 4), 96000u);
  EXPECT_EQ(le(beep, 40, 4), 2880u);
  // The cast restores the sign: -8192 is stored as 00 E0, which le() returns as 57344.
  const auto sample = [&](std::size_t n) { return static_cast<std::int16_t>(le(beep, 44 + 2 * n, 2)); };
  // The pairs straddle each edge: the first flip is due at 54.53, so sample 54 is still high and
  // 55 is low.
  const std::pair<std::size_t, std::int16_t> samples[] = {{0, 8192},   {54, 8192},    {55, -8192}, {109, -8192},
                                                          {110, 8192}, {1199, -8192}, {1200, 0},   {1439, 0}};
  for (const auto& [n, value] : samples) EXPECT_EQ(sample(n), value) << "sample " << n;
  ASSERT_TRUE(kwav::write_wav((dir / "empty.wav").string(), std::vector<pc::ToneEvent>{}, 0,
                              error));  // a run without time: a valid empty file
  EXPECT_EQ(read_file(dir / "empty.wav").size(), 44u);

  const std::string missing = (dir / "no-such-dir" / "x.wav").string();
  EXPECT_FALSE(kwav::write_wav(missing, tones, 30, error));
  EXPECT_EQ(error, "cannot write " + missing + ": No such file or directory");
  // The rate of 7 is refused without leaving a file behind, as the next check shows.
  EXPECT_FALSE(kwav::write_wav((dir / "bad-rate.wav").string(), tones, 30, error, 7));
  EXPECT_FALSE(std::filesystem::exists(dir / "bad-rate.wav"));
  std::filesystem::remove_all(dir);
}

}  // namespace
