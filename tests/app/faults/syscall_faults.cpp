// The interposed C library calls of syscall_faults.h: each finds the C library's own by
// dlsym(RTLD_NEXT) the first time it is called, and records or fails only the calls on the
// watched folder's files.
#include "tests/app/faults/syscall_faults.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/types.h>

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>

namespace {

// The one state shared by the interposed calls and the kt functions, read and changed only with
// lock held. A descriptor enters new_files or folders when it is made or opened under watch and
// leaves at its close; calls outlives stop_watching, so a test can compare it afterwards.
struct Watch {
  std::mutex lock;
  bool on = false;
  std::string folder;
  std::set<int> new_files, folders;  // the watched descriptors
  std::vector<std::string> calls;
  bool armed = false;
  kt::Call fault = kt::Call::create;
  int error = 0;
};

Watch& watch() {
  // Made on first use, so a file call during another file's static initialisation finds it ready
  // too.
  static Watch* const w = new Watch;  // never destroyed: calls may come after static destructors
  return *w;
}

template <class Function>
Function real(const char* name) {
  // RTLD_NEXT searches only the objects after this program; a plain lookup could give back the
  // definition below, which would then call itself.
  void* symbol = dlsym(RTLD_NEXT, name);
  if (symbol == nullptr) {
    std::fprintf(stderr, "syscall_faults: no %s after this program\n", name);
    std::abort();
  }
  return reinterpret_cast<Function>(symbol);
}

bool in_folder(const Watch& w, const char* path) {
  // The character after the prefix decides: with folder "/tmp/a", "/tmp/a/X" and "/tmp/a" match
  // but "/tmp/ab" does not. The comparison is of text, so the same folder spelled another way does
  // not match.
  return path != nullptr && std::strncmp(path, w.folder.c_str(), w.folder.size()) == 0 &&
      (path[w.folder.size()] == '/' || path[w.folder.size()] == '\0');
}

void record(Watch& w, const std::string& call) {
  // Only the plain "write" folds into the one before it, so content written in several pieces
  // gives the same record as one write; "write!" keeps its own entry.
  if (call == "write" && !w.calls.empty() && w.calls.back() == "write") return;
  w.calls.push_back(call);
}

// Whether the armed fault is this call, disarming it.
bool take_fault(Watch& w, kt::Call call) {
  // A call of another kind leaves the fault armed. Callers ask only once they know the call is
  // watched, so calls elsewhere never use it up.
  if (!w.armed || w.fault != call) return false;
  w.armed = false;
  return true;
}

int created(const char* path, int fd) {
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  if (w.on && in_folder(w, path) && fd >= 0) {
    w.new_files.insert(fd);
    record(w, "create");
  }
  return fd;
}

// mkstemp and mkstemp64 alike.
int make_temp(const char* name, char* templ) {
  {
    // This block ends before created takes the same lock, which is not recursive and would
    // otherwise block its own thread.
    Watch& w = watch();
    std::lock_guard<std::mutex> guard(w.lock);
    if (w.on && in_folder(w, templ) && take_fault(w, kt::Call::create)) {
      record(w, "create!");
      errno = w.error;
      return -1;
    }
  }
  using Mkstemp = int (*)(char*);
  static const Mkstemp next = real<Mkstemp>(name);
  return created(templ, next(templ));
}

// open and open64 alike: only a folder opened is watched (as a replacement syncs its folder).
int open_path(const char* name, const char* path, int flags, mode_t mode) {
  using Open = int (*)(const char*, int, ...);
  static const Open next = real<Open>(name);
  const int fd = next(path, flags, mode);
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  if (w.on && fd >= 0 && (flags & O_DIRECTORY) != 0 && path == w.folder) {
    w.folders.insert(fd);
    record(w, "open folder");
  }
  return fd;
}

// What a call on a descriptor is to the watch: "" when the descriptor is not watched.
std::string watched(Watch& w, int fd, const char* call) {
  if (!w.on) return "";
  if (w.new_files.count(fd) != 0) return call;
  if (w.folders.count(fd) != 0) return std::string(call) + " folder";
  return "";
}

}  // namespace

