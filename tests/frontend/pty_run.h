// The real kestravo on a pseudo-terminal, for the front end's tests: a program directory with
// a data file of the test's own, and one run under a small job-control shell of the test's
// own that reports the program's stops and its end. Nothing sleeps: every wait is for output
// or an event, with a time limit.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/frontend/vterm_screen.h"

namespace kt_pty {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline constexpr int limit_ms = 10000;  // the longest any awaited output or event may take

// An entry with a key prompt, then a marquee on screen row 15.
inline constexpr const char* source =
    "@ Test data\n@H a prompt, then a marquee\n ^Bprompt^b   an entry to stop and resume\n"
    "@P[to go on... ]\n@M[15][#MARQUEE runs across]\n@@\n";

// A program directory with kestravo and a data file made from a source (the one above unless
// given).
class ProgramDir {
 public:
  explicit ProgramDir(const char* text = source) {
    dir = fs::temp_directory_path() / ("kestravo-pty-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path build = KESTRAVO_BINARY_DIR;
    fs::copy_file(build / "kestravo", dir / "kestravo");
    std::ofstream(dir / "source.txt") << text;
    const std::string pack = (build / "kestravo-pack").string() + " encode " + (dir / "source.txt").string() + " " +
        (dir / "SAMPLE-A.DAY").string();
    ok = std::system(pack.c_str()) == 0;
  }
  ~ProgramDir() { fs::remove_all(dir); }
  fs::path dir;
  bool ok = false;
};

// One run of kestravo on a fresh pty of 80 columns (25 rows unless given), in a session whose
// leader is a tiny shell: it puts kestravo in the foreground and reports its stops ('s') and
// its end ('x', then the wait status) on a pipe. The terminal emulator has a light theme.
class PtyRun {
 public:
  PtyRun(const fs::path& dir, std::vector<std::string> args, bool err_to_null = false, int rows = 25)
      : vt(rows, 80), rows_(rows) {
    vt.light_palette();
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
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
    for (int r = 0; r < rows_; ++r)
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
  VtScreen vt;
  std::string raw;    // every byte the terminal got
  std::string unfed;  // read, not yet fed to the terminal

 private:
  int rows_;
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
      rlimit no_core{0, 0};  // SIGQUIT ends it with a core otherwise
      ::setrlimit(RLIMIT_CORE, &no_core);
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

}  // namespace kt_pty
