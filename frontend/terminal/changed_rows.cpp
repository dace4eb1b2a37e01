// The rows of the emulated screen that changed since the last frame.
#include "frontend/terminal/changed_rows.h"

#include <cstring>

namespace pc {

std::uint32_t ChangedRows::take(const VideoState& video, std::uint32_t look) {
  constexpr std::size_t row_bytes = screen_cols * 2;
  std::uint32_t changed = 0;
  for (int r = 0; r < screen_rows; ++r) {
    const std::size_t at = static_cast<std::size_t>(r) * row_bytes;
    if (!valid_ || look != look_ || std::memcmp(&memory_[at], &video.memory[at], row_bytes) != 0)
      changed |= std::uint32_t{1} << r;
  }
  std::memcpy(memory_.data(), video.memory.data(), memory_.size());
  look_ = look;
  valid_ = true;
  return changed;
}

}  // namespace pc
