// What the platform's parts share among themselves, behind the public headers.
#pragma once

#include <string>
#include <utility>
#include <vector>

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
void reset_dos_dirs(const MachineConfig& config);
void reset_file_lock(const MachineConfig& config);
void reset_memory_files(const MachineConfig& config);

// The running machine's files in memory (memory_files.cpp); null when its files are the disk's.
MemoryFiles* memory_files();

// Paths as DOS sees them (dos_dir.cpp): a path split after its last '/' (the directory part
// keeps it; "" when there is none); the path with its names in the case the disk has them
// (as given where nothing matches); and the paths a file of that name is looked for at, in
// order: the path itself, then, for a name in the program directory or a relative one, the
// same name in each data directory of the running machine's home.
std::pair<std::string, std::string> split_path(const std::string& path);
std::string resolve_case(const std::string& path);
std::vector<std::string> view_paths(const std::string& path);
std::vector<std::string> view_paths(const ProgramHome& home, const std::string& path);

// The clock's schedule of waits (clock.cpp). wait_until_ns waits for a deadline on the
// monotonic clock and makes it the point the next wait may count from; end_schedule forgets
// that point (after a key wait, the next wait counts from its own start); schedule_from sets
// it (a tone lasts from the moment it was set).
void wait_until_ns(std::int64_t deadline_ns);
void end_schedule();
void schedule_from(std::int64_t at_ns);

// The display state the video services act on (video.cpp).
VideoState& video_state();

}  // namespace pc::internal
