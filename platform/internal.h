// What the platform's parts share among themselves, behind the public headers.
#pragma once

#include "platform/machine.h"

namespace pc::internal {

// Each part puts its state back as a machine that has just been switched on finds it.
void reset_video(const MachineConfig& config);
void reset_console();
void reset_keyboard();
void reset_speaker();
void reset_clock();
void reset_heap(const MachineConfig& config);
void release_heap();

}  // namespace pc::internal
