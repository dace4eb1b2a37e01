// Raw mode, signals and the way back, with what a signal handler may do (write, poll, fcntl,
// tcsetattr).
#include "frontend/terminal/tty.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace pc {
namespace {

int tty_fd = -1;
int restore_fd = -1;  // where the restore bytes go: the terminal's output
termios saved_modes{};
termios raw_modes{};
volatile sig_atomic_t tty_raw = 0;   // the terminal is in raw mode now
volatile sig_atomic_t tty_lent = 0;  // between tty_begin and tty_restore: a resume takes it again

// The restore bytes, where a handler can reach them without allocating.
std::array<char, 256> restore_buffer{};
volatile sig_atomic_t restore_length = 0;

int signal_pipe[2] = {-1, -1};
void (*hush_routine)() noexcept = nullptr;

// The signals whose default action does not end the process: they stop it, continue it or
// are ignored. Every other signal from 1 to SIGRTMAX that can be caught ends it.
constexpr std::array<int, 8> harmless_signals = {SIGCHLD, SIGCONT, SIGSTOP, SIGTSTP,
                                                 SIGTTIN, SIGTTOU, SIGURG,  SIGWINCH};
// The ones the process itself raises as it fails (a crash, a breakpoint, a refused system
// call): the handler cannot wait for the program's next step, so it ends the process at once.
constexpr std::array<int, 7> crash_signals = {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};

bool listed(int sig, const auto& list) {
  for (const int s : list)
    if (s == sig) return true;
  return false;
}

// A terminal whose output is stopped (a frozen link, ^S) must never hold the way out: the
// restore is written without blocking, for at most this long.
constexpr int restore_bound_ms = 200;

std::int64_t elapsed_ms_since(const timespec& start) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1'000'000;
}

// Async-signal-safe. The descriptor's flags are the shell's too: they are put back after.
void bounded_write(const char* bytes, std::size_t count) {
  const int flags = ::fcntl(restore_fd, F_GETFL);
  if (flags >= 0) ::fcntl(restore_fd, F_SETFL, flags | O_NONBLOCK);
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  while (count > 0) {
    const ssize_t n = ::write(restore_fd, bytes, count);
    if (n > 0) {
      bytes += n;
      count -= static_cast<std::size_t>(n);
      continue;
    }
    const std::int64_t left = restore_bound_ms - elapsed_ms_since(start);
    if (n == 0 || (errno != EINTR && errno != EAGAIN) || left <= 0) break;
    pollfd fd{restore_fd, POLLOUT, 0};
    ::poll(&fd, 1, static_cast<int>(left));
  }
  if (flags >= 0) ::fcntl(restore_fd, F_SETFL, flags);
}

// Async-signal-safe. The modes first and at once (TCSANOW never waits for output to drain).
void give_back() {
  if (hush_routine != nullptr) hush_routine();
  if (tty_fd < 0 || tty_raw == 0) return;
  ::tcsetattr(tty_fd, TCSANOW, &saved_modes);
  tty_raw = 0;
  bounded_write(restore_buffer.data(), static_cast<std::size_t>(restore_length));
}

void take_again() {
  if (tty_fd < 0 || tty_lent == 0) return;
  ::tcsetattr(tty_fd, TCSANOW, &raw_modes);
  tty_raw = 1;
}

void notify(char what) {
  const int saved_errno = errno;
  if (signal_pipe[1] >= 0) {
    const ssize_t written = ::write(signal_pipe[1], &what, 1);  // a full pipe already says it
    static_cast<void>(written);
  }
  errno = saved_errno;
}

volatile sig_atomic_t pending_termination = 0;

void on_terminate(int sig) {
  if (pending_termination != 0) {
    // A second request while the first waits: the program is not getting to it; go now.
    give_back();
    ::signal(sig, SIG_DFL);
    ::raise(sig);
    return;
  }
  pending_termination = sig;
  notify('t');
}

void on_resize(int) { notify('w'); }

void on_continue(int) {
  const int saved_errno = errno;
  take_again();
  errno = saved_errno;
  notify('c');
}

