// Scratch directories removed on the way out, by a signal handler that uses only calls safe
// in one: the directory's entries read with getdents64 and unlinked, then the directory.
#include "platform/temp_dir.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace pc {
namespace {

constexpr int handled_signals[] = {SIGINT, SIGTERM, SIGHUP};

// The directories to remove, by path; a slot is in use while its first byte is not 0.
char registered[temp_dirs_max][PATH_MAX];
bool handlers_set = false;

// The directory's files, one level deep (the tools put no folders in their scratch
// directories), then the directory itself.
void remove_flat(const char* dir) {
  const int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    alignas(8) char buffer[4096];
    for (long got; (got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer)) > 0;) {
      for (long at = 0; at < got;) {
        // struct linux_dirent64: inode (8), offset (8), record length (2), type (1), name.
        unsigned short length = 0;
        std::memcpy(&length, buffer + at + 16, sizeof length);
        const char* name = buffer + at + 19;
        if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ::unlinkat(fd, name, 0);
        at += length;
      }
    }
    ::close(fd);
  }
  ::rmdir(dir);
}

void on_signal(int number) {
  for (char* dir : registered)
    if (dir[0] != '\0') remove_flat(dir);
  // Then the signal does what it would have done: the process ends by it.
  ::signal(number, SIG_DFL);
  ::raise(number);
}

void set_handlers() {
  if (handlers_set) return;
  handlers_set = true;
  for (const int number : handled_signals) {
    struct sigaction old {};
    if (::sigaction(number, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;  // nohup stays nohup
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (const int other : handled_signals) sigaddset(&action.sa_mask, other);
    ::sigaction(number, &action, nullptr);
  }
}

// Blocks the handled signals while a slot changes, so that the handler never reads half a path.
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int number : handled_signals) sigaddset(&set, number);
    ::sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &old_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t old_;
};

}  // namespace

bool TempDir::make(const std::string& prefix, std::string& error) {
  std::error_code failed;
  std::string pattern = (std::filesystem::temp_directory_path(failed) / (prefix + "-XXXXXX")).string();
  if (failed || pattern.size() >= PATH_MAX) {
    error = "cannot make a scratch directory: no usable temporary folder";
    return false;
  }
  const SignalsHeld held;
  int slot = 0;
  while (slot < temp_dirs_max && registered[slot][0] != '\0') ++slot;
  if (slot == temp_dirs_max) {
    error = "cannot make a scratch directory: too many in use";
    return false;
  }
  if (::mkdtemp(pattern.data()) == nullptr) {
    error = "cannot make a scratch directory in " + pattern.substr(0, pattern.rfind('/')) + ": " + std::strerror(errno);
    return false;
  }
  std::memcpy(registered[slot], pattern.c_str(), pattern.size() + 1);
  slot_ = slot;
  path_ = pattern;
  set_handlers();
  return true;
}

TempDir::~TempDir() {
  if (path_.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
  const SignalsHeld held;
  registered[slot_][0] = '\0';
}

}  // namespace pc
