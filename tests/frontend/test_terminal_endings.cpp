// The real kestravo's endings on a pseudo-terminal: what it leaves of its screen and where
// the shell goes on, after the last key, a stop and a signal; a signal on a terminal whose
// output is stopped, and during the wait for another run's lock.
#include <sys/file.h>
#include <sys/syscall.h>

#include <string>

#include "tests/frontend/pty_run.h"
#include "tests/support/table.h"

namespace {

using namespace kt_pty;

// Two entries, so that the first ends with its closing prompt and no dialog.
constexpr const char* two_entries =
    "@ Light theme\n@H the end of a run\n an entry on the PC's black\n@P[to go on... ]\n@@\n@ Next\n a second\n@@\n";

bool white(const VtScreen& vt, const VTermColor& colour) {
  const VTermColor shown = vt.rgb(colour);
  return shown.rgb.red == 255 && shown.rgb.green == 255 && shown.rgb.blue == 255;
}

// On a light theme the run ends as the theme: every cell below the title window, which stays
// as drawn, in the terminal's own colours, and the shell's prompt below the title on row 6.
TEST(TerminalPty, TheEndLeavesTheTerminalsOwnColoursBelowTheTitle) {
  ProgramDir prog(two_entries);
  ASSERT_TRUE(prog.ok);
  PtyRun run(prog.dir, {"/Q"});
  ASSERT_TRUE(run.read_until([&] { return run.screen_has("to go on..."); })) << "no prompt";
  run.type(" ");
  ASSERT_TRUE(run.read_until([&] { return run.screen_has("to end..."); })) << "no closing prompt";
  run.type(" ");
  ASSERT_EQ(run.next_report(), 'x');
  run.drain();
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 0) << run.status;
  EXPECT_NE(run.row(2).find("Data File: Light theme"), std::string::npos) << "the title window stays: " << run.row(2);
  for (int r = 0; r < 4; ++r)
    EXPECT_FALSE(white(run.vt, run.vt.cell(r, 40).bg)) << "row " << r + 1 << " is the title window's";
  for (int r = 4; r < 25; ++r)
    for (int c = 0; c < 80; ++c) {
      const VtCell cell = run.vt.cell(r, c);
      ASSERT_TRUE(cell.ch == U' ' && VTERM_COLOR_IS_DEFAULT_BG(&cell.bg) && white(run.vt, cell.bg))
          << "row " << r + 1 << " col " << c + 1 << " is not the terminal's own blank";
    }
  EXPECT_EQ(run.vt.cursor_row(), 5);
  EXPECT_EQ(run.vt.cursor_col(), 0);
  run.vt.feed("$ ");  // the shell's prompt, in the pen the program left
  const VtCell prompt = run.vt.cell(5, 0);
  EXPECT_TRUE(VTERM_COLOR_IS_DEFAULT_FG(&prompt.fg) && VTERM_COLOR_IS_DEFAULT_BG(&prompt.bg));
  EXPECT_TRUE(run.modes_as_before());
}

// A stop, the quit key and a termination signal in the middle of an entry: the shell writes
// on the row below the whole screen (the 25-row terminal scrolled once for it), never over it.
TEST(TerminalPty, AStopOrASignalLeavesTheShellBelowTheScreen) {
  ProgramDir prog;
  ASSERT_TRUE(prog.ok);
  struct Case {
    const char* label;
    const char* key;  // typed, or nullptr: SIGTERM sent
    char report;      // 's' stopped, 'x' ended
    int signal;       // the signal that ended it
  };
  const Case cases[] = {
      {"Ctrl-Z", "\x1a", 's', 0}, {"Ctrl-\\", "\x1c", 'x', SIGQUIT}, {"SIGTERM", nullptr, 'x', SIGTERM}};
  kt::each_case(cases, [&](const Case& c) {
    PtyRun run(prog.dir, {"/Q"});
    ASSERT_TRUE(run.read_until([&] { return run.screen_has("to go on..."); })) << c.label << ": no prompt";
    ASSERT_TRUE(run.read_until([&] { return run.row(24).back() != ' '; })) << c.label << ": no frame";
    const std::string last_row = run.row(24);
    const int scrolled = run.vt.scrolled_lines;
    if (c.key != nullptr) {
      run.type(c.key);
    } else {
      ::kill(run.program, SIGTERM);
    }
    ASSERT_EQ(run.next_report(), c.report) << c.label;
    run.drain();
    if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == c.signal) << c.label;
    }
    EXPECT_TRUE(run.modes_as_before()) << c.label;
    EXPECT_EQ(run.vt.scrolled_lines, scrolled + 1) << c.label;
    EXPECT_EQ(run.vt.cursor_row(), 24) << c.label;
    EXPECT_EQ(run.vt.cursor_col(), 0) << c.label;
    run.vt.feed("SHELL$");
    EXPECT_EQ(run.row(23), last_row) << c.label << ": the screen's last row stays whole above the shell";
    EXPECT_EQ(run.row(24).substr(0, 7), "SHELL$ ") << c.label;
  });
}

