// The real kestravo's endings on a pseudo-terminal: what it leaves of its screen and where
// the shell goes on, after the last key, a stop and a signal.
#include <string>

#include "tests/frontend/pty_run.h"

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
  for (const Case& c : cases) {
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
  }
}

}  // namespace
