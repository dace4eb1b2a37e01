// The one lock a run holds, on a directory, by flock.
#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/frontend.h"
#include "platform/internal.h"
#include "platform/machine.h"
#include "platform/replace_file.h"

namespace pc {
namespace {

int lock_fd = -1;
int lock_wait_ms = 0;  // the running machine's (MachineConfig::lock_wait_ms)
int lock_error = 0;    // the running machine's (MachineConfig::lock_error)

constexpr int retry_ms = 20;

std::string directory_of(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

void FrontEnd::pause_for_others(int ms) {
  timespec pause{0, static_cast<long>(ms) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// Files in memory belong to this process alone, so no other can hold their lock.
bool lock_file(const std::string& path) {
  if (lock_fd >= 0 || internal::memory_files() != nullptr) return true;
  std::string target;
  if (!link_target(path, target)) target = path;
  const int fd = ::open(directory_of(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;  // no directory to lock: opening the file will fail and say so
  for (int waited = 0;; waited += retry_ms) {
    if (lock_error != 0) {
      errno = lock_error;
    } else if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      break;
    }
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK || waited >= lock_wait_ms) {
      ::close(fd);
      return errno != EWOULDBLOCK;  // a lock the file system cannot keep: go on without it
    }
    front_end().pause_for_others(retry_ms);  // (the terminal ends the program here on a signal)
  }
  lock_fd = fd;
  return true;
}

bool lock_held() { return lock_fd >= 0 || internal::memory_files() != nullptr; }

void unlock_file() {
  if (lock_fd < 0) return;
  ::close(lock_fd);  // closing the last descriptor lets the lock go
  lock_fd = -1;
}

namespace internal {
void reset_file_lock(const MachineConfig& config) {
  unlock_file();
  lock_wait_ms = config.lock_wait_ms;
  lock_error = config.lock_error;
}
}  // namespace internal
}  // namespace pc
