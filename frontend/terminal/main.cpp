// kestravo: the daily entry program on the terminal it is started from.
//
// Exit status: the program's own (0, 1, 16); 2 when the terminal cannot run it (standard input
// or output not a terminal, TERM unset, "dumb" or unknown to terminfo, fewer than 80 columns
// or 24 rows), with one line on standard error and before any file is touched; 70 for an
// internal error.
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
#include "platform/dos_file.h"
#include "platform/video.h"

namespace {

constexpr int status_no_terminal = 2;
constexpr int status_internal_error = 70;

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

}  // namespace

int main(int argc, char** argv) {
  pc::TerminalSetup setup;
  const std::string why = pc::check_terminal(setup);
  if (!why.empty()) {
    complain(why);
    return status_no_terminal;
  }
  std::vector<std::string> args{pc::own_program_path()};
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  // The program runs in its own directory, as when started from there: screen images named
  // by its data files are found beside them wherever the user starts it from.
  const std::string& self = args[0];
  const std::string::size_type slash = self.rfind('/');
  if (slash != std::string::npos && ::chdir(self.substr(0, slash + 1).c_str()) != 0) {
    complain("kestravo: cannot enter the program's directory " + self.substr(0, slash + 1));
    return status_no_terminal;
  }

  pc::TerminalFrontEnd front(setup);
  std::string error;
  if (!front.start(error)) {
    complain("kestravo: cannot set up the terminal: " + error);
    return status_no_terminal;
  }
  int status = 0;
  try {
    status = run_kestravo(front, args);
  } catch (const std::exception& e) {
    front.finish();
    complain(std::string("kestravo: internal error: ") + e.what());
    return status_internal_error;
  }
  front.finish();
  repeat_lost_error(front, setup, status);
  return status;
}
