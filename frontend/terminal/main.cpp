// kestravo: the daily entry program on the terminal it is started from.
//
// "--help" and "--version" ("-h", "-V") anywhere on the command line are answered here, before
// the terminal is checked and before the program runs: they work in a pipe, touch no file and
// use up no day's run. Every other argument goes to the program as it is.
//
// Exit status: the program's own (0, 1, 16); 2 when the terminal cannot run it (standard input
// or output not a terminal, TERM unset, "dumb" or unknown to terminfo, fewer than 80 columns
// or 24 rows), with one line on standard error and before any file is touched; 1 also when
// the program directory (the per-user state directory, or KESTRAVO_HOME) cannot be named,
// created or entered, with one line naming it, and when the help or the version could not be
// written; 70 for an internal error.
//
// On 80 x 24 terminals the screen's 25th row shows only while the cursor is on it (see
// view_top_for in renderer.h). A termination signal ends it by that signal, the terminal given back first.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/terminal/check.h"
#include "frontend/terminal/terminal_front.h"
#include "platform/command_line.h"
#include "platform/dos_file.h"
#include "platform/home.h"
#include "platform/video.h"

namespace {

constexpr int status_no_terminal = 2;
constexpr int status_no_home = 1;
constexpr int status_internal_error = 70;
constexpr int status_not_written = 1;

constexpr const char* usage =
    "Usage: kestravo [/S] [/O] [/F] [/Q]\n"
    "       kestravo --help | --version\n"
    "\n"
    "Shows the day's entry of a vocabulary data file in the terminal: a new one on\n"
    "each new calendar day, the same one again on a second run the same day.\n"
    "\n"
    "The switches, in either case (any other word is ignored):\n"
    "  /S  every run moves on to the next entry, the same day too\n"
    "  /O  once a day: on a day that already had a run, end at once\n"
    "  /F  start over: forget the day and the data file, and ask for a data file\n"
    "  /Q  quiet: no sound\n"
    "  -h, --help     show this help and end\n"
    "  -V, --version  show the version and end\n"
    "\n"
    "Environment:\n"
    "  KESTRAVO_HOME    one directory for the configuration and the data files\n"
    "  XDG_STATE_HOME   KESTRAVO.CFG is kept in its kestravo/ (~/.local/state)\n"
    "  XDG_DATA_HOME    the user's own data files, in its kestravo/ (~/.local/share)\n"
    "  XDG_DATA_DIRS    more data files, in each one's kestravo/\n"
    "                   (/usr/local/share:/usr/share)\n"
    "  TERM             the terminal's type; needed, and not \"dumb\"\n"
    "  COLORTERM        \"truecolor\" or \"24bit\": the PC's exact colours\n"
    "  NO_COLOR         set and not empty: no colours\n"
    "  SDL_AUDIODRIVER  the sound driver; \"dummy\" for none\n"
    "\n"
    "Standard input and output must be a terminal of at least 80 x 24.\n"
    "Exit status: 0 done (or already run today with /O), 1 a file or the program's\n"
    "directory could not be opened, read or written, 16 a data file read error, 2 the\n"
    "terminal cannot show KESTRAVO, 70 an internal error. See kestravo(6).\n";

void complain(const std::string& message) { std::fprintf(stderr, "%s\n", message.c_str()); }

// Whether the screen the run left still shows the first line of a message.
bool screen_shows(const pc::VideoState& video, const std::string& message) {
  const auto first = message.find_first_not_of("\r\n");
  if (first == std::string::npos) return true;
  const std::string line = message.substr(first, message.find_first_of("\r\n", first) - first);
  std::string screen;
  for (int row = 0; row < pc::screen_rows; ++row)
    for (int col = 0; col < pc::screen_cols; ++col) screen += static_cast<char>(video.ch(row, col));
  return screen.find(line) != std::string::npos;
}

// A run that failed and wiped its own message from the screen (the data file that cannot be
// opened clears the screen after saying so) still tells the user why, below where it ended.
void repeat_lost_error(const pc::TerminalFrontEnd& front, const pc::TerminalSetup& setup, int status) {
  const std::string& text = front.error_text();
  if (status == 0 || !setup.err_is_terminal || !front.took_terminal() || text.empty() ||
      screen_shows(front.last_screen(), text))
    return;
  std::fprintf(stderr, "%s%s", text.c_str(), text.back() == '\n' ? "" : "\n");
}

// The text "--help" or "--version" asks for, empty when the command line asks for neither; the
// first of them counts.
std::string linux_answer(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage;
    if (arg == "--version" || arg == "-V") return pc::version_text("kestravo");
  }
  return "";
}

// The program directory from the environment, made when missing and made the current
// directory, as when the program is started from there: screen images named by the data
// files (relative names) are then found through the same view as the data files.
bool enter_home(pc::ProgramHome& home, std::string& problem) {
  if (!pc::find_program_home(pc::process_home_sources(), home, problem) || !pc::make_program_dir(home, problem))
    return false;
  if (!home.program_dir.empty() && ::chdir(home.program_dir.c_str()) != 0) {
    problem = "cannot enter the program's directory " + home.program_dir;
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string answer = linux_answer(argc, argv);
  if (!answer.empty()) {
    const bool written = std::fputs(answer.c_str(), stdout) >= 0 && std::fflush(stdout) == 0;
    if (written) return 0;
    complain("kestravo: cannot write to standard output");
    return status_not_written;
  }
  pc::TerminalSetup setup;
  const std::string why = pc::check_terminal(setup);
  if (!why.empty()) {
    complain(why);
    return status_no_terminal;
  }
  pc::ProgramHome home;
  std::string problem;
  if (!enter_home(home, problem)) {
    complain("kestravo: " + problem);
    return status_no_home;
  }
  // The program takes its directory from its own path, so it is told it lives there.
  std::vector<std::string> args{home.program_dir + "kestravo"};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);

  pc::TerminalFrontEnd front(setup);
  std::string error;
  if (!front.start(error)) {
    complain("kestravo: cannot set up the terminal: " + error);
    return status_no_terminal;
  }
  int status = 0;
  try {
    status = run_kestravo(front, args, pc::MachineConfig{.home = home});
  } catch (const std::exception& e) {
    front.finish();
    complain(std::string("kestravo: internal error: ") + e.what());
    return status_internal_error;
  }
  front.finish();
  repeat_lost_error(front, setup, status);
  return status;
}
