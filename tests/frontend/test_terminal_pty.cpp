// The real kestravo on a pseudo-terminal, under a small job-control shell of the test's own:
// a run that ends before it needs the terminal leaves it alone and says why in plain lines;
// Ctrl-Z gives the terminal back, and SIGCONT brings the very same screen back (at a key
// prompt, and during a marquee, which carries on from where it was). Nothing sleeps: every
// wait is for output or an event, with a time limit.
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontend/pty_run.h"

namespace {

using namespace kt_pty;

struct Cells {
  std::vector<VtCell> cells;
};

Cells cells_of(const VtScreen& vt, int rows = 25) {
  Cells now;
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 80; ++c) now.cells.push_back(vt.cell(r, c));
  return now;
}

// The same cells (the cursor may be elsewhere).
bool same(const Cells& a, const Cells& b) {
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    const VtCell &x = a.cells[i], &y = b.cells[i];
    if (x.ch != y.ch || x.bold != y.bold || x.reverse != y.reverse || !vterm_color_is_equal(&x.fg, &y.fg) ||
        !vterm_color_is_equal(&x.bg, &y.bg))
      return false;
  }
  return true;
}

// Ctrl-Z on a terminal of 26 rows: stopped, the terminal the shell's and its cursor on the row
// below the screen; then SIGCONT: the very screen comes back.
void stop_and_resume(PtyRun& run, const char* where) {
  run.type("\x1a");
  ASSERT_EQ(run.next_report(), 's') << where << ": Ctrl-Z did not stop the program";
  run.drain();
  EXPECT_TRUE(run.modes_as_before()) << where << ": while stopped the terminal is the shell's";
  EXPECT_EQ(run.vt.cursor_row(), 25) << where << ": the shell writes below the screen";
  EXPECT_EQ(run.vt.cursor_col(), 0) << where;
  const Cells before = cells_of(run.vt, 26);
  run.vt.feed("\x1b[H\x1b[2J[1]+  Stopped   kestravo\r\n$ fg\r\n");  // what a shell would do
  ::kill(run.program, SIGCONT);
  EXPECT_TRUE(run.read_until([&] { return same(cells_of(run.vt, 26), before); }))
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
  PtyRun run(prog.dir, {"/Q"}, false, 26);
  ASSERT_TRUE(run.read_until([&] { return run.screen_has("to go on..."); })) << "no prompt";
  ASSERT_NO_FATAL_FAILURE(stop_and_resume(run, "at the prompt"));
  run.type("\x03");  // Ctrl-C is a key: it answers the prompt
  const int marquee_row = 14;
  auto marquee_col = [&] { return static_cast<int>(run.row(marquee_row).find("#MARQ")); };
  ASSERT_TRUE(run.read_until([&] { return marquee_col() >= 0 && marquee_col() < 70; })) << "no marquee";
  run.type("\x1a");
  ASSERT_EQ(run.next_report(), 's');
  run.drain();
  const Cells before = cells_of(run.vt, 26);
  const int stopped_at = marquee_col();
  run.vt.feed("\x1b[H\x1b[2Jscribbled over\r\n");
  ::kill(run.program, SIGCONT);
  EXPECT_TRUE(run.read_until([&] { return same(cells_of(run.vt, 26), before); }))
      << "the marquee's screen did not come back";
  ASSERT_TRUE(run.read_until([&] { return marquee_col() >= 0 && marquee_col() != stopped_at; }));
  EXPECT_EQ(marquee_col(), stopped_at - 1) << "the marquee carries on one column further";
  ::kill(run.program, SIGTERM);
  ASSERT_EQ(run.next_report(), 'x');
  EXPECT_TRUE(WIFSIGNALED(run.status) && WTERMSIG(run.status) == SIGTERM) << run.status;
  EXPECT_TRUE(run.modes_as_before());
}

}  // namespace
