// The 21 '~' commands: windows by Window-ID, borders, colours, the indent, cursor and comments.
#include "screen/command_table.h"

#include <cstring>

#include "screen/attrib.h"
#include "screen/command.h"
#include "screen/cterp.h"
#include "screen/cterp_args.h"
#include "screen/internal.h"
#include "screen/keys.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"

namespace {

using Command = void (*)(const char*& pos);

// BRD takes styles 0 to 4; any other number draws nothing and gives no message.
constexpr std::int16_t border_styles = 5;

// Reads one number; false when its list has no ']'.
bool one_arg(const char*& pos, std::int16_t& v) {
  // An empty list still counts as read and leaves v at -1, so callers must cope with -1 even after
  // true.
  return cterp_int_args(pos, &v, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr) != 0;
}

// The window held for the Window-ID of ~ACT and ~CLS; -1 when the list has no ']', the ID
// fails its check or nothing was opened under it.
std::int16_t window_of(const char*& pos, const char* name) {
  std::int16_t id = -1;
  // The order matters: a missing ']' ends here without the error message and its key wait, and the
  // check keeps the index below inside wid_table. "~ACT[]" does reach the check, with -1, and
  // shows the error.
  if (!one_arg(pos, id) || !check_wid(id, name)) return -1;
  return wid_table[id];
}

void act(const char*& pos) {
  const std::int16_t n = window_of(pos, "ACT");
  if (n != -1) actv_wndo(n);
}

void cls(const char*& pos) {
  const std::int16_t n = window_of(pos, "CLS");
  if (n != -1) close_wndo(n);
}

using Opener = int (*)(std::int16_t*, std::int16_t, std::int16_t, std::int16_t, std::int16_t);

// ~WND and ~PUP: a new window under a Window-ID; the ID names it once it has opened.
void open_by_id(const char*& pos, const char* name, Opener opener) {
  std::int16_t id = -1, top = -1, left = -1, bottom = -1, right = -1;
  if (!cterp_int_args(pos, &id, &top, &left, &bottom, &right, nullptr, nullptr)) return;
  // Checked before opening, so a bad ID leaves no window behind that no ID could reach.
  if (!check_wid(id, name)) return;
  std::int16_t n = -1;
  // A failed open leaves the ID's earlier entry as it was.
  if (opener(&n, top, left, bottom, right)) wid_table[id] = n;
}

void wnd(const char*& pos) { open_by_id(pos, "WND", &open_wndo); }
void pup(const char*& pos) { open_by_id(pos, "PUP", &popup_wndo); }

void brd(const char*& pos) {
  std::int16_t style = -1;
  if (one_arg(pos, style) && style >= 0 && style < border_styles) draw_border(style);
}

void wat(const char*& pos) {
  std::int16_t code = -1;
  // Codes wrap mod 4: 6 gives remainder 2, so state 5. An empty list gives -1, which falls to the
  // normal state 2.
  if (one_arg(pos, code)) wndo_attr(code_to_vstate(code));
}

void ind(const char*& pos) {
  std::int16_t n = -1;
  // Counted from 0: after "~IND[4]" a line feed starts its row in column 5.
  if (one_arg(pos, n)) cterp_indent = n;
}

void fat(const char*& pos) {
  std::int16_t row = -1, col = -1, rows = -1, cols = -1, code = -1;
  // Numbers left out stay -1: "~FAT[2,3]" has -1 rows, so its last row is 0 and nothing is
  // painted. Without only the code, the area turns normal.
  if (cterp_int_args(pos, &row, &col, &rows, &cols, &code, nullptr, nullptr))
    fill_attr_rect(row, col, rows, cols, code);
}

void tit(const char*& pos) {
  char text[text_arg_limit + 1] = {};
  if (!cterp_text_arg(pos, text, text_arg_limit)) {
    drop_text_arg(pos);
    return;
  }
  title_wndo(text);
}

void guk(const char*&) { get_key(); }
void cel(const char*&) { clr_eol(); }
void cew(const char*&) { clr_eow(); }
void ghm(const char*&) {
  placed_cursor();
  goto_rc(1, 1);
}
void gel(const char*&) {
  placed_cursor();
  goto_rc(wsd->row, wsd->max_col);
}
void gew(const char*&) {
  placed_cursor();
  goto_rc(wsd->max_row, wsd->max_col);
}
// The position ends on the closing '~', which the interpreter then steps past, so it does not
// start a new command.
void com(const char*& pos) { skip_comment(pos); }
void con(const char*&) { csr_ctl(csr_show); }
void cof(const char*&) { csr_ctl(csr_hide); }
void shrink(const char*&) { shrink_wndo(); }
void expand(const char*&) { expand_wndo(); }

// The shape is not derived from the handler: when a handler reads a different list, its shape must
// be changed by hand.
struct Entry {
  const char* name;
  Command run;
  CommandShape shape;
};

constexpr CommandShape no_arg{CommandArgs::none, 0, false};
constexpr CommandShape window_id{CommandArgs::numbers, 1, true};
constexpr CommandShape corners{CommandArgs::numbers, 5, true};  // the Window-ID, then four corners
constexpr CommandShape one_number{CommandArgs::numbers, 1, false};
constexpr CommandShape text_arg{CommandArgs::text, 0, false};

// Names must be three upper-case characters, because the interpreter upper-cases what it reads and
// the lookup compares exactly.
constexpr Entry commands[] = {
    {"ACT", act, window_id},
    {"CLS", cls, window_id},
    {"WND", wnd, corners},
    {"PUP", pup, corners},
    {"BRD", brd, one_number},
    {"WAT", wat, one_number},
    {"IND", ind, one_number},
    {"FAT", fat, {CommandArgs::numbers, 5, false}},
    {"RIF", image_command, text_arg},
    {"TIT", tit, text_arg},
    {"GUK", guk, no_arg},
    {"CEL", cel, no_arg},
    {"CEW", cew, no_arg},
    {"GHM", ghm, no_arg},
    {"GEL", gel, no_arg},
    {"GEW", gew, no_arg},
    {"COM", com, {CommandArgs::comment, 0, false}},
    {"CON", con, no_arg},
    {"COF", cof, no_arg},
    {"SHR", shrink, no_arg},
    {"EXP", expand, no_arg},
};

const Entry* find_entry(const char* name) {
  for (const Entry& e : commands) {
    if (std::strcmp(e.name, name) == 0) return &e;
  }
  return nullptr;
}

}  // namespace

// Gives 1 for every known name, even when its argument was refused, so the caller shows only
// unknown names as text.
int run_command(const char* name, const char*& pos) {
  const Entry* e = find_entry(name);
  if (e == nullptr) return 0;
  e->run(pos);
  return 1;
}

bool command_shape(const char* name, CommandShape& shape) {
  const Entry* e = find_entry(name);
  if (e == nullptr) return false;
  shape = e->shape;
  return true;
}

// In "~TIT[Hello" the position goes from the last 'T' to 'e', and "llo" is then written as text.
void drop_text_arg(const char*& pos) { step_within(pos, 3); }
