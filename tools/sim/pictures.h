// kestravo-sim's snapshots and the files it writes of them, each by its front end of
// frontend/picture/: the HTML page, the PNG pictures and the asciicast recording.
#pragma once

#include <string>
#include <vector>

#include "frontend/picture/frame.h"
#include "tools/sim/snapshot.h"

namespace sim {

// One snapshot: its header line's reason and note, the screen, and when it was taken.
struct Shot {
  std::string reason;
  std::string note;
  pc::VideoState video;
  std::int64_t at_ms = 0;
};

// The snapshots for standard output: the page of them all for html (its title the run's
// date, its notes the trailer), else each as sim::snapshot gives it, then the trailer.
std::string shots_text(const std::vector<Shot>& shots, Format format, const std::string& title,
                       const std::string& trailer);

// The PNG of one screen to path, or with several, one file per screen: path with "-0001",
// "-0002", ... before its extension. False, with a reason, when a file cannot be written.
bool write_pngs(const std::string& path, const std::vector<Shot>& shots, std::string& error);

// The recording of the frames to path through the output writer (a device or a FIFO written
// into, never replaced); false, with error "cannot write PATH: REASON", when it cannot be.
bool write_cast(const std::string& path, const std::vector<pc::Frame>& frames, const std::string& title,
                std::string& error);

}  // namespace sim
