// DOS files on Linux: text-mode streams read a block at a time from where they stand (a seek
// far into a big file reads nothing before it), writes that replace a file only once they
// are complete, names matched without regard to case.
#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "platform/format.h"
#include "platform/internal.h"
#include "platform/replace_file.h"

namespace pc {
namespace {

constexpr int carriage_return = 13;
constexpr int ctrl_z = 26;

std::vector<ReadError> unreadable;  // the running machine's (MachineConfig::read_errors)

bool owner_writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

}  // namespace

struct DosFile::Impl {
  DosMode mode = DosMode::read_text;
  // Reading: one block of the file, from buffer_at on, as many bytes as the last read gave.
  int fd = -1;
  std::shared_ptr<const std::string> memory;  // the file's content, with files in memory
  std::vector<std::uint8_t> buffer;
  const std::uint8_t* block = nullptr;  // the block's bytes: the buffer's, or the file's own in memory
  std::int64_t buffer_at = 0;           // file offset of buffer[0]
  std::size_t filled = 0;               // bytes of the buffer that hold the file
  std::size_t next = 0;                 // the next byte to hand out
  std::size_t clean = 0;                // the buffer's bytes before error_at, handed out unchecked
  bool at_eof = false;
  bool failed = false;
  std::int64_t error_at = -1;  // a read error is reported once a byte at or past here is read
  // Writing: the new content replaces the target only at close (a file never closed is
  // abandoned with the replacement, and the old one stays as it was).
  FileReplacement replacement;
  bool write_failed = false;
  MemoryFiles* store = nullptr;  // with files in memory: where the new content goes, and its path
  std::string store_path, store_bytes;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    if (fd >= 0) ::close(fd);
  }

  bool text() const { return mode != DosMode::read_binary; }
  bool writing() const { return mode == DosMode::write_text; }

  std::int64_t position() const { return buffer_at + static_cast<std::int64_t>(next); }

  // Reads the block from the position on; false at the end of the file or on a read error
  // (which the stream then reports, as at the end of what could be read).
  bool fill() {
    buffer_at = position();
    filled = next = clean = 0;
    const std::int64_t got = memory ? memory_block() : read_block();
    if (got <= 0) return false;
    filled = static_cast<std::size_t>(got);
    clean = filled;
    if (error_at >= 0 && error_at < buffer_at + static_cast<std::int64_t>(filled))
      clean = static_cast<std::size_t>(std::max<std::int64_t>(0, error_at - buffer_at));
    return true;
  }

  // The block read into the buffer: how many bytes it got, or -1 on a read error.
  std::int64_t read_block() {
    constexpr std::size_t block_bytes = 64 * 1024;
    if (buffer.empty()) buffer.resize(block_bytes);
    block = buffer.data();
    for (;;) {
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(buffer_at));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;
      return got;
    }
  }

  // A file in memory is its own block, from the position to its end: nothing is copied.
  std::int64_t memory_block() {
    const auto size = static_cast<std::int64_t>(memory->size());
    if (buffer_at >= size) return 0;
    block = reinterpret_cast<const std::uint8_t*>(memory->data()) + buffer_at;
    return size - buffer_at;
  }

  int next_byte() {
    if (next < clean) return block[next++];  // the common case, one compare a byte
    return next_byte_checked();
  }

  [[gnu::noinline]] int next_byte_checked() {
    if (next >= filled && !fill()) {
      at_eof = true;
      if (error_at >= 0 && error_at <= position()) failed = true;
      return -1;
    }
    if (error_at >= 0 && position() >= error_at) failed = true;
    return block[next++];
  }

  // The byte just handed out is read again next time.
  void unread() { --next; }

  // A seek inside the block only moves in it; any other drops it.
  void seek_to(std::int64_t offset) {
    if (offset >= buffer_at && offset <= buffer_at + static_cast<std::int64_t>(filled)) {
      next = static_cast<std::size_t>(offset - buffer_at);
    } else {
      buffer_at = offset;
      filled = next = clean = 0;
    }
    at_eof = false;
  }

  // A file to be updated is the program directory's own; one only read may come from the data
  // directories behind it when the program directory has none of that name.
  bool open_for_reading(const std::string& path) {
    std::string resolved;
    struct stat st {};
    const std::vector<std::string> paths =
        mode == DosMode::update_text ? std::vector<std::string>{path} : internal::view_paths(path);
    const MemoryFiles* files = internal::memory_files();
    for (const std::string& candidate : paths) {
      resolved = internal::resolve_case(candidate);
      if (files != nullptr ? (memory = files->content(resolved)) != nullptr
                           : stat(resolved.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        break;
      resolved.clear();
    }
    if (resolved.empty()) return false;
    if (files == nullptr) {
      if (mode == DosMode::update_text && !owner_writable(st)) return false;
      fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return false;
    }
    for (const auto& [suffix, offset] : unreadable)
      if (resolved.size() >= suffix.size() &&
          resolved.compare(resolved.size() - suffix.size(), suffix.size(), suffix) == 0)
        error_at = offset;
    return true;
  }

  // A link keeps being a link: its target is checked and replaced, in its own directory.
  bool open_for_writing(const std::string& path) {
    if ((store = internal::memory_files()) != nullptr) {
      store_path = internal::resolve_case(path);
      return !store->is_directory(store_path) && store->is_directory(internal::split_path(store_path).first);
    }
    std::string target;
    if (!link_target(internal::resolve_case(path), target)) return false;
    struct stat st {};
    mode_t file_mode = new_file_mode();
    if (stat(target.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode) || !owner_writable(st)) return false;
      file_mode = st.st_mode & 07777;
    }
    const std::string dir = internal::split_path(target).first;
    struct stat dir_st {};
    if (stat(dir.empty() ? "." : dir.c_str(), &dir_st) != 0 || !owner_writable(dir_st)) return false;
    return replacement.begin(target, file_mode);
  }

  bool put(const char* bytes, std::size_t count) {
    if (store == nullptr) return replacement.write(bytes, count);
    store_bytes.append(bytes, count);
    return true;
  }

  bool commit() {
    if (store == nullptr) return replacement.commit();
    store->put(store_path, std::move(store_bytes));
    return true;
  }
};

