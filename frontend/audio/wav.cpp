// WAV files of the speaker.
#include "frontend/audio/wav.h"

#include <limits>
#include <string_view>

#include "platform/output_file.h"

namespace kwav {

namespace {

// 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header. The RIFF size field
// leaves out its own tag and itself, hence the header_bytes - 8 below.
constexpr std::uint32_t header_bytes = 44;

// Low byte first, by shifts, so the result doesn't depend on the host's byte order.
void put16(std::vector<std::uint8_t>& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(value >> 16));
}

// A tag literal is four characters and the closing NUL, which is not copied; a literal of another
// length doesn't compile.
void put_tag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int rate_hz) {
  constexpr std::uint64_t max_data = std::numeric_limits<std::uint32_t>::max() - (header_bytes - 8);
  // The RIFF size is the larger of the two sizes, so it sets the limit: 36 + data must fit 32
  // bits.
  if (!valid_rate(rate_hz) || samples.size() * 2 > max_data) return {};
  const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(rate_hz);
  std::vector<std::uint8_t> out;
  out.reserve(header_bytes + data_size);
  put_tag(out, "RIFF");
  // One second at 48000 Hz has 96000 data bytes, so 96036 goes here.
  put32(out, header_bytes - 8 + data_size);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);        // the PCM format chunk's size
  put16(out, 1);         // PCM
  put16(out, 1);         // mono
  put32(out, rate);      // samples a second
  put32(out, rate * 2);  // bytes a second
  put16(out, 2);         // bytes a sample frame
  put16(out, 16);        // bits a sample
  put_tag(out, "data");
  put32(out, data_size);
  // The cast keeps the two's complement bits: -2 becomes FFFEh, written FE FF.
  for (const std::int16_t sample : samples) put16(out, static_cast<std::uint16_t>(sample));
  return out;
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate_hz, std::string& error) {
  const std::vector<std::uint8_t> bytes = wav_bytes(samples, rate_hz);
  // Empty means refused: even a file with no samples has its 44 header bytes.
  if (bytes.empty()) {
    error = "cannot write " + path + ": no WAV file has " + std::to_string(samples.size()) + " samples at " +
        std::to_string(rate_hz) + " Hz";
    return false;
  }
  return pc::write_output(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

bool write_wav(const std::string& path, const std::vector<pc::ToneEvent>& tones, std::int64_t end_ms,
               std::string& error, int rate_hz) {
  // A bad rate never reaches render_speaker; the other overload refuses it and words the error.
  if (!valid_rate(rate_hz)) return write_wav(path, {}, rate_hz, error);
  return write_wav(path, render_speaker(tones, end_ms, rate_hz), rate_hz, error);
}

}  // namespace kwav
