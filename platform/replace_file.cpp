// A new file beside the target, synced, then renamed over it (or, for a file of several hard
// links, copied into it), keeping the old file's owner, group and mode.
#include "platform/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/internal.h"

namespace pc {
namespace {

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A rename is on the disk only once its directory is: without this a crash soon after could
// bring the old file back.
void sync_directory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The kernel's protected symlinks rule: a link in a sticky directory that anyone may write to
// is followed only by its owner or when the directory's owner owns it too; another user may
// have planted it there to turn a write somewhere else.
bool may_follow(const std::string& link, const struct stat& link_st) {
  struct stat dir_st {};
  if (::stat(directory_of(link).c_str(), &dir_st) != 0) return false;
  const bool shared = (dir_st.st_mode & S_ISVTX) != 0 && (dir_st.st_mode & S_IWOTH) != 0;
  return !shared || link_st.st_uid == ::geteuid() || link_st.st_uid == dir_st.st_uid;
}

constexpr const char* temp_infix = ".new-";
constexpr std::size_t temp_random_chars = 6;  // mkstemp's XXXXXX

bool write_all_to(int fd, const char* bytes, std::size_t count) {
  while (count > 0) {
    const ssize_t put = ::write(fd, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return true;
}

// The synced new content (from) copied over the old in place, so that every hard link of the
// file sees it; synced in its turn. False when any step fails: the old file may then be cut
// short, and the caller puts the whole new content in its place instead.
bool copy_in_place(int from, const std::string& target) {
  const int to = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (to < 0) return false;
  bool ok = ::lseek(from, 0, SEEK_SET) == 0;
  off_t length = 0;
  char buffer[8192];
  while (ok) {
    const ssize_t got = ::read(from, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    ok = write_all_to(to, buffer, static_cast<std::size_t>(got));
    length += got;
  }
  ok = ok && ::ftruncate(to, length) == 0 && ::fsync(to) == 0;
  return ::close(to) == 0 && ok;
}

}  // namespace

bool link_target(const std::string& path, std::string& target) {
  target = path;
  for (int hops = 0; hops <= max_link_hops; ++hops) {
    struct stat st {};
    if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    if (!may_follow(target, st)) {
      errno = EACCES;
      return false;
    }
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
    const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= link.size()) return false;  // changed meanwhile
    link.resize(static_cast<std::size_t>(length));
    if (link[0] == '/') {
      target = link;
    } else {
      const auto slash = target.rfind('/');
      target = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + link;
    }
  }
  errno = ELOOP;
  return false;
}

void remove_leftover_replacements(const std::string& path) {
  if (internal::memory_files() != nullptr) return;  // a replacement in memory leaves nothing
  std::string target;
  if (!link_target(path, target)) return;
  const auto slash = target.rfind('/');
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  const std::string dir = directory_of(target);
  const std::string prefix = name + temp_infix;
  std::vector<std::string> leftovers;
  if (DIR* d = ::opendir(dir.c_str())) {
    while (const dirent* entry = ::readdir(d)) {
      const std::string entry_name = entry->d_name;
      if (entry_name.size() == prefix.size() + temp_random_chars && entry_name.compare(0, prefix.size(), prefix) == 0)
        leftovers.push_back(dir + "/" + entry_name);
    }
    ::closedir(d);
  }
  for (const std::string& leftover : leftovers) {
    struct stat st {};
    if (::lstat(leftover.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(leftover.c_str());
  }
}

mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

FileReplacement::~FileReplacement() { abandon(); }

FileReplacement::FileReplacement(FileReplacement&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      fd_(std::exchange(other.fd_, -1)),
      failed_(other.failed_) {}

FileReplacement& FileReplacement::operator=(FileReplacement&& other) noexcept {
  if (this != &other) {
    abandon();
    target_ = std::move(other.target_);
    temp_ = std::move(other.temp_);
    fd_ = std::exchange(other.fd_, -1);
    failed_ = other.failed_;
  }
  return *this;
}

void FileReplacement::abandon() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temp_.c_str());
  fd_ = -1;
}

bool FileReplacement::begin(const std::string& target, mode_t mode) {
  abandon();
  failed_ = false;
  // The rename goes in the final file's own directory, so that a link keeps pointing at it.
  if (!link_target(target, target_)) return false;
  // mkstemp creates the file exclusively (O_EXCL), so a name that is already there, a
  // symbolic link planted there among them, is never opened or followed.
  temp_ = target_ + temp_infix + std::string(temp_random_chars, 'X');
  fd_ = ::mkstemp(temp_.data());
  if (fd_ < 0) return false;
  // mkstemp gives 0600 and the writer's owner and group: the finished file gets the mode it
  // should have, and an existing file's owner and group as far as this writer may give them
  // (a user may give a group of their own, only root another owner). The owner goes first:
  // a change of owner clears the set-id bits that the mode then gives back.
  struct stat old {};
  if (::stat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && ::fchown(fd_, old.st_uid, old.st_gid) != 0)
    static_cast<void>(::fchown(fd_, static_cast<uid_t>(-1), old.st_gid));
  ::fchmod(fd_, mode);
  return true;
}

bool FileReplacement::write(const char* bytes, std::size_t count) {
  if (fd_ < 0 || (!failed_ && !write_all_to(fd_, bytes, count))) failed_ = true;
  return !failed_;
}

// A file of several hard links is written in place once the new content is safe on the disk
// beside it, so that the links stay one file; a rename would leave the others the old content.
bool FileReplacement::commit() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && ::fsync(fd_) == 0;
  struct stat old {};
  if (ok && ::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) && old.st_nlink > 1 &&
      copy_in_place(fd_, target_)) {
    ::close(fd_);
    fd_ = -1;
    ::unlink(temp_.c_str());
    return true;
  }
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (!ok) {
    ::unlink(temp_.c_str());
    return false;
  }
  // The new content is in place now, so a directory that cannot be synced is no failure:
  // the old file cannot be given back.
  sync_directory(directory_of(target_));
  return true;
}

bool replace_file(const std::string& path, std::string_view bytes, mode_t mode) {
  FileReplacement replacement;
  return replacement.begin(path, mode) && replacement.write(bytes.data(), bytes.size()) && replacement.commit();
}

}  // namespace pc