// Waits (a few milliseconds at a time, up to the limit) until what it watches holds.
bool watch(const std::function<bool()>& holds) {
  const auto end = Clock::now() + std::chrono::milliseconds(limit_ms);
  while (!holds()) {
    if (Clock::now() > end) return false;
    ::poll(nullptr, 0, 5);
  }
  return true;
}

long system_call_of(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/syscall");
  long number = -1;
  return in >> number ? number : -1;
}

// Whether the process holds a descriptor of this path open.
bool has_open(pid_t pid, const fs::path& path) {
  std::error_code error;
  for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    std::error_code ignored;
    if (fs::read_symlink(fd.path(), ignored) == path) return true;
  }
  return false;
}

// The terminal's output stopped (a frozen link) while the marquee draws: one SIGTERM ends the
// program by it, the modes given back, though nothing it writes gets through.
TEST(TerminalPty, AStalledTerminalEndsByOneSignal) {
  ProgramDir prog;
  ASSERT_TRUE(prog.ok);
  PtyRun run(prog.dir, {"/Q"});
  ASSERT_TRUE(run.read_until([&] { return run.screen_has("to go on..."); })) << "no prompt";
  ASSERT_EQ(::tcflow(run.slave, TCOOFF), 0);
  run.type(" ");  // on to the marquee, whose frames now wait in their write
  EXPECT_TRUE(watch([&] { return system_call_of(run.program) == SYS_write; })) << "the program never waited to write";
  ::kill(run.program, SIGTERM);
  EXPECT_EQ(run.next_report(), 'x') << "the program stayed alive";
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
  EXPECT_TRUE(run.modes_as_before());
  ::tcflow(run.slave, TCOON);
}

// Another run holds the configuration's lock: a SIGTERM during the wait for it ends the
// program by that signal at once. A wait that only noted it would take the lock once it is
// let go and go on to make the configuration file first.
TEST(TerminalPty, ASignalEndsTheWaitForTheLock) {
  ProgramDir prog;
  ASSERT_TRUE(prog.ok);
  // The other run: a process of its own that holds the lock until it is killed (a descriptor
  // of the test's would stay open in the pty's shell, which is a fork of it).
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int dir = ::open(prog.dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir < 0 || ::flock(dir, LOCK_EX) != 0 || ::write(ready[1], "l", 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  char locked = 0;
  ASSERT_EQ(::read(ready[0], &locked, 1), 1);
  PtyRun run(prog.dir, {"/Q"});
  ASSERT_GT(run.program, 0);
  // Waiting: the directory open for its lock, and asleep between two tries.
  auto waits = [&] {
    const long call = system_call_of(run.program);
    return has_open(run.program, prog.dir) &&
        (call == SYS_clock_nanosleep || call == SYS_nanosleep || call == SYS_poll || call == SYS_ppoll);
  };
  EXPECT_TRUE(watch(waits)) << "the program never came to wait for the lock";
  ::kill(run.program, SIGTERM);
  pollfd ended{run.report[0], POLLIN, 0};
  ::poll(&ended, 1, 1000);  // the end, which comes at once
  ::kill(holder, SIGKILL);  // then the lock goes
  ::waitpid(holder, nullptr, 0);
  ASSERT_EQ(run.next_report(), 'x');
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
  EXPECT_FALSE(fs::exists(prog.dir / "KESTRAVO.CFG")) << "the run went on after the signal";
  EXPECT_TRUE(run.modes_as_before());
}

}  // namespace
