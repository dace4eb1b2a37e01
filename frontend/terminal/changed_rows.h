// Which rows of the emulated screen changed since the renderer last drew them, by their bytes:
// a frame compares cell by cell, and writes, only those rows (a marquee step changes one).
#pragma once

#include <array>
#include <cstdint>

#include "platform/video.h"

namespace pc {

// Which rows of the emulated screen changed since the frame last drawn, so that the renderer
// compares only those.
class ChangedRows {
 public:
  static constexpr std::uint32_t all_rows = (std::uint32_t{1} << screen_rows) - 1;

  // Every row counts as changed at the next take (a cleared or resized terminal).
  void invalidate() { valid_ = false; }
  // A mask of the rows of video (bit r for row r) whose bytes differ from the screen last
  // taken; every row when invalidated or when look (whatever else decides how the cells
  // look: video mode, blink phase, view) differs from the last. Then remembers video and look.
  std::uint32_t take(const VideoState& video, std::uint32_t look);

 private:
  std::array<std::uint8_t, screen_bytes> memory_{};
  std::uint32_t look_ = 0;
  bool valid_ = false;
};

}  // namespace pc
