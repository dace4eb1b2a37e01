// What the platform's parts share among themselves, behind the public headers.
#pragma once

#include "platform/machine.h"
#include "platform/video.h"

namespace pc::internal {

// Each part keeps its state in its own file, for the C-shaped services that reach it; these put
// it back as a machine that has just been switched on finds it. Only the Machine calls them,
// all from one list (machine.cpp), when it is switched on and again when it is switched off.
void reset_exit(const MachineConfig& config);
void reset_heap(const MachineConfig& config);
void reset_video(const MachineConfig& config);
void reset_console(const MachineConfig& config);
void reset_keyboard(const MachineConfig& config);
void reset_speaker(const MachineConfig& config);
void reset_clock(const MachineConfig& config);
void reset_dos_files(const MachineConfig& config);
void reset_file_lock(const MachineConfig& config);

// The display state the video services act on (video.cpp).
VideoState& video_state();

}  // namespace pc::internal
