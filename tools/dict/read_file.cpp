// Reading whole files with the reason when it fails.
#include "tools/dict/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dict {
namespace {

// Reads a whole file, or standard input, into a string block by block, and refuses directories and
// whatever exceeds the caller's limit. The messages for system errors come from failure, which
// reads errno and so has to run before another call can change it.
constexpr std::size_t read_block = 1 << 16;

}  // namespace

std::string failure(const std::string& path, const std::string& what) {
  return path + ": " + what + ": " + std::strerror(errno);
}

bool read_file(const std::string& path, std::size_t max_bytes, std::string& bytes, std::string& error) {
  bytes.clear();
  const bool standard_input = path == "-";
  const int fd = standard_input ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = failure(path, "cannot open");
    return false;
  }
  struct stat status {};
  bool read_whole = false;
  if (fstat(fd, &status) != 0) {
    error = failure(path, "cannot read");
  } else if (S_ISDIR(status.st_mode)) {
    // fstat succeeded and left no error, so the reason is set by hand for failure to word.
    errno = EISDIR;
    error = failure(path, "cannot read");
  } else if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > max_bytes) {
    error = path + ": cannot read: it is larger than " + std::to_string(max_bytes) + " bytes";
  } else {
    // A regular file's size is only a hint (/proc's files say 0), so the read goes on to its end.
    for (;;) {
      // Asks for up to one byte past the limit, which tells a full file from one too large. With a
      // limit of 10, the 11th byte is the proof; a file of exactly 10 leaves room for 1, and the
      // read of 0 bytes ends it.
      const std::size_t room = std::min(read_block, max_bytes + 1 - bytes.size());
      const std::size_t had = bytes.size();
      bytes.resize(had + room);
      const ssize_t got = ::read(fd, bytes.data() + had, room);
      if (got < 0 && errno == EINTR) {
        bytes.resize(had);
        continue;
      }
      if (got < 0) {
        bytes.resize(had);
        error = failure(path, "cannot read");
        break;
      }
      bytes.resize(had + static_cast<std::size_t>(got));
      if (bytes.size() > max_bytes) {
        error = path + ": cannot read: it is larger than " + std::to_string(max_bytes) + " bytes";
        break;
      }
      if (got == 0) {
        read_whole = true;
        break;
      }
    }
  }
  if (!standard_input) ::close(fd);
  // A caller never gets part of a file: on failure bytes is empty.
  if (!read_whole) bytes.clear();
  return read_whole;
}

}  // namespace dict
