// The C library's file calls seen and failed from inside a test program: this program defines
// mkstemp, open, write, fsync, close and rename itself, hands each to the C library's own, and
// records the calls on the files of one folder (the new file mkstemp makes there and the folder
// itself), so a test can check their order and make one of them fail. No code of the program
// is changed for it.
#pragma once

#include <string>
#include <vector>

namespace kt {

enum class Call { create, write, fsync, close, rename };

// From now on records the calls on files in folder (a path without the trailing slash) and
// forgets the calls recorded before; no fault is armed.
void watch_folder(const std::string& folder);
// Stops recording; the calls recorded stay readable.
void stop_watching();

// The next call of this kind on a watched file fails with errno set to error, and no more
// after it. A failed create or rename does nothing; a failed write writes nothing; a failed
// fsync or close does what the C library does and then reports the failure.
void fail_next(Call call, int error);

// The calls recorded, in order, one word each: "create", "write", "fsync", "close" and
// "rename" for the new file, "open folder", "fsync folder" and "close folder" for the folder;
// consecutive writes are one "write". A failed call is followed by "!" ("fsync!").
std::vector<std::string> watched_calls();

}  // namespace kt
