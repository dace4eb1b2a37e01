// Frames: the emulated screen as it was at a moment of virtual time, the one notion of a
// picture that the HTML, PNG and asciicast writers share.
#pragma once

#include <cstdint>
#include <vector>

#include "frontend/headless/headless.h"
#include "platform/video.h"

namespace pc {

// One screen of a run as it was shown, with the moment it showed.
struct Frame {
  std::int64_t at_ms = 0;  // virtual milliseconds since the run started
  VideoState video;
};

// True when the two screens look alike: the same cells, video mode and cursor (place and
// whether it shows).
bool same_picture(const VideoState& a, const VideoState& b);

// The headless front end that keeps a frame at every change of the screen: each time the
// program shows its screen (before every wait), a frame is added when the screen differs
// from the last frame.
class FrameRecorder : public Headless {
 public:
  void show(const VideoState& video) override;

  const std::vector<Frame>& frames() const { return frames_; }
  // The screen last shown (blank before the first show): the run's machine may be gone.
  const VideoState& last() const { return last_; }

 private:
  std::vector<Frame> frames_;
  VideoState last_{};
};

}  // namespace pc
