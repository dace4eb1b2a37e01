// Replacing a file's content all at once: the new content is written to a file of its own
// beside the target and put in the target's place only when it is whole and on the disk, so
// a failure anywhere (a full disk, a crash, a refused rename) leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // a replacement never committed is abandoned: the old file stays
  FileReplacement(FileReplacement&&) noexcept;
  FileReplacement& operator=(FileReplacement&&) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the new file, with the permission bits mode, beside target (which need not exist
  // yet); false when it cannot.
  bool begin(const std::string& target, mode_t mode);
  // Appends bytes to the new content; false once any write has failed.
  bool write(const char* bytes, std::size_t count);
  // Syncs the new content, renames it over the target and syncs the directory; false (and
  // the old file untouched) when the new content could not take its place.
  bool commit();

 private:
  void abandon();

  std::string target_, temp_;
  int fd_ = -1;
  bool failed_ = false;
};

// The permission bits a new file gets: 0666 less the process's umask.
mode_t new_file_mode();

// Replaces path's content with bytes (a new file gets new_file_mode()); false on failure.
bool replace_file(const std::string& path, std::string_view bytes);

}  // namespace pc
