// WAV files of the speaker: mono, 16-bit PCM, little-endian, one RIFF "fmt " and "data" chunk.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/audio/render.h"

namespace kwav {

// The whole file's bytes: the 44-byte header, then the samples. Empty when the rate is not
// valid_rate() or the samples would not fit the format's 32-bit sizes.
std::vector<std::uint8_t> wav_bytes(const std::vector<std::int16_t>& samples, int rate_hz);

// Writes the samples as a WAV file through the output writer (platform/output_file.h), so a
// write that fails keeps the old file; false, with error "cannot write PATH: REASON", when the
// file cannot be written or wav_bytes is empty.
bool write_wav(const std::string& path, const std::vector<std::int16_t>& samples, int rate_hz, std::string& error);

// The one call for a recorded run: renders the tone log from time 0 to end_ms (the run's
// elapsed virtual time) and writes it.
bool write_wav(const std::string& path, const std::vector<pc::ToneEvent>& tones, std::int64_t end_ms,
               std::string& error, int rate_hz = default_rate_hz);

}  // namespace kwav
