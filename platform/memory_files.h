// Files kept in memory in place of the disk, for fuzzers and tests that run the whole program
// many times a second: with a MemoryFiles handed to the Machine (MachineConfig::files), DOS
// files, the directory search and the lock touch no real directory and sync nothing.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace pc {

// Paths are kept as the program names them, with no "." or ".." worked out: a directory is a
// path that some file lies under ("dir/" or "dir" for "dir/NAME"), and "", "." and "/" always
// are. Every file is writable. A reader keeps the content it opened, as an open descriptor
// keeps a file that a rename has replaced.
class MemoryFiles {
 public:
  // Creates path with bytes, or replaces its content.
  void put(const std::string& path, std::string bytes);
  // The content of the file at path; null when there is none.
  std::shared_ptr<const std::string> content(const std::string& path) const;
  // True when path names a file; false for a directory or nothing.
  bool is_file(const std::string& path) const;
  // True when path names a directory (see above); false for a file or nothing.
  bool is_directory(const std::string& path) const;
  // The names directly in dir (files and directories, in name order); none when dir is no directory.
  std::vector<std::string> names_in(const std::string& dir) const;

 private:
  std::map<std::string, std::shared_ptr<const std::string>> files_;
};

}  // namespace pc
