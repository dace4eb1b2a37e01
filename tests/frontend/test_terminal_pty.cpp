// The real kestravo on a pseudo-terminal, under a small job-control shell of the test's own:
// a run that ends before it needs the terminal leaves it alone and says why in plain lines;
// Ctrl-Z gives the terminal back, and SIGCONT brings the very same screen back (at a key
// prompt, and during a marquee, which carries on from where it was). Nothing sleeps: every
// wait is for output or an event, with a time limit.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/frontend/vterm_screen.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int limit_ms = 10000;  // the longest any awaited output or event may take

// An entry with a key prompt, then a marquee on screen row 15.
constexpr const char* source =
    "@ Test data\n@H a prompt, then a marquee\n ^Bprompt^b   an entry to stop and resume\n"
    "@P[to go on... ]\n@M[15][#MARQUEE runs across]\n@@\n";

// A program directory with kestravo and a data file made from the source above.
class ProgramDir {
 public:
  ProgramDir() {
    dir = fs::temp_directory_path() / ("kestravo-pty-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path build = KESTRAVO_BINARY_DIR;
    fs::copy_file(build / "kestravo", dir / "kestravo");
    std::ofstream(dir / "source.txt") << source;
    const std::string pack = (build / "kestravo-pack").string() + " encode " + (dir / "source.txt").string() + " " +
        (dir / "SAMPLE-A.DAY").string();
    ok = std::system(pack.c_str()) == 0;
  }
  ~ProgramDir() { fs::remove_all(dir); }
  fs::path dir;
  bool ok = false;
};

// One run of kestravo on a fresh 80 x 25 pty, in a session whose leader is a tiny shell: it
// puts kestravo in the foreground and reports its stops ('s') and its end ('x', then the
// wait status) on a pipe.
class PtyRun {
 public:
  PtyRun(const fs::path& dir, std::vector<std::string> args, bool err_to_null = false) {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0 || ::pipe(report) != 0) return;
    ::tcgetattr(slave, &before);
    shell = ::fork();
    if (shell == 0) run_shell(dir, std::move(args), err_to_null);
    ::close(report[1]);
    if (::read(report[0], &program, sizeof program) != sizeof program) program = -1;
  }
  ~PtyRun() {
    if (program > 0) ::kill(program, SIGKILL);
    if (shell > 0) ::waitpid(shell, nullptr, 0);
    for (const int fd : {master, slave, report[0]})
      if (fd >= 0) ::close(fd);
  }

