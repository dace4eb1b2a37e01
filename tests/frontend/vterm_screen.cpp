/*
 * Feeds bytes to a libvterm terminal and lets a test read back the result. Cell, cursor and colour
 * queries ask the library at the time of the call, while the static callbacks run during feed and
 * keep modes, bells and scrolled lines in the public members. The library holds this object's
 * address as the callbacks' user pointer, so the object must stay where it was built.
 */
#include "tests/frontend/vterm_screen.h"

VtScreen::VtScreen(int rows, int cols) : vt_(vterm_new(rows, cols)), screen_(nullptr) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  callbacks_.settermprop = &VtScreen::on_prop;
  callbacks_.bell = &VtScreen::on_bell;
  callbacks_.sb_pushline = &VtScreen::on_pushline;
  vterm_screen_set_callbacks(screen_, &callbacks_, this);
  vterm_screen_reset(screen_, 1);
  // Cleared after the reset, because properties reported during it would otherwise look like the
  // work of fed bytes.
  other_props.clear();
}

VtScreen::~VtScreen() { vterm_free(vt_); }

void VtScreen::light_palette() {
  VTermColor black{}, white{};
  vterm_color_rgb(&black, 0, 0, 0);
  vterm_color_rgb(&white, 255, 255, 255);
  vterm_state_set_default_colors(vterm_obtain_state(vt_), &black, &white);
  // The hard reset also blanks the screen, so call this before feeding anything that is to be read
  // back.
  vterm_screen_reset(screen_, 1);
}

VTermColor VtScreen::rgb(VTermColor colour) const {
  vterm_screen_convert_color_to_rgb(screen_, &colour);
  return colour;
}

void VtScreen::feed(const std::string& bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

VtCell VtScreen::cell(int row, int col) const {
  VTermScreenCell c{};
  vterm_screen_get_cell(screen_, VTermPos{row, col}, &c);
  VtCell out;
  // A cell never written holds 0 and reads as a space; of a character with combining marks only
  // the base is kept.
  out.ch = c.chars[0] == 0 ? U' ' : static_cast<char32_t>(c.chars[0]);
  out.fg = c.fg;
  out.bg = c.bg;
  out.bold = c.attrs.bold != 0;
  out.blink = c.attrs.blink != 0;
  out.underline = c.attrs.underline != 0;
  out.reverse = c.attrs.reverse != 0;
  return out;
}

int VtScreen::cursor_row() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.row;
}

int VtScreen::cursor_col() const {
  VTermPos pos{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
  return pos.col;
}

int VtScreen::on_prop(VTermProp prop, VTermValue* value, void* user) {
  auto* self = static_cast<VtScreen*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) {
    self->cursor_visible = value->boolean != 0;
  } else if (prop == VTERM_PROP_CURSORSHAPE) {
    self->cursor_shape = value->number;
  } else if (prop != VTERM_PROP_CURSORBLINK) {
    // Repeats are kept in order of arrival; cursor blink changes are dropped.
    self->other_props.push_back(static_cast<int>(prop));
  }
  // libvterm stores the new property value only when the callback returns nonzero.
  return 1;
}

int VtScreen::on_bell(void* user) {
  ++static_cast<VtScreen*>(user)->bells;
  return 1;
}

int VtScreen::on_pushline(int, const VTermScreenCell*, void* user) {
  ++static_cast<VtScreen*>(user)->scrolled_lines;
  return 1;
}