namespace kt {

void watch_folder(const std::string& folder) {
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  w.on = true;
  w.folder = folder;
  // Descriptors opened before this are forgotten, so a lock still held by an ended run adds no
  // "close folder" to the new record.
  w.new_files.clear();
  w.folders.clear();
  w.calls.clear();
  w.armed = false;
}

void stop_watching() {
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  w.on = false;
  w.armed = false;
}

// Comes after watch_folder, which disarms. There is one fault at a time: a second call replaces
// one not yet taken.
void fail_next(Call call, int error) {
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  w.armed = true;
  w.fault = call;
  w.error = error;
}

std::vector<std::string> watched_calls() {
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  return w.calls;
}

}  // namespace kt

extern "C" {

int mkstemp(char* templ) { return make_temp("mkstemp", templ); }
// Builds with 64-bit file offsets call the names ending in 64, so both names are defined to catch
// either.
int mkstemp64(char* templ) { return make_temp("mkstemp64", templ); }

int open(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return open_path("open", path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  mode_t mode = 0;
  if ((flags & (O_CREAT | O_TMPFILE)) != 0) {
    va_list args;
    va_start(args, flags);
    mode = static_cast<mode_t>(va_arg(args, int));
    va_end(args);
  }
  return open_path("open64", path, flags, mode);
}

ssize_t write(int fd, const void* bytes, size_t count) {
  using Write = ssize_t (*)(int, const void*, size_t);
  static const Write next = real<Write>("write");
  {
    Watch& w = watch();
    std::lock_guard<std::mutex> guard(w.lock);
    const std::string call = watched(w, fd, "write");
    if (!call.empty()) {
      // Decided before the C library is called, so a failed write leaves the file as it was.
      if (take_fault(w, kt::Call::write)) {
        record(w, call + "!");
        errno = w.error;
        return -1;
      }
      record(w, call);
    }
  }
  return next(fd, bytes, count);
}

int fsync(int fd) {
  using Fsync = int (*)(int);
  static const Fsync next = real<Fsync>("fsync");
  const int result = next(fd);
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  const std::string call = watched(w, fd, "fsync");
  if (call.empty()) return result;
  // File and folder are not told apart: the first watched fsync takes the fault, and on a folder
  // it is recorded as "fsync folder!".
  if (take_fault(w, kt::Call::fsync)) {
    record(w, call + "!");
    errno = w.error;
    return -1;
  }
  record(w, call);
  return result;
}

int close(int fd) {
  using Close = int (*)(int);
  static const Close next = real<Close>("close");
  const int result = next(fd);
  Watch& w = watch();
  std::lock_guard<std::mutex> guard(w.lock);
  const std::string call = watched(w, fd, "close");
  if (call.empty()) return result;
  // Forgotten even when a failure is then reported: the descriptor is already closed, and its
  // number may next go to an unrelated file.
  w.new_files.erase(fd);
  w.folders.erase(fd);
  if (take_fault(w, kt::Call::close)) {
    record(w, call + "!");
    errno = w.error;
    return -1;
  }
  record(w, call);
  return result;
}

int rename(const char* from, const char* to) {
  using Rename = int (*)(const char*, const char*);
  static const Rename next = real<Rename>("rename");
  {
    Watch& w = watch();
    std::lock_guard<std::mutex> guard(w.lock);
    // Only the destination is checked, and the record is made before the real call, so a rename
    // the system itself refuses still reads "rename", without the mark.
    if (w.on && in_folder(w, to)) {
      if (take_fault(w, kt::Call::rename)) {
        record(w, "rename!");
        errno = w.error;
        return -1;
      }
      record(w, "rename");
    }
  }
  return next(from, to);
}

}  // extern "C"
