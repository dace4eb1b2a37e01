// The command interpreter: '~' followed by a three-letter name and, for most, a bracketed argument.
#include "screen/command.h"

#include <cstring>

#include "platform/keyboard.h"
#include "platform/text.h"
#include "screen/cterp.h"
#include "screen/internal.h"
#include "screen/output.h"
#include "screen/window.h"

namespace {

constexpr int name_length = 3;

// Copies up to three characters of the name (fewer where the text ends), in upper case.
int read_name(const char* from, char (&name)[name_length + 1]) {
  int n = 0;
  for (; n < name_length && from[n] != '\0'; ++n) {
    name[n] = pc::ascii_upper(from[n]);
  }
  name[n] = '\0';
  return n;
}

}  // namespace

void cterp_command(const char*& pos) {
  // A '~' that ends the text has an empty name: nothing happens.
  if (step_within(pos, 1) == 0) return;
  if (*pos == '~') {
    wrt_char('~');
    return;
  }
  char name[name_length + 1] = {};
  const int n = read_name(pos, name);
  step_within(pos, n - 1);  // onto the name's last character
  if (run_command(name, pos)) return;
  // Not a command: the name shows bright and flashing; what follows it is ordinary text.
  cterp_printf("^B^F%s^n", name);
}

int cterp_text_arg(const char*& pos, char* buffer, int limit) {
  buffer[0] = '\0';
  const char* close = std::strchr(pos, ']');
  if (close == nullptr) return 0;
  // The argument starts after the '[' place; a ']' right after the name gives an empty one,
  // and the position then rests on that ']'.
  const char* first = pos + 2;
  if (close < first) {
    pos = close;
    return 1;
  }
  int taken = static_cast<int>(close - first);
  if (taken > limit) taken = limit;
  std::memcpy(buffer, first, static_cast<std::size_t>(taken));
  buffer[taken] = '\0';
  // On the ']', or, for an argument cut at the limit, on its first character not taken.
  pos += taken + 2;
  return 1;
}

int check_wid(std::int16_t id, const char* name) {
  if (id >= 0 && id < wid_count) return 1;
  cterp_printf("^B  TELM ERROR:^F %s ^n^B Window-ID (%d) out of range! ^n", name, id);
  key_read();
  return 0;
}

void skip_comment(const char*& pos) {
  const char* close = std::strchr(pos + 1, '~');
  if (close != nullptr) pos = close;
}

void title_wndo(const char* text) {
  const std::int16_t top = wsd->top, left = wsd->left, bottom = wsd->bottom, right = wsd->right;
  const std::int16_t row = wsd->row, col = wsd->col;
  // The outer rectangle as opened (with a border, the frame); the inner size stays in force.
  wsd->top = wsd->orig_top;
  wsd->left = wsd->orig_left;
  wsd->bottom = wsd->orig_bottom;
  wsd->right = wsd->orig_right;
  const int length = static_cast<int>(std::strlen(text));
  int s = 2;
  if (wsd->orig_right - wsd->orig_left < s + length) s = wsd->max_col - length;
  goto_rc(1, static_cast<std::int16_t>(s + 1));
  cterp_puts(text);
  wsd->top = top;
  wsd->left = left;
  wsd->bottom = bottom;
  wsd->right = right;
  goto_rc(row, col);
}
