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
  if (path == "-") return write_all(STDOUT_FILENO, bytes);
  std::string target;
  if (!link_target(path, target)) return false;
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) return errno == ENOENT && replace_file(target, bytes);
  if (S_ISREG(st.st_mode)) return replace_file(target, bytes, st.st_mode & 07777);
  // A device or a FIFO takes the bytes as they come; O_TRUNC means nothing to it.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = write_all(fd, bytes);
  return ::close(fd) == 0 && ok;
}

}  // namespace pc
