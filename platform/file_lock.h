// The lock that lets one process at a time read a file, decide and write it anew: an
// exclusive advisory lock (flock) on the directory that holds the file (links followed). The
// directory is locked rather than the file, because the file is replaced by a rename, so a
// lock on it would stay with the old file; and a file not made yet has no lock of its own.
#pragma once

#include <string>

namespace pc {

// Takes the lock for path, trying again every few milliseconds for up to the machine's
// lock wait (MachineConfig::lock_wait_ms). True once it is held (or already was). False when
// another process holds it all that time. A file system that keeps no locks counts as held:
// the run goes on as it would without them.
bool lock_file(const std::string& path);
// Whether this process holds the lock now: false also after lock_file went on without one.
bool lock_held();
// Lets the lock go; nothing happens when none is held. Switching the machine off lets it go too.
void unlock_file();

}  // namespace pc
