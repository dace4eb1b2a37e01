// A new file beside the target, synced, then renamed over it.
#include "platform/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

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

}  // namespace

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
  target_ = target;
  // mkstemp creates the file exclusively (O_EXCL), so a name that is already there, a
  // symbolic link planted there among them, is never opened or followed.
  temp_ = target + ".new-XXXXXX";
  fd_ = ::mkstemp(temp_.data());
  failed_ = false;
  if (fd_ < 0) return false;
  ::fchmod(fd_, mode);  // mkstemp gives 0600; the finished file gets the mode it should have
  return true;
}

bool FileReplacement::write(const char* bytes, std::size_t count) {
  if (fd_ < 0) failed_ = true;
  while (!failed_ && count > 0) {
    const ssize_t put = ::write(fd_, bytes, count);
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      failed_ = true;
      break;
    }
    bytes += put;
    count -= static_cast<std::size_t>(put);
  }
  return !failed_;
}

bool FileReplacement::commit() {
  if (fd_ < 0) return false;
  bool ok = !failed_ && ::fsync(fd_) == 0;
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

bool replace_file(const std::string& path, std::string_view bytes) {
  FileReplacement replacement;
  return replacement.begin(path, new_file_mode()) && replacement.write(bytes.data(), bytes.size()) &&
      replacement.commit();
}

}  // namespace pc
