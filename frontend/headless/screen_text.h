// The emulated screen as text, for the tests and kestravo-sim to compare and print.
#pragma once

#include <string>

#include "platform/video.h"

namespace pc {

// The screen as text: 25 lines of 80 glyphs as UTF-8 (NUL as a blank), each ending in '\n'.
std::string screen_text(const VideoState& video);
// One row of it, without the line feed, trailing blanks kept.
std::string screen_row_text(const VideoState& video, int row);
// The text, then 25 lines of 80 attributes as two hex digits each.
std::string screen_cells(const VideoState& video);

}  // namespace pc
