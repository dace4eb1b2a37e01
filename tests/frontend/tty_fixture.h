// Shared by the tests that give the terminal back: a pseudo-terminal and its modes as found,
// and a child that takes it raw and leaves it by a signal, as the front end acts on it.
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "frontend/terminal/tty.h"

namespace kt_tty {

inline constexpr const char* restore_marker = "<given back>";

inline bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag &&
      std::string(reinterpret_cast<const char*>(a.c_cc), NCCS) ==
      std::string(reinterpret_cast<const char*>(b.c_cc), NCCS);
}

class TtyRestore : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(::tcgetattr(slave, &original), 0);
  }
  void TearDown() override {
    ::close(master);
    ::close(slave);
  }
  // What the child wrote to the terminal (it is all there once the child has stopped or ended).
  std::string drain_master() {
    std::string got;
    char buffer[256];
    pollfd fd{master, POLLIN, 0};
    while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
      const ssize_t n = ::read(master, buffer, sizeof buffer);
      if (n <= 0) break;
      got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
  }
  // Everything a child writes until it ends (read meanwhile, so that it never blocks on a full pty).
  std::string output_until_exit(pid_t pid, int& status) {
    std::string got;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      pollfd fd{master, POLLIN, 0};
      ::poll(&fd, 1, 10);
      got += drain_master();
    }
    return got + drain_master();
  }
  // Raw, with the suspend and quit keys' signals kept and Ctrl-C a key.
  bool raw_now() {
    termios now{};
    ::tcgetattr(slave, &now);
    return (now.c_lflag & (ICANON | ECHO)) == 0 && (now.c_lflag & ISIG) != 0 && now.c_cc[VINTR] == _POSIX_VDISABLE &&
        now.c_cc[VSUSP] == original.c_cc[VSUSP] && (now.c_iflag & (ICRNL | IXON)) == 0;
  }
  int master = -1, slave = -1;
  termios original{};
};

inline void no_core() {
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

// The child: raw mode, then out by `sig` (0: the normal end), as the front end acts on it.
[[noreturn]] inline void child(int slave, int sig) {
  no_core();
  std::string error;
  if (!pc::tty_begin(slave, error)) ::_exit(90);
  pc::tty_set_restore_bytes(restore_marker);
  if (sig == 0) {
    pc::tty_restore();
    ::_exit(0);
  }
  ::raise(sig);
  const pc::TtyEvents events = pc::tty_take_events();  // what the front end does at its next step
  if (events.terminate != 0) pc::tty_die_by(events.terminate);
  ::_exit(91);
}

}  // namespace kt_tty
