// Giving the terminal back: a child process takes a pseudo-terminal into raw mode and leaves it
// by each way out (a normal end, each termination signal, a stop and resume); the terminal's
// modes afterwards are the ones it had, the restore bytes reached it, and the child ended the
// way the signal says.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "frontend/terminal/terminal_front.h"
#include "frontend/terminal/tty.h"

namespace {

constexpr const char* restore_marker = "<given back>";

bool same_modes(const termios& a, const termios& b) {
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

void no_core() {
  rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

// The child: raw mode, then out by `sig` (0: the normal end), as the front end acts on it.
[[noreturn]] void child(int slave, int sig) {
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

// The terminal's output stopped (a frozen link: tcflow TCOOFF) while the program draws: the
// first termination signal ends it by that signal, the modes given back, the restore not
// waiting for the terminal.
TEST_F(TtyRestore, AStalledTerminalEndsByTheFirstSignal) {
  for (const int sig : {SIGTERM, SIGHUP, SIGRTMIN + 3}) {
    ASSERT_EQ(::tcflow(slave, TCOOFF), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      no_core();
      std::string error;
      if (!pc::tty_begin(slave, error)) ::_exit(90);
      pc::tty_set_restore_bytes(restore_marker);
      const std::string frame(4096, 'x');
      while (pc::tty_write(slave, frame)) {
      }
      const pc::TtyEvents events = pc::tty_take_events();  // as the front end's writer does
      if (events.terminate != 0) pc::tty_die_by(events.terminate);
      ::_exit(91);
    }
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!in_write(pid) && std::chrono::steady_clock::now() < limit) ::poll(nullptr, 0, 5);
    EXPECT_TRUE(in_write(pid)) << "signal " << sig << ": the child never waited in its write";
    ::kill(pid, sig);
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < limit)
      ::poll(nullptr, 0, 5);
    if (ended == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      ADD_FAILURE() << "signal " << sig << ": the program stayed alive on the stalled terminal";
    }
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ": status " << status;
    termios after{};
    ASSERT_EQ(::tcgetattr(slave, &after), 0);
    EXPECT_TRUE(same_modes(after, original)) << "signal " << sig;
    ASSERT_EQ(::tcflow(slave, TCOON), 0);
    drain_master();
  }
}

TEST_F(TtyRestore, StopGivesBackAndResumeTakesAgain) {
  int go[2];
  int told[2];
  ASSERT_EQ(::pipe(go), 0);
  ASSERT_EQ(::pipe(told), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // A process group of its own whose parent is in another: not orphaned, so it may stop.
    ::setpgid(0, 0);
    std::string error;
    if (!pc::tty_begin(slave, error)) ::_exit(90);
    pc::tty_set_restore_bytes(restore_marker);
    ::raise(SIGTSTP);  // as Ctrl-Z would: stops here until SIGCONT
    const bool resumed = pc::tty_take_events().resumed;
    if (!resumed) ::_exit(94);  // it never stopped: the test fails rather than waits
    const char report = resumed ? 'r' : 'n';
    if (::write(told[1], &report, 1) != 1) ::_exit(92);
    char wait_for = 0;
    if (::read(go[0], &wait_for, 1) != 1) ::_exit(93);
    pc::tty_restore();
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
  ASSERT_TRUE(WIFSTOPPED(status));
  termios stopped{};
  ::tcgetattr(slave, &stopped);
  EXPECT_TRUE(same_modes(stopped, original)) << "while stopped, the terminal is the shell's";
  EXPECT_NE(drain_master().find(restore_marker), std::string::npos);
  ::kill(pid, SIGCONT);
  char report = 0;
  ASSERT_EQ(::read(told[0], &report, 1), 1);
  EXPECT_EQ(report, 'r') << "the front end hears of the resume (to draw the screen anew)";
  EXPECT_TRUE(raw_now()) << "after the resume the program has its raw mode again";
  ASSERT_EQ(::write(go[1], "x", 1), 1);
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  termios after{};
  ::tcgetattr(slave, &after);
  EXPECT_TRUE(same_modes(after, original));
  for (const int fd : {go[0], go[1], told[0], told[1]}) ::close(fd);
}

TEST_F(TtyRestore, AResumeAfterTheTerminalWasGivenBackLeavesItAlone) {
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::string error;
    if (!pc::tty_begin(slave, error)) ::_exit(90);
    pc::tty_restore();  // the program has ended
    ::raise(SIGCONT);   // a continue signal on the way out (kill -CONT, a shell's fg)
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  termios after{};
  ASSERT_EQ(::tcgetattr(slave, &after), 0);
  EXPECT_TRUE(same_modes(after, original)) << "the terminal stays the shell's";
}

TEST_F(TtyRestore, AResumeDrawsForTheSizeTheTerminalHasNow) {
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  ASSERT_EQ(::ioctl(slave, TIOCSWINSZ, &size), 0);
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    pc::TerminalSetup setup;
    setup.in_fd = setup.out_fd = setup.err_fd = slave;
    std::string error;
    if (!pc::load_term_caps("xterm", setup.caps, error)) ::_exit(90);
    pc::TerminalFrontEnd front(setup);
    if (!front.start(error)) ::_exit(91);
    pc::VideoState screen;
    const std::string mark = "ROW0";
    for (std::size_t i = 0; i < mark.size(); ++i) screen.memory[2 * i] = static_cast<std::uint8_t>(mark[i]);
    screen.cursor_row = 24;  // a prompt on the last row
    front.show(screen);
    front.key_waiting();  // the program looks for a key: the terminal is taken
    // Made smaller while the program was stopped: no resize signal reaches a stopped program.
    winsize smaller{};
    smaller.ws_row = 24;
    smaller.ws_col = 80;
    if (::ioctl(slave, TIOCSWINSZ, &smaller) != 0) ::_exit(92);
    ::raise(SIGCONT);
    front.show(screen);
    front.finish();
    ::_exit(0);
  }
  int status = 0;
  const std::string out = output_until_exit(pid, status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  pc::TermCaps caps;
  std::string error;
  ASSERT_TRUE(pc::load_term_caps("xterm", caps, error)) << error;
  const std::size_t redraw = out.rfind(caps.clear);
  ASSERT_NE(redraw, std::string::npos);
  ASSERT_NE(out.find("ROW0"), std::string::npos) << "the first frame shows row 1";
  EXPECT_EQ(out.find("ROW0", redraw), std::string::npos) << "on 24 rows with the cursor on row 25, rows 2-25 show";
}

TEST_F(TtyRestore, GivenBackOnTheOutputWhenTheInputIsReadOnly) {
  pc::TermCaps caps;
  std::string error;
  ASSERT_TRUE(pc::load_term_caps("xterm", caps, error)) << error;
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    pc::TerminalSetup setup;
    setup.in_fd = ::open(::ttyname(slave), O_RDONLY | O_NOCTTY);  // as "kestravo </dev/tty" gives it
    setup.out_fd = setup.err_fd = slave;
    setup.caps = caps;
    pc::TerminalFrontEnd front(setup);
    if (setup.in_fd < 0 || !front.start(error)) ::_exit(90);
    pc::VideoState screen;
    screen.cursor_start = 0x20;  // hidden: only the restore bytes show it again
    front.show(screen);
    front.key_waiting();  // the program looks for a key: the terminal is taken
    front.finish();
    ::_exit(0);
  }
  int status = 0;
  const std::string out = output_until_exit(pid, status);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  const std::string restore = pc::Renderer(caps, {}).restore_bytes();
  ASSERT_GE(out.size(), restore.size());
  EXPECT_EQ(out.substr(out.size() - restore.size()), restore) << "attributes off and the cursor shown again";
}

}  // namespace
