// Whether the terminal the program was started from can run KESTRAVO, and what it is like.
#pragma once

#include <string>

#include "frontend/terminal/renderer.h"
#include "frontend/terminal/term_caps.h"

namespace pc {

// What the front end found out about the terminal before the program runs.
struct TerminalSetup {
  int in_fd = 0;
  int out_fd = 1;
  int err_fd = 2;
  bool err_is_terminal = true;  // false: standard error is redirected and gets the program's messages
  TermCaps caps;
  RenderOptions options;
  int rows = 25, cols = 80;
};

// Why the terminal cannot run KESTRAVO, or empty when it can: standard input and output must be
// a terminal, TERM a type terminfo knows that can address the cursor, the size 80 x 24 or more.
// Fills setup on success. Reads the environment (TERM, COLORTERM) and the locale.
std::string check_terminal(TerminalSetup& setup);

// How to draw on a terminal of these capabilities, from the environment and the locale: no
// colours below eight colours or with NO_COLOR set and not empty; direct colour with
// COLORTERM=truecolor (or 24bit) or an entry that has it; UTF-8 glyphs in a UTF-8 locale.
RenderOptions render_options_for(const TermCaps& caps);

// Whether the user's locale (LC_ALL, LC_CTYPE, LANG) has UTF-8 as its character set. The
// process itself stays in the C locale.
bool locale_is_utf8();

// The smallest terminal that shows the PC screen (80 x 24 shows 24 of its 25 rows).
inline constexpr int min_rows = 24;
inline constexpr int min_cols = 80;

}  // namespace pc
