// The character interpreter: a table of 256 handlers decides what each character of a text does.
#include "screen/cterp.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <iterator>

#include "platform/dos_stream.h"
#include "platform/video.h"
#include "screen/command.h"
#include "screen/cterp_attr.h"
#include "screen/cterp_ctrl.h"
#include "screen/internal.h"
#include "screen/output.h"
#include "screen/watch.h"
#include "screen/window.h"

cterp_handler cterp_table[256]{};
std::int16_t cterp_indent = 0;
std::uint16_t video_segment = 0;

namespace {

std::int16_t initialised = 0;
std::int16_t interpret = 0;  // the interpretation switch
int puts_depth = 0;          // texts being interpreted, one inside another

constexpr int printf_buffer = 258;  // 257 characters and the terminator

// The equipment list's initial video mode (bits 4-5) is 3 for an 80 x 25 monochrome screen.
std::uint16_t screen_segment() {
  const unsigned mode = (bios_equipment() >> 4) & 0x3u;
  return mode == 3 ? pc::mono_segment : pc::colour_segment;
}

// Writes the character with the window's attribute at its cursor, the cursor one step on.
void write_plain(char c) { wrt_char(static_cast<unsigned char>(c)); }

}  // namespace

int step_within(const char*& pos, int n) {
  int moved = 0;
  while (moved < n && pos[1] != '\0') {
    ++pos;
    ++moved;
  }
  return moved;
}

void cterp_init() {
  if (initialised) return;
  initialised = 1;
  interpret = 1;
  std::fill(std::begin(cterp_table), std::end(cterp_table), &cterp_nullfunc);
  cterp_table[7] = &cterp_bell;
  cterp_table[8] = &cterp_backspace;
  cterp_table[9] = &cterp_tab;
  cterp_table[10] = &cterp_linefeed;
  cterp_table[12] = &cterp_formfeed;
  cterp_table[13] = &cterp_return;
  cterp_table[static_cast<unsigned char>('^')] = &cterp_attr;
  cterp_table[static_cast<unsigned char>('~')] = &cterp_command;
  std::fill(std::begin(wid_table), std::end(wid_table), std::int16_t{-1});
  cterp_indent = 0;
  video_segment = screen_segment();
}

void cterp_reset() {
  initialised = 0;
  interpret = 0;
  std::fill(std::begin(cterp_table), std::end(cterp_table), nullptr);
  cterp_indent = 0;
  video_segment = 0;
  puts_depth = 0;  // a run that ended inside a text leaves none being interpreted
}

void cterp_puts(const char* text) {
  if (text == nullptr) return;
  if (!interpret) {
    wrt_str(text);
    return;
  }
  // A text that a handler prints in turn is not the watcher's: it hears of the outermost one.
  ++puts_depth;
  const bool watched = screen_watch != nullptr && puts_depth == 1;
  // Every handler leaves the position on a character of the text (never on its NUL), so the
  // step after it lands at most on the NUL.
  for (const char* pos = text; *pos != '\0'; ++pos) {
    if (watched) screen_watch->interpreting(text, pos);
    const cterp_handler handler = cterp_table[static_cast<unsigned char>(*pos)];
    // An entry never filled (the switch turned on before initialisation) writes as the null one.
    if (handler == nullptr || handler == &cterp_nullfunc) {
      write_plain(*pos);
    } else {
      handler(pos);
    }
  }
  --puts_depth;
}

void cterp_printf(const char* format, ...) {
  char buffer[printf_buffer] = {};
  va_list args;
  va_start(args, format);
  // A longer text is cut at 257 characters: the buffer is never overrun.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  cterp_puts(buffer);
}

int cterp_enable(int value) {
  interpret = static_cast<std::int16_t>(value);
  return interpret;
}

int cterp_enabled() { return interpret; }

int cterp_depth() { return puts_depth; }

void cterp_nullfunc(const char*& pos) {
  (void)pos;
  dos_printf(pc::Stream::out, "\n\n[TELMCMD:cterp_nullfunc] ");
  static constexpr char banner[] = "\n \x10\x10\x10   NULL Character-Interpreter \x11\x11\x11 \n";
  dos_write(pc::Stream::out, banner, sizeof banner - 1);
}
