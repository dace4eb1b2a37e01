// DOS files on Linux: text-mode streams buffered over the open file (only what is read is
// read), writes that replace a file only once they are complete, names matched without regard
// to case.
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/format.h"
#include "platform/internal.h"
#include "platform/replace_file.h"
#include "platform/text.h"

namespace pc {
namespace {

constexpr int carriage_return = 13;
constexpr int ctrl_z = 26;

std::vector<ReadError> unreadable;  // the running machine's (MachineConfig::read_errors)

std::pair<std::string, std::string> split_path(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::vector<std::string> directory_names(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* entry = readdir(d)) names.emplace_back(entry->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

// The path as given when it exists, else the one whose names differ from it only in case:
// the directories on the way first, then the entry in the last of them.
std::string resolve_case(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) return path;
  const auto [given_dir, name] = split_path(path);
  if (name.empty()) return path;
  const std::string dir =
      given_dir.size() > 1 ? resolve_case(given_dir.substr(0, given_dir.size() - 1)) + "/" : given_dir;
  for (const std::string& entry : directory_names(dir))
    if (strcasecmp(entry.c_str(), name.c_str()) == 0) return dir + entry;
  return dir + name;
}

bool owner_writable(const struct stat& st) { return (st.st_mode & S_IWUSR) != 0; }

bool wildcard_match(const char* pattern, const char* name) {
  for (; *pattern != '\0'; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (wildcard_match(pattern + 1, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (*name == '\0') return false;
    if (*pattern != '?' && ascii_lower(*pattern) != ascii_lower(*name)) return false;
  }
  return *name == '\0';
}

}  // namespace

// Reading goes through one buffer over the open file: a seek inside the buffer only moves in
// it; any other seek drops it, and the next read fills it from the new position. So a run
// reads the blocks it uses, whatever the size of the file.
constexpr std::size_t read_buffer_bytes = 64 * 1024;

struct DosFile::Impl {
  DosMode mode = DosMode::read_text;
  // Reading.
  int fd = -1;
  std::vector<std::uint8_t> buffer;
  std::int64_t buffer_at = 0;  // file offset of buffer[0]
  std::size_t filled = 0;      // bytes of the buffer that hold the file
  std::size_t next = 0;        // the next byte to hand out
  std::size_t clean = 0;       // the buffer's bytes before error_at, handed out unchecked
  bool at_eof = false;
  bool failed = false;
  std::int64_t error_at = -1;  // a read error is reported once a byte at or past here is read
  // Writing: the new content replaces the target only at close (a file never closed is
  // abandoned with the replacement, and the old one stays as it was).
  FileReplacement replacement;
  bool write_failed = false;

  Impl() = default;
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;
  ~Impl() {
    if (fd >= 0) ::close(fd);
  }

  bool text() const { return mode != DosMode::read_binary; }
  bool writing() const { return mode == DosMode::write_text; }
  std::int64_t position() const { return buffer_at + static_cast<std::int64_t>(next); }

  // False at the end of the file or on a read error (which then stays reported).
  bool refill() {
    buffer_at = position();
    filled = next = clean = 0;
    if (buffer.empty()) buffer.resize(read_buffer_bytes);
    for (;;) {
      const ssize_t got = ::pread(fd, buffer.data(), buffer.size(), static_cast<off_t>(buffer_at));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) failed = true;  // what was read before stays read; the stream reports it
      if (got <= 0) return false;
      filled = static_cast<std::size_t>(got);
      clean = filled;
      if (error_at >= 0 && error_at < buffer_at + static_cast<std::int64_t>(filled))
        clean = static_cast<std::size_t>(std::max<std::int64_t>(0, error_at - buffer_at));
      return true;
    }
  }

  int next_byte() {
    if (next < clean) return buffer[next++];  // the common case, one compare a byte
    return next_byte_checked();
  }

  [[gnu::noinline]] int next_byte_checked() {
    if (next >= filled && !refill()) {
      at_eof = true;
      if (error_at >= 0 && error_at <= position()) failed = true;
      return -1;
    }
    if (error_at >= 0 && position() >= error_at) failed = true;
    return buffer[next++];
  }

  // The byte just handed out is read again next time.
  void unread() { --next; }

  void seek_to(std::int64_t offset) {
    if (offset >= buffer_at && offset <= buffer_at + static_cast<std::int64_t>(filled)) {
      next = static_cast<std::size_t>(offset - buffer_at);
    } else {
      buffer_at = offset;
      filled = next = clean = 0;
    }
    at_eof = false;
  }

  bool open_for_reading(const std::string& path) {
    const std::string resolved = resolve_case(path);
    struct stat st {};
    if (stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (mode == DosMode::update_text && !owner_writable(st)) return false;
    fd = ::open(resolved.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    for (const auto& [suffix, offset] : unreadable)
      if (resolved.size() >= suffix.size() &&
          resolved.compare(resolved.size() - suffix.size(), suffix.size(), suffix) == 0)
        error_at = offset;
    return true;
  }

  bool open_for_writing(const std::string& path) {
    const std::string target = resolve_case(path);
    struct stat st {};
    mode_t file_mode = new_file_mode();
    if (stat(target.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode) || !owner_writable(st)) return false;
      file_mode = st.st_mode & 07777;
    }
    const std::string dir = split_path(target).first;
    struct stat dir_st {};
    if (stat(dir.empty() ? "." : dir.c_str(), &dir_st) != 0 || !owner_writable(dir_st)) return false;
    return replacement.begin(target, file_mode);
  }

  bool put(const char* bytes, std::size_t count) { return replacement.write(bytes, count); }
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

// A position beyond the end is not refused, as DOS did not: reading there meets the end.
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
  const bool ok = impl_->writing() ? impl_->replacement.commit() : true;
  impl_.reset();
  return ok;
}

std::vector<std::string> find_files(const std::string& pattern) {
  const auto [dir, mask] = split_path(pattern);
  std::vector<std::string> found;
  for (const std::string& name : directory_names(dir)) {
    if (name.empty() || name[0] == '.') continue;  // hidden entries are not found
    struct stat st {};
    if (stat((dir + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (wildcard_match(mask.c_str(), name.c_str())) found.push_back(name);
  }
  return found;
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
