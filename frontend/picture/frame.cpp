// Frames of a headless run: one at every change of the screen.
#include "frontend/picture/frame.h"

namespace pc {

bool same_picture(const VideoState& a, const VideoState& b) {
  return a.memory == b.memory && a.mode == b.mode && a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col &&
      a.cursor_hidden() == b.cursor_hidden();
}

void FrameRecorder::show(const VideoState& video) {
  Headless::show(video);
  last_ = video;
  if (frames_.empty() || !same_picture(frames_.back().video, video)) frames_.push_back(Frame{elapsed_ms(), video});
}

}  // namespace pc
