// An output by its kind: standard output, a file written into, or a file replaced whole.
#include "platform/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <streambuf>

#include "platform/replace_file.h"

namespace pc {

bool write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) errno = EIO;  // nothing taken and no reason given
    if (n <= 0) return false;
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool write_output(const std::string& path, std::string_view bytes, std::string& error) {
  OutputFile out;
  const bool ok = out.begin(path) && out.write(bytes) && out.commit();
  error = out.error();
  return ok;
}

bool write_output(const std::string& path, std::string_view bytes) {
  std::string error;
  return write_output(path, bytes, error);
}

OutputFile::~OutputFile() {
  if (own_fd_) ::close(fd_);
}

bool OutputFile::fail() {
  const int number = errno;
  if (!failed_)
    error_ = "cannot write " + (path_ == "-" ? std::string("standard output") : path_) + ": " +
        std::strerror(number != 0 ? number : EIO);
  failed_ = true;
  return false;
}

bool OutputFile::begin(const std::string& path) {
  path_ = path;
  errno = 0;
  if (path == "-") {
    fd_ = STDOUT_FILENO;
    return true;
  }
  std::string target;
  if (!link_target(path, target)) return fail();
  struct stat st {};
  if (::stat(target.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail();
    replacing_ = replacement_.begin(target, new_file_mode());
    return replacing_ || fail();
  }
  if (S_ISREG(st.st_mode)) {
    replacing_ = replacement_.begin(target, st.st_mode & 07777);
    return replacing_ || fail();
  }
  if (S_ISDIR(st.st_mode)) {
    errno = EISDIR;
    return fail();
  }
  // A device or a FIFO takes the bytes as they come; O_TRUNC means nothing to it.
  fd_ = ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  own_fd_ = fd_ >= 0;
  return own_fd_ || fail();
}

bool OutputFile::write(std::string_view bytes) {
  if (failed_) return false;
  errno = 0;
  const bool ok = replacing_ ? replacement_.write(bytes.data(), bytes.size()) : fd_ >= 0 && write_all(fd_, bytes);
  return ok || fail();
}

bool OutputFile::commit() {
  if (failed_) return false;
  errno = 0;
  if (replacing_) return replacement_.commit() || fail();
  if (!own_fd_) return fd_ >= 0 || fail();
  own_fd_ = false;
  return ::close(fd_) == 0 || fail();
}

namespace {

// std::cout's buffer while a tool runs (take_standard_output): large blocks straight to the
// descriptor, and the reason of the first failed write kept, since errno is long overwritten
// by the time the tool ends.
class StandardOutputBuffer : public std::streambuf {
 public:
  StandardOutputBuffer() { setp(buffer_, buffer_ + sizeof buffer_); }
  int failure() const { return failure_; }

 protected:
  int_type overflow(int_type c) override {
    if (!drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(c);
      pbump(1);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    if (count < epptr() - pptr()) {
      traits_type::copy(pptr(), bytes, static_cast<std::size_t>(count));
      pbump(static_cast<int>(count));
      return count;
    }
    if (!drain() || !put(std::string_view(bytes, static_cast<std::size_t>(count)))) return 0;
    return count;
  }
  int sync() override { return drain() ? 0 : -1; }

 private:
  bool put(std::string_view bytes) {
    if (failure_ != 0) return false;
    if (write_all(STDOUT_FILENO, bytes)) return true;
    failure_ = errno != 0 ? errno : EIO;
    return false;
  }
  bool drain() {
    const bool ok = put(std::string_view(pbase(), static_cast<std::size_t>(pptr() - pbase())));
    setp(buffer_, buffer_ + sizeof buffer_);
    return ok;
  }

  char buffer_[1 << 16];
  int failure_ = 0;
};

StandardOutputBuffer* taken = nullptr;
std::streambuf* cout_own_buffer = nullptr;  // std::cout's buffer before take_standard_output

}  // namespace

void take_standard_output() {
  static StandardOutputBuffer buffer;
  std::cout.flush();
  cout_own_buffer = std::cout.rdbuf(&buffer);
  taken = &buffer;
}

int finish_standard_output(const char* program, int status) {
  errno = 0;
  std::cout.flush();
  bool ok = !std::cout.fail() && std::fflush(stdout) == 0;
  int number = taken != nullptr && taken->failure() != 0 ? taken->failure() : errno;
  // std::cout gets its own buffer back before the buffer it had goes with the other statics:
  // the flush at exit must find a live one.
  if (taken != nullptr) std::cout.rdbuf(cout_own_buffer);
  taken = nullptr;
  // A file system may report a failed write only at the close (NFS, a full quota). The
  // descriptor is closed, not the C stream, which the flush at exit still flushes.
  if (ok && ::close(STDOUT_FILENO) != 0 && errno != EBADF) {
    ok = false;
    number = errno;
  }
  if (ok) return status;
  std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(number != 0 ? number : EIO));
  return 1;
}

}  // namespace pc
