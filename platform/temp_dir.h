// A tool's scratch directory under $TMPDIR that goes away with the tool however it ends:
// normally, or by Ctrl-C (SIGINT), SIGTERM or a closed terminal (SIGHUP).
#pragma once

#include <string>

namespace pc {

class TempDir {
 public:
  TempDir() = default;
  ~TempDir();  // removes the directory and everything in it
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  // Makes a new private directory $TMPDIR/PREFIX-XXXXXX (/tmp when TMPDIR is not set) and
  // has it removed by SIGINT, SIGTERM and SIGHUP too (a signal the process ignores stays
  // ignored); then the signal ends the process as it would have. False, with error saying
  // why, when the directory cannot be made or temp_dirs_max of them are in use.
  bool make(const std::string& prefix, std::string& error);
  // The directory made, empty before make().
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int slot_ = -1;
};

// How many scratch directories a process has at once at most.
constexpr int temp_dirs_max = 4;

}  // namespace pc
