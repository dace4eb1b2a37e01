// Whether this terminal can run KESTRAVO, found out before the program touches any file.
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <string>

#include "frontend/terminal/check.h"
#include "frontend/terminal/tty.h"
#include "platform/text.h"

namespace pc {
namespace {

// NO_COLOR set to anything but the empty text asks for no colour (no-color.org).
bool wants_no_colour() {
  const char* no_colour = std::getenv("NO_COLOR");
  return no_colour != nullptr && *no_colour != '\0';
}

// The line speed in bits per second, for the padding of old terminals; 0 when not known.
int line_speed(int fd) {
  termios modes{};
  if (::tcgetattr(fd, &modes) != 0) return 0;
  const speed_t speed = ::cfgetospeed(&modes);
  const struct {
    speed_t code;
    int bps;
  } speeds[] = {
      {B300, 300},   {B600, 600},     {B1200, 1200},   {B2400, 2400},   {B4800, 4800},
      {B9600, 9600}, {B19200, 19200}, {B38400, 38400}, {B57600, 57600}, {B115200, 115200},
  };
  for (const auto& s : speeds)
    if (s.code == speed) return s.bps;
  return 0;
}

bool wants_direct_colour(const TermCaps& caps) {
  const char* colorterm = std::getenv("COLORTERM");
  const std::string value = colorterm != nullptr ? colorterm : "";
  return value == "truecolor" || value == "24bit" || caps.rgb;
}

}  // namespace

// The process stays in the C locale, where the program's own byte handling (upper-casing its
// switches) is the PC's.
bool locale_is_utf8() {
  std::setlocale(LC_CTYPE, "");
  std::string codeset = nl_langinfo(CODESET);
  std::setlocale(LC_CTYPE, "C");
  std::transform(codeset.begin(), codeset.end(), codeset.begin(), [](char c) { return ascii_lower(c); });
  return codeset == "utf-8" || codeset == "utf8";
}

RenderOptions render_options_for(const TermCaps& caps) {
  RenderOptions options;
  options.utf8 = locale_is_utf8();
  options.monochrome = caps.colors < 8 || wants_no_colour();
  options.direct_colour = !options.monochrome && wants_direct_colour(caps);
  return options;
}

std::string check_terminal(TerminalSetup& setup) {
  if (::isatty(setup.in_fd) == 0 || ::isatty(setup.out_fd) == 0)
    return "kestravo: standard input and standard output must be a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "kestravo: TERM is not set; KESTRAVO needs to know the terminal's type";
  if (std::string(term) == "dumb") return "kestravo: the terminal type \"dumb\" cannot show KESTRAVO's screen";
  std::string why;
  if (!load_term_caps(term, setup.caps, why)) return "kestravo: the terminal type \"" + std::string(term) + "\" " + why;
  tty_size(setup.out_fd, setup.rows, setup.cols);
  if (setup.rows <= 0 || setup.cols <= 0) {
    setup.rows = setup.caps.entry_rows;
    setup.cols = setup.caps.entry_cols;
  }
  if (setup.rows < min_rows || setup.cols < min_cols)
    return "kestravo: the terminal is " + std::to_string(setup.cols) + " x " + std::to_string(setup.rows) +
        "; KESTRAVO needs at least 80 x 24";
  setup.options = render_options_for(setup.caps);
  setup.caps.baud = line_speed(setup.out_fd);
  setup.err_is_terminal = ::isatty(setup.err_fd) != 0;
  return "";
}

}  // namespace pc