  // Reads what comes, feeding it to the terminal one byte at a time, until done() holds after a
  // byte. False when the time ran out first.
  bool read_until(const std::function<bool()>& done, int ms = limit_ms) {
    const auto end = Clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      while (!unfed.empty()) {
        const char b = unfed.front();
        unfed.erase(0, 1);
        vt.feed(std::string(1, b));
        if (done()) return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
      if (left <= 0) return false;
      pollfd fd{master, POLLIN, 0};
      if (::poll(&fd, 1, static_cast<int>(left)) <= 0) continue;
      char bytes[512];
      const ssize_t n = ::read(master, bytes, sizeof bytes);
      if (n <= 0) return done();
      raw.append(bytes, static_cast<std::size_t>(n));
      unfed.append(bytes, static_cast<std::size_t>(n));
    }
  }
  // Everything the terminal already holds (after a stop or the end, that is all there is).
  void drain() {
    pollfd fd{master, POLLIN, 0};
    char bytes[512];
    while (::poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) != 0) {
      const ssize_t n = ::read(master, bytes, sizeof bytes);
      if (n <= 0) break;
      raw.append(bytes, static_cast<std::size_t>(n));
      unfed.append(bytes, static_cast<std::size_t>(n));
    }
    vt.feed(unfed);
    unfed.clear();
  }
  // The next report of the shell: 's' stopped, 'x' ended (status then set), 0: none in time.
  char next_report() {
    pollfd fd{report[0], POLLIN, 0};
    char what = 0;
    if (::poll(&fd, 1, limit_ms) <= 0 || ::read(report[0], &what, 1) != 1) return 0;
    if (what == 'x' && ::read(report[0], &status, sizeof status) == sizeof status) program = -1;
    return what;
  }
  void type(const std::string& keys) const { static_cast<void>(::write(master, keys.data(), keys.size())); }
  std::string row(int r) const {
    std::string text;
    for (int c = 0; c < 80; ++c) text += static_cast<char>(vt.cell(r, c).ch < 0x80 ? vt.cell(r, c).ch : '?');
    return text;
  }
  bool screen_has(const std::string& text) const {
    for (int r = 0; r < 25; ++r)
      if (row(r).find(text) != std::string::npos) return true;
    return false;
  }
  bool modes_as_before() const {
    termios now{};
    ::tcgetattr(slave, &now);
    return now.c_lflag == before.c_lflag && now.c_iflag == before.c_iflag && now.c_oflag == before.c_oflag;
  }

  int master = -1, slave = -1, report[2] = {-1, -1};
  pid_t shell = -1, program = -1;
  int status = -1;
  termios before{};
  VtScreen vt{25, 80};
  std::string raw;    // every byte the terminal got
  std::string unfed;  // read, not yet fed to the terminal

 private:
  [[noreturn]] void run_shell(const fs::path& dir, std::vector<std::string> args, bool err_to_null) {
    ::close(master);
    ::close(report[0]);
    ::setsid();
    ::ioctl(slave, TIOCSCTTY, 0);
    int go[2];
    if (::pipe(go) != 0) ::_exit(90);
    const pid_t child = ::fork();
    if (child == 0) {
      ::setpgid(0, 0);
      char ready = 0;
      if (::read(go[0], &ready, 1) != 1) ::_exit(91);  // until it is the foreground job
      ::dup2(slave, 0);
      ::dup2(slave, 1);
      ::dup2(err_to_null ? ::open("/dev/null", O_WRONLY) : slave, 2);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LC_ALL", "C.UTF-8", 1);
      ::unsetenv("NO_COLOR");
      ::unsetenv("COLORTERM");
      ::setenv("SDL_AUDIODRIVER", "dummy", 1);
      ::setenv("KESTRAVO_HOME", dir.c_str(), 1);  // portable mode: the state and data beside the program
      const std::string program_path = (dir / "kestravo").string();
      std::vector<char*> argv{const_cast<char*>(program_path.c_str())};
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(program_path.c_str(), argv.data());
      ::_exit(92);
    }
    ::setpgid(child, child);
    ::signal(SIGTTOU, SIG_IGN);
    ::tcsetpgrp(slave, child);
    static_cast<void>(::write(report[1], &child, sizeof child));
    static_cast<void>(::write(go[1], "g", 1));
    for (;;) {
      int st = 0;
      if (::waitpid(child, &st, WUNTRACED) != child) ::_exit(93);
      if (WIFSTOPPED(st)) {
        static_cast<void>(::write(report[1], "s", 1));
        continue;
      }
      static_cast<void>(::write(report[1], "x", 1));
      static_cast<void>(::write(report[1], &st, sizeof st));
      ::_exit(0);
    }
  }
};

struct Cells {
  std::vector<VtCell> cells;
  int row = 0, col = 0;
};

Cells cells_of(const VtScreen& vt) {
  Cells now;
  for (int r = 0; r < 25; ++r)
    for (int c = 0; c < 80; ++c) now.cells.push_back(vt.cell(r, c));
  now.row = vt.cursor_row();
  now.col = vt.cursor_col();
  return now;
}

bool same(const Cells& a, const Cells& b) {
  if (a.row != b.row || a.col != b.col) return false;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const VtCell &x = a.cells[i], &y = b.cells[i];
    if (x.ch != y.ch || x.bold != y.bold || x.reverse != y.reverse || !vterm_color_is_equal(&x.fg, &y.fg) ||
        !vterm_color_is_equal(&x.bg, &y.bg))
      return false;
  }
  return true;
}

