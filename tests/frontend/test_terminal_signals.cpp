// Every way out by a signal: each signal from 1 to SIGRTMAX whose default action ends a
// process, as a probe child shows on this system, gives the terminal back and ends the child by
// that signal; so does one signal while the child waits in a write to a terminal whose output
// is stopped.
#include <sys/syscall.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontend/tty_fixture.h"
#include "tests/support/table.h"

namespace {

using namespace kt_tty;

void on_probe(int) {}

// How this system ends a process by sig: 'e' a process that gets it with the default action
// dies by it; 'n' it does not (stopped, continued, ignored); 'c' no process can catch it
// (SIGKILL, SIGSTOP, those the C library keeps for itself), so nothing can give a terminal back.
char default_action(int sig) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    no_core();
    struct sigaction action {};
    action.sa_handler = on_probe;
    if (::sigaction(sig, &action, nullptr) != 0) ::_exit(2);
    action.sa_handler = SIG_DFL;
    ::sigaction(sig, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, sig);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(pid, &status, WUNTRACED);
  if (WIFSTOPPED(status)) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return 'n';
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return 'c';
  return WIFSIGNALED(status) && WTERMSIG(status) == sig ? 'e' : 'n';
}

TEST_F(TtyRestore, EveryWayOutGivesTheModesBack) {
  // Every signal from 1 to SIGRTMAX whose default action ends the process, as this system
  // says by ending a process with it: none may leave the terminal raw.
  std::vector<int> ways_out{0};
  for (int sig = 1; sig <= SIGRTMAX; ++sig) {
#if defined(__SANITIZE_ADDRESS__)
    // (The sanitizer reports these crashes itself, its handlers in place of the program's.)
    if (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) continue;
#endif
    if (default_action(sig) == 'e') ways_out.push_back(sig);
  }
  for (const int sig : {SIGTERM, SIGSYS, SIGTRAP, SIGPWR, SIGIO, SIGSTKFLT, SIGRTMIN, SIGRTMAX})
    EXPECT_NE(std::find(ways_out.begin(), ways_out.end(), sig), ways_out.end()) << "signal " << sig;
  for (const int sig : ways_out) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) child(slave, sig);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    if (sig == 0) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    } else {
      EXPECT_TRUE(WIFSIGNALED(status)) << "signal " << sig << ": status " << status;
      if (WIFSIGNALED(status)) {
        EXPECT_EQ(WTERMSIG(status), sig) << "the parent sees the signal that ended it";
      }
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_modes(after, original)) << "signal " << sig;
    EXPECT_NE(drain_master().find(restore_marker), std::string::npos) << "signal " << sig;
  }
}

// Whether the process is in a write that waits: its system call now, as /proc tells it.
bool in_write(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return in >> number && number == SYS_write;
}

// A terminal that takes nothing more while the program draws: its output stopped (a frozen
// link: tcflow TCOOFF), or an emulator that reads nothing (the pty full, a big frame cut short
// after part of it went): the first termination signal ends the program by that signal, the
// modes given back, the restore not waiting for the terminal.
TEST_F(TtyRestore, AStalledTerminalEndsByTheFirstSignal) {
  struct Case {
    const char* label;
    int signal;
    bool output_stopped;  // else the terminal's side is not read
    std::size_t frame;    // the bytes of each write
  };
  const Case cases[] = {
      {"SIGTERM, output stopped", SIGTERM, true, 4096},
      {"SIGHUP, output stopped", SIGHUP, true, 4096},
      {"a real-time signal, output stopped", SIGRTMIN + 3, true, 4096},
      {"SIGTERM, nothing read, a frame cut short", SIGTERM, false, 1 << 20},
  };
  kt::each_case(cases, [&](const Case& c) {
    if (c.output_stopped) {
      ASSERT_EQ(::tcflow(slave, TCOOFF), 0);
    }
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      no_core();
      std::string error;
      if (!pc::tty_begin(slave, error)) ::_exit(90);
      pc::tty_set_restore_bytes(restore_marker);
      const std::string frame(c.frame, 'x');
      while (pc::tty_write(slave, frame)) {
      }
      const pc::TtyEvents events = pc::tty_take_events();  // as the front end's writer does
      if (events.terminate != 0) pc::tty_die_by(events.terminate);
      ::_exit(91);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!in_write(pid) && std::chrono::steady_clock::now() < limit) ::poll(nullptr, 0, 5);
    EXPECT_TRUE(in_write(pid)) << c.label << ": the child never waited in its write";
    ::kill(pid, c.signal);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit)
      ::poll(nullptr, 0, 5);
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << c.label << ": the program stayed alive on the stalled terminal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << c.label << ": status " << status;
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_modes(after, original)) << c.label;
    if (c.output_stopped) {
      ASSERT_EQ(::tcflow(slave, TCOON), 0);
    }
    drain_master();
  });
}

}  // namespace