void on_stop(int) {
  const int saved_errno = errno;
  // A shell that saw another process of the job stop first may have the terminal back
  // already: then it is the shell's, and its modes stay. Either way the handler must not be
  // stopped by SIGTTOU halfway, so it is held while the terminal is given back.
  sigset_t hold, was;
  sigemptyset(&hold);
  sigaddset(&hold, SIGTTOU);
  ::sigprocmask(SIG_BLOCK, &hold, &was);
  const pid_t foreground = tty_fd >= 0 ? ::tcgetpgrp(tty_fd) : -1;
  if (foreground < 0 || foreground == ::getpgrp()) {  // (not the controlling terminal: no shell)
    give_back();
  } else if (hush_routine != nullptr) {
    hush_routine();
  }
  ::sigprocmask(SIG_SETMASK, &was, nullptr);
  ::signal(SIGTSTP, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(SIGTSTP);  // stops here; SIGCONT goes on below (and on_continue takes the terminal)
  struct sigaction again {};
  again.sa_handler = on_stop;
  sigemptyset(&again.sa_mask);
  ::sigaction(SIGTSTP, &again, nullptr);
  take_again();
  errno = saved_errno;
}

// A crash: give the terminal back, then let the signal do what it does.
void on_fatal(int sig) {
  give_back();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void install(int sig, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(sig, &action, nullptr);
}

// A signal the program was started with ignored (nohup's SIGHUP) stays ignored; signals the
// C library keeps for itself refuse a handler and are left to it.
void install_termination(int sig, void (*handler)(int)) {
  struct sigaction was {};
  if (::sigaction(sig, nullptr, &was) != 0 || was.sa_handler == SIG_IGN) return;
  install(sig, handler, 0);
}

void install_handlers() {
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
    if (sig == SIGKILL || listed(sig, harmless_signals)) continue;
#if defined(__SANITIZE_ADDRESS__)
    // (The sanitizers report crashes themselves; their handlers stay.)
    if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) continue;
#endif
    install_termination(sig, listed(sig, crash_signals) ? on_fatal : on_terminate);
  }
  install(SIGWINCH, on_resize, SA_RESTART);
  install(SIGCONT, on_continue, SA_RESTART);
  install(SIGTSTP, on_stop, SA_RESTART);
  install(SIGTTOU, SIG_DFL, 0);
}

}  // namespace

bool tty_prepare(int fd, std::string& error, int out_fd) {
  if (::tcgetattr(fd, &saved_modes) != 0) {
    error = std::strerror(errno);
    return false;
  }
  tty_fd = fd;
  restore_fd = out_fd >= 0 ? out_fd : fd;
  raw_modes = saved_modes;
  raw_modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw_modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
  // The suspend and quit keys keep their signals; the interrupt key (Ctrl-C) is a key, as on the PC.
  raw_modes.c_lflag |= ISIG;
  raw_modes.c_cc[VINTR] = _POSIX_VDISABLE;
  raw_modes.c_cc[VMIN] = 1;
  raw_modes.c_cc[VTIME] = 0;
  if (signal_pipe[0] < 0 && ::pipe2(signal_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    error = std::strerror(errno);
    return false;
  }
  install_handlers();
  return true;
}

void tty_take() {
  tty_lent = 1;
  take_again();
}

bool tty_begin(int fd, std::string& error, int out_fd) {
  if (!tty_prepare(fd, error, out_fd)) return false;
  tty_take();
  return true;
}

void tty_set_restore_bytes(const std::string& bytes) {
  restore_length = 0;
  const std::size_t n = bytes.size() < restore_buffer.size() ? bytes.size() : restore_buffer.size();
  std::memcpy(restore_buffer.data(), bytes.data(), n);
  restore_length = static_cast<sig_atomic_t>(n);
}

void tty_restore() {
  tty_lent = 0;  // for good: a stop and resume on the way out leaves the modes alone
  give_back();
}

void tty_set_hush(void (*hush)() noexcept) { hush_routine = hush; }

// A signal that cuts a write short after some bytes leaves it a partial count, not EINTR: the
// request is looked at before every write, so the next one never waits on a stalled terminal.
bool tty_write(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    if (pending_termination != 0) return false;
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

int tty_signal_fd() { return signal_pipe[0]; }

TtyEvents tty_take_events() {
  TtyEvents events;
  std::array<char, 64> bytes{};
  ssize_t n = 0;
  while ((n = ::read(signal_pipe[0], bytes.data(), bytes.size())) > 0) {
    for (ssize_t i = 0; i < n; ++i) {
      if (bytes[static_cast<std::size_t>(i)] == 'w') events.resized = true;
      if (bytes[static_cast<std::size_t>(i)] == 'c') events.resumed = true;
    }
  }
  events.terminate = pending_termination;
  return events;
}

void tty_die_by(int signal_number) {
  give_back();
  ::signal(signal_number, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // a signal that does not end the process by default
}

void tty_size(int fd, int& rows, int& cols) {
  winsize size{};
  rows = cols = 0;
  if (::ioctl(fd, TIOCGWINSZ, &size) == 0) {
    rows = size.ws_row;
    cols = size.ws_col;
  }
}

}  // namespace pc
