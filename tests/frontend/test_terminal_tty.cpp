// Giving the terminal back: a child process takes a pseudo-terminal into raw mode and leaves it
// by a stop and resume, a resume after the end, a resize while stopped and an input opened for
// reading only; the terminal's modes afterwards are the ones it had and the restore bytes
// reached it. (The signals' ways out: test_terminal_signals.cpp.)
#include <fcntl.h>
#include <sys/ioctl.h>

#include <string>

#include "frontend/terminal/terminal_front.h"
#include "tests/frontend/tty_fixture.h"

namespace {

using namespace kt_tty;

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