// Ctrl-Z: stopped, the terminal the shell's; then SIGCONT: the very screen comes back.
void stop_and_resume(PtyRun& run, const char* where) {
  run.type("\x1a");
  ASSERT_EQ(run.next_report(), 's') << where << ": Ctrl-Z did not stop the program";
  run.drain();
  EXPECT_TRUE(run.modes_as_before()) << where << ": while stopped the terminal is the shell's";
  const Cells before = cells_of(run.vt);
  run.vt.feed("\x1b[H\x1b[2J[1]+  Stopped   kestravo\r\n$ fg\r\n");  // what a shell would do
  ::kill(run.program, SIGCONT);
  EXPECT_TRUE(run.read_until([&] { return same(cells_of(run.vt), before); }))
      << where << ": the screen did not come back as it was";
}

TEST(TerminalPty, ARunThatEndsBeforeItNeedsTheTerminalLeavesItAlone) {
  ProgramDir prog;
  ASSERT_TRUE(prog.ok);
  const std::time_t now = std::time(nullptr);
  char today[16];
  std::strftime(today, sizeof today, "%Y%m%d", std::localtime(&now));
  std::ofstream(prog.dir / "KESTRAVO.CFG") << today << "\n0\n0\nSAMPLE-A.DAY\n";  // the day already had its run
  for (const bool err_to_null : {false, true}) {
    PtyRun run(prog.dir, {"/O"}, err_to_null);
    ASSERT_EQ(run.next_report(), 'x');
    run.drain();
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
    EXPECT_EQ(run.raw, err_to_null ? "" : "KESTRAVO has been run today.\r\n") << "2>/dev/null: " << err_to_null;
    EXPECT_TRUE(run.modes_as_before());
  }
  // The configuration file cannot be written: the message, plain, and status 1.
  fs::remove(prog.dir / "KESTRAVO.CFG");
  fs::create_directory(prog.dir / "KESTRAVO.CFG");
  PtyRun run(prog.dir, {});
  ASSERT_EQ(run.next_report(), 'x');
  run.drain();
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
  EXPECT_EQ(run.raw.find('\x1b'), std::string::npos) << run.raw;
  EXPECT_NE(run.raw.find("Error opening"), std::string::npos) << run.raw;
}

TEST(TerminalPty, CtrlZAndResumeAtAPromptAndDuringAMarquee) {
  ProgramDir prog;
  ASSERT_TRUE(prog.ok);
  PtyRun run(prog.dir, {"/Q"});
  ASSERT_TRUE(run.read_until([&] { return run.screen_has("to go on..."); })) << "no prompt";
  ASSERT_NO_FATAL_FAILURE(stop_and_resume(run, "at the prompt"));
  run.type("\x03");  // Ctrl-C is a key: it answers the prompt
  const int marquee_row = 14;
  auto marquee_col = [&] { return static_cast<int>(run.row(marquee_row).find("#MARQ")); };
  ASSERT_TRUE(run.read_until([&] { return marquee_col() >= 0 && marquee_col() < 70; })) << "no marquee";
  run.type("\x1a");
  ASSERT_EQ(run.next_report(), 's');
  run.drain();
  const Cells before = cells_of(run.vt);
  const int stopped_at = marquee_col();
  run.vt.feed("\x1b[H\x1b[2Jscribbled over\r\n");
  ::kill(run.program, SIGCONT);
  EXPECT_TRUE(run.read_until([&] { return same(cells_of(run.vt), before); }))
      << "the marquee's screen did not come back";
  ASSERT_TRUE(run.read_until([&] { return marquee_col() >= 0 && marquee_col() != stopped_at; }));
  EXPECT_EQ(marquee_col(), stopped_at - 1) << "the marquee carries on one column further";
  ::kill(run.program, SIGTERM);
  ASSERT_EQ(run.next_report(), 'x');
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
  EXPECT_TRUE(run.modes_as_before());
}

}  // namespace
