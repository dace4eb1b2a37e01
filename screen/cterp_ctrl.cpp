// The control characters of the interpreter: bell, backspace, tab, line feed, form feed, return.
#include "screen/cterp_ctrl.h"

#include "platform/dos_stream.h"
#include "screen/cterp.h"
#include "screen/output.h"
#include "screen/window.h"

namespace {

constexpr int tab_width = 8;

// Column IND + 1: where line feed and carriage return start a row.
std::int16_t indent_col() { return static_cast<std::int16_t>(cterp_indent + 1); }

}  // namespace

void cterp_bell(const char*& pos) {
  (void)pos;
  // The console sounds the BEL it receives on the standard output; the window is not touched.
  dos_write(pc::Stream::out, "\a", 1);
}

void cterp_backspace(const char*& pos) {
  (void)pos;
  std::int16_t r = wsd->row;
  std::int16_t c = static_cast<std::int16_t>(wsd->col - 1);
  if (c < 1) {
    c = wsd->max_col;
    r = static_cast<std::int16_t>(r - 1);
    if (r < 1) r = wsd->max_row;
  }
  goto_rc(r, c);
}

void cterp_tab(const char*& pos) {
  (void)pos;
  // Past the last column nothing moves.
  const int c = tab_stop(wsd->col);
  if (c <= wsd->max_col) goto_rc(wsd->row, static_cast<std::int16_t>(c));
}

int tab_stop(int col) { return (col / tab_width + 1) * tab_width + 1; }

void cterp_linefeed(const char*& pos) {
  (void)pos;
  std::int16_t r = static_cast<std::int16_t>(wsd->row + 1);
  const bool to_first_row = r > wsd->max_row;
  if (to_first_row) r = 1;
  // One move for row and column: an indent outside the window refuses both.
  if (goto_rc(r, indent_col()) && to_first_row) wrapped_to_first_row();
}

void cterp_formfeed(const char*& pos) {
  (void)pos;
  clr_wndo();
}

void cterp_return(const char*& pos) {
  (void)pos;
  goto_rc(wsd->row, indent_col());
}