DosFile::DosFile() = default;
DosFile::~DosFile() = default;
DosFile::DosFile(DosFile&&) noexcept = default;
DosFile& DosFile::operator=(DosFile&&) noexcept = default;

bool DosFile::open(const std::string& path, DosMode mode) {
  impl_.reset();
  auto impl = std::make_unique<Impl>();
  impl->mode = mode;
  const bool ok = mode == DosMode::write_text ? impl->open_for_writing(path) : impl->open_for_reading(path);
  if (ok) impl_ = std::move(impl);
  return ok;
}

bool DosFile::is_open() const { return impl_ != nullptr; }

int DosFile::getc() {
  if (!impl_ || impl_->writing() || impl_->at_eof) return -1;
  for (;;) {
    const int b = impl_->next_byte();
    if (b < 0 || !impl_->text()) return b;
    if (b == carriage_return) continue;
    if (b == ctrl_z) {  // ends the file where it stands, however much follows
      impl_->unread();
      impl_->at_eof = true;
      return -1;
    }
    return b;
  }
}

char* DosFile::gets(char* buffer, int size) {
  if (size <= 0) return nullptr;
  int stored = 0;
  while (stored < size - 1) {
    const int b = getc();
    if (b < 0) break;
    buffer[stored++] = static_cast<char>(b);
    if (b == '\n') break;
  }
  buffer[stored] = '\0';
  return stored == 0 ? nullptr : buffer;
}

std::size_t DosFile::read(void* buffer, std::size_t count) {
  if (!impl_ || impl_->writing()) return 0;
  auto* out = static_cast<std::uint8_t*>(buffer);
  std::size_t got = 0;
  while (got < count) {
    const int b = impl_->next_byte();
    if (b < 0) break;
    out[got++] = static_cast<std::uint8_t>(b);
  }
  return got;
}

bool DosFile::eof() const { return impl_ && impl_->at_eof; }
bool DosFile::error() const { return impl_ && impl_->failed; }

// A position past what 32 bits hold (in a file over 2 GiB) cannot be told: it fails rather
// than wrapping.
std::int32_t DosFile::tell() const {
  if (!impl_ || impl_->writing() || impl_->position() > INT32_MAX) return -1;
  return static_cast<std::int32_t>(impl_->position());
}

// A position beyond the end is not refused: reading there meets the end of the file.
bool DosFile::seek(std::int32_t offset) {
  if (!impl_ || impl_->writing() || offset < 0) return false;
  impl_->seek_to(offset);
  return true;
}

bool DosFile::write(const char* bytes, std::size_t count) {
  if (!impl_ || !impl_->writing()) return false;
  std::size_t from = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (bytes[i] != '\n') continue;
    if (!impl_->put(bytes + from, i - from) || !impl_->put("\r\n", 2)) impl_->write_failed = true;
    from = i + 1;
  }
  if (!impl_->put(bytes + from, count - from)) impl_->write_failed = true;
  return !impl_->write_failed;
}

bool DosFile::printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const std::string text = vformat(format, args);
  va_end(args);
  return write(text.data(), text.size());
}

bool DosFile::close() {
  if (!impl_) return false;
  const bool ok = impl_->writing() ? impl_->commit() : true;
  impl_.reset();
  return ok;
}

std::string own_program_path() {
  char buffer[PATH_MAX + 1] = {};
  const ssize_t length = ::readlink("/proc/self/exe", buffer, PATH_MAX);
  if (length <= 0) return "";
  char* real = ::realpath(buffer, nullptr);
  if (real == nullptr) return std::string(buffer, static_cast<std::size_t>(length));
  std::string path(real);
  std::free(real);
  return path;
}

namespace internal {
void reset_dos_files(const MachineConfig& config) { unreadable = config.read_errors; }
}  // namespace internal
}  // namespace pc
