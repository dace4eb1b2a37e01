// Whole files in, a block at a time with read(2), so that no stream exception can come out.
#include "tools/pack/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pack {

bool read_whole(const std::string& path, std::string& bytes, std::string& error, std::size_t max_bytes) {
  bytes.clear();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  // A directory cannot be read; a device or a FIFO is read like a file, up to max_bytes.
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    error = "cannot read " + path + ": " + std::strerror(EISDIR);
    return false;
  }
  char block[64 * 1024];
  for (;;) {
    const ssize_t got = ::read(fd, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "cannot read " + path + ": " + std::strerror(errno);
      break;
    }
    if (got == 0) {
      ::close(fd);
      return true;
    }
    if (bytes.size() + static_cast<std::size_t>(got) > max_bytes) {
      error = "cannot read " + path + ": larger than " + std::to_string(max_bytes >> 20) + " MiB";
      break;
    }
    bytes.append(block, static_cast<std::size_t>(got));
  }
  ::close(fd);
  bytes.clear();
  return false;
}

bool read_whole(const std::string& path, std::string& bytes) {
  std::string error;
  return read_whole(path, bytes, error);
}

std::vector<std::string> read_head_lines(const std::string& path, std::size_t max_lines) {
  std::vector<std::string> lines;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return lines;
  std::string line;
  bool ended = true;  // no line begun
  char block[4096];
  for (ssize_t got;
       lines.size() < max_lines && ((got = ::read(fd, block, sizeof block)) > 0 || (got < 0 && errno == EINTR));) {
    for (ssize_t i = 0; i < got && lines.size() < max_lines; ++i) {
      ended = block[i] == '\n';
      if (!ended) {
        if (line.size() < head_line_bytes_max) line += block[i];
        continue;
      }
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.push_back(std::move(line));
      line.clear();
    }
  }
  ::close(fd);
  if (!ended && lines.size() < max_lines) lines.push_back(line);  // a last line without a line feed
  return lines;
}

}  // namespace pack
