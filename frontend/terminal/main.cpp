// kestravo: the daily entry program on the terminal it is started from, or as plain text.
//
// "--help" and "--version" ("-h", "-V") anywhere on the command line are answered here, before
// the terminal is checked and before the program runs: they work in a pipe, touch no file and
// use up no day's run. "--plain" ("-p") anywhere runs the day's entry headless instead, in
// virtual time with every wait answered at once, and writes it to standard output as text:
// no terminal, TERM or size is needed. Every other argument goes to the program as it is.
//
// Exit status: the program's own (0, 1, 16); 2 when the terminal cannot run it (standard input
// or output not a terminal, TERM unset, "dumb" or unknown to terminfo, fewer than 80 columns
// or 24 rows), with one line on standard error and before any file is touched; 3 when a plain
// run would need the new-data-file dialog (the data file used up or not to be opened, or
// "/F"), with one line saying so and KESTRAVO.CFG left as it was; 1 also when the program
// directory (the per-user state directory, or KESTRAVO_HOME) cannot be named, created or
// entered, with one line naming it, and when the help, the version or the plain text could
// not be written; 70 for an internal error.
//
// On 80 x 24 terminals the screen's 25th row shows only while the cursor is on it (see
// view_top_for in renderer.h). A termination signal ends it by that signal, the terminal given back first.
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/headless/plain_front.h"
#include "frontend/terminal/check.h"
#include "frontend/terminal/terminal_front.h"
#include "platform/command_line.h"
#include "platform/cp437.h"
#include "platform/dos_file.h"
#include "platform/home.h"
#include "platform/text.h"
#include "platform/video.h"

namespace {

constexpr int status_no_terminal = 2;
constexpr int status_no_home = 1;
constexpr int status_internal_error = 70;
constexpr int status_not_written = 1;
constexpr int status_needs_dialog = 3;

constexpr const char* usage =
    "Usage: kestravo [-p | --plain] [/S] [/O] [/F] [/Q]\n"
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
    "  -p, --plain    write the day's entry to standard output as plain text, with\n"
    "                 no terminal needed (pipes, cron, login banners, screen readers)\n"
    "  -h, --help     show this help and end\n"
    "  -V, --version  show the version and end\n"
    "\n"
    "Environment:\n"
    "  KESTRAVO_HOME    one directory for the configuration and the data files\n"
    "  XDG_STATE_HOME   KESTRAVO.CFG is kept in its kestravo/ (~/.local/state)\n"
    "  XDG_DATA_HOME    the user's own data files, in its kestravo/ (~/.local/share)\n"
    "  XDG_DATA_DIRS    more data files, in each one's kestravo/\n"
    "                   (/usr/local/share:/usr/share)\n"
    "  TERM             the terminal's type; needed, and not \"dumb\", without --plain\n"
    "  COLORTERM        \"truecolor\" or \"24bit\": the PC's exact colours\n"
    "  NO_COLOR         set and not empty: no colours\n"
    "  SDL_AUDIODRIVER  the sound driver; \"dummy\" for none\n"
    "\n"
    "Without --plain, standard input and output must be a terminal of 80 x 24 or more.\n"
    "Exit status: 0 done (or already run today with /O), 1 a file or the program's\n"
    "directory could not be opened, read or written, 16 a data file read error, 2 the\n"
    "terminal cannot show KESTRAVO, 3 --plain needs the new-data-file dialog (the\n"
    "data file is used up or cannot be opened, or /F), 70 an internal error.\n"
    "See kestravo(6).\n";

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

bool is_plain_option(const std::string& arg) { return arg == "--plain" || arg == "-p"; }

// Whether a word is the switch, compared whole in either case, as the program compares them.
bool is_switch(std::string word, const char* name) {
  pc::upper_case(word.data());
  return word == name;
}

// The line that ends a plain run at the new-data-file dialog, which needs a person.
std::string dialog_line(pc::Mark why, const std::string& name, bool utf8) {
  std::string line = pc::cp437_lines("kestravo: the data file " + name, utf8);
  if (!line.empty()) line.pop_back();
  const char* what = why == pc::Mark::used_up ? " is used up" : " cannot be opened";
  return line + what + "; run kestravo in a terminal to choose another";
}

// Enters the program's home and gives the command line as the emulated program sees it: its
// own path in that home (it takes its directory from there), then the words. False, the
// refusal said, when the home cannot be entered.
bool program_args(const std::vector<std::string>& words, pc::ProgramHome& home, std::vector<std::string>& args) {
  std::string problem;
  if (!enter_home(home, problem)) {
    complain("kestravo: " + problem);
    return false;
  }
  args = {home.program_dir + "kestravo"};
  args.insert(args.end(), words.begin(), words.end());
  return true;
}

// Writes the text to standard output; false, the failure said, when it did not all get out.
bool write_stdout(const std::string& text) {
  if (std::fputs(text.c_str(), stdout) >= 0 && std::fflush(stdout) == 0) return true;
  complain("kestravo: cannot write to standard output");
  return false;
}

// The day's entry as plain text: the very run a terminal gets, on the headless front end.
int run_plain(const std::vector<std::string>& words) {
  for (const std::string& word : words) {
    if (!is_switch(word, "/F")) continue;
    complain("kestravo: /F starts over with a data file chosen in a dialog; run kestravo in a terminal to choose one");
    return status_needs_dialog;
  }
  pc::ProgramHome home;
  std::vector<std::string> args;
  if (!program_args(words, home, args)) return status_no_home;
  pc::PlainFront front;
  front.set_clock(pc::local_time_ms());
  int status = 0;
  try {
    status = run_kestravo(front, args, pc::MachineConfig{.home = home});
  } catch (const pc::DialogNeeded&) {
    status = status_needs_dialog;
  } catch (const std::exception& e) {
    complain(std::string("kestravo: internal error: ") + e.what());
    return status_internal_error;
  }
  const bool utf8 = pc::locale_is_utf8();
  const std::string text = front.text(utf8);
  if (!text.empty() && !write_stdout(text)) return status_not_written;
  std::fputs(pc::cp437_lines(front.err_text(), utf8).c_str(), stderr);
  if (front.dialog()) complain(dialog_line(*front.dialog(), front.dialog_file(), utf8));
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string answer = linux_answer(argc, argv);
  if (!answer.empty()) return write_stdout(answer) ? 0 : status_not_written;
  std::vector<std::string> words;
  bool plain = false;
  for (int i = 1; i < argc; ++i) {
    if (is_plain_option(argv[i])) plain = true;
    else words.emplace_back(argv[i]);
  }
  if (plain) return run_plain(words);
  pc::TerminalSetup setup;
  const std::string why = pc::check_terminal(setup);
  if (!why.empty()) {
    complain(why + "; kestravo --plain writes the day's entry as plain text");
    return status_no_terminal;
  }
  pc::ProgramHome home;
  std::vector<std::string> args;
  if (!program_args(words, home, args)) return status_no_home;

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
