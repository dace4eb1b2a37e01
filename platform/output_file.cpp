// An output by its kind: standard output, a file written into, or a file replaced whole.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/replace_file.h"

namespace pc {

bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool write_output(const std::string& path, std::string_view bytes) {
  OutputFile out;
  return out.begin(path) && out.write(bytes) && out.commit();
}

OutputFile::~OutputFile() {
  if (own_fd_) ::close(fd_);
}

bool OutputFile::begin(const std::string& path) {
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  std::string target;
  if (!link_target(path, target)) return false;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    replacing_ = errno == ENOENT && replacement_.begin(target, new_file_mode());
    return replacing_;
  }
  if (S_ISREG(st.st_mode)) {
    replacing_ = replacement_.begin(target, st.st_mode & 07777);
    return replacing_;
  }
  // A device or a FIFO takes the bytes as they come; O_TRUNC means nothing to it.
  fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  own_fd_ = fd_ >= 0;
  return own_fd_;
}

bool OutputFile::write(std::string_view bytes) {
  if (failed_) return false;
  const bool ok = replacing_ ? replacement_.write(bytes.data(), bytes.size()) : fd_ >= 0 && write_all(fd_, bytes);
  failed_ = !ok;
  return ok;
}

bool OutputFile::commit() {
  if (failed_) return false;
  if (replacing_) return replacement_.commit();
  if (!own_fd_) return fd_ >= 0;
  own_fd_ = false;
  return ::close(fd_) == 0;
}

}  // namespace pc
