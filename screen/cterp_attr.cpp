// The '^' codes of the interpreter: attributes, clearing, cursor placement, base-window bounds.
#include "screen/cterp_attr.h"

#include "screen/attrib.h"
#include "screen/cterp_args.h"
#include "screen/internal.h"
#include "screen/output.h"
#include "screen/window.h"

namespace {

// Video states of the attribute codes.
constexpr std::int16_t state_normal = 2;
constexpr std::int16_t state_bright = 4;
constexpr std::int16_t state_flash = 5;
constexpr std::int16_t state_underline = 7;
constexpr std::int16_t state_reverse = 8;

void goto_code(const char*& pos) {
  std::int16_t r = -1;
  std::int16_t c = -1;
  if (!cterp_int_args(pos, &r, &c, nullptr, nullptr, nullptr, nullptr, nullptr)) return;
  placed_cursor();
  goto_rc(r, c);
}

// ^w: the base descriptor takes the corners and becomes current, outside the window table.
void base_window_code(const char*& pos) {
  std::int16_t top = -1, left = -1, bottom = -1, right = -1;
  if (cterp_int_args(pos, &top, &left, &bottom, &right, nullptr, nullptr, nullptr)) {
    open_wndo(nullptr, top, left, bottom, right);
  }
}

}  // namespace

void cterp_attr(const char*& pos) {
  // A '^' that ends the text has no code: it shows as itself.
  if (step_within(pos, 1) == 0) {
    wrt_char('^');
    return;
  }
  const char code = *pos;
  switch (code) {
    case 'B': mod_attrib(state_bright); break;
    case 'F': mod_attrib(state_flash); break;
    case 'I':
    case 'R': mod_attrib(state_reverse); break;
    case 'U': mod_attrib(state_underline); break;
    case 'N':
    case 'b':
    case 'f':
    case 'i':
    case 'n':
    case 'r':
    case 'u': set_vstate(state_normal); break;
    case 'C': clr_screen(); break;
    case 'c': clr_wndo(); break;
    case 'g': goto_code(pos); break;
    case 'w': base_window_code(pos); break;
    case '^': wrt_char('^'); break;
    default:
      // Not a code: both characters show as they are, the second not interpreted.
      wrt_char('^');
      wrt_char(static_cast<unsigned char>(code));
      break;
  }
}
