// Replacing a file's content all at once: the new content is written to a file of its own
// beside the target and put in the target's place only when it is whole and on the disk, so
// a failure anywhere (a full disk, a crash, a refused rename) leaves the old file as it was.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// A file's new content under way: written beside the file, put in its place by commit, or
// abandoned with the old file kept.
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement();  // a replacement never committed is abandoned: the old file stays
  FileReplacement(FileReplacement&&) noexcept;
  FileReplacement& operator=(FileReplacement&&) noexcept;
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Creates the new file beside the file target names (links followed by link_target, so a
  // link stays a link and its target gets the content; neither need exist yet), with the
  // permission bits mode (an existing file's own, as its callers give them) and an existing
  // file's owner and group as far as the writer may set them; false when it cannot.
  bool begin(const std::string& target, mode_t mode);
  // Appends bytes to the new content; false once any write has failed.
  bool write(const char* bytes, std::size_t count);
  // Syncs the new content, renames it over the target and syncs the directory; false (and
  // the old file untouched) when the new content could not take its place. A target of more
  // than one hard link gets the synced content written into it in place instead, so that its
  // links stay one file (the rename only when that fails).
  bool commit();

 private:
  void abandon();

  std::string target_, temp_;
  int fd_ = -1;
  bool failed_ = false;
};

// The file that path finally names: symbolic links followed, a relative one from the directory
// of the link that holds it, at most max_link_hops of them; path itself when it is no link.
// The end need not exist: a dangling link names the file to create. False on a loop or a
// chain too long (errno ELOOP), or at a link in a sticky directory that anyone may write to
// whose owner is neither this process's user nor the directory's (errno EACCES), as the
// kernel's protected symlinks rule refuses to follow it.
constexpr int max_link_hops = 40;
bool link_target(const std::string& path, std::string& target);

// Removes the new files that earlier replacements of path left when their process was killed
// (the names begin() makes beside the file path names). Only for a writer that holds the
// file's lock: another writer's replacement in progress would go too.
void remove_leftover_replacements(const std::string& path);

// The permission bits a new file gets: 0666 less the process's umask.
mode_t new_file_mode();

// Replaces path's content with bytes, the file getting the permission bits mode; false on failure.
bool replace_file(const std::string& path, std::string_view bytes, mode_t mode = new_file_mode());

}  // namespace pc
