// A real terminal emulator (libvterm) for the front end's tests: the renderer's bytes go in,
// and the cells, the cursor and every mode change come out.
#pragma once

#include <vterm.h>

#include <cstdint>
#include <string>
#include <vector>

struct VtCell {
  char32_t ch = 0;
  VTermColor fg{}, bg{};
  bool bold = false, blink = false, underline = false, reverse = false;
};

class VtScreen {
 public:
  VtScreen(int rows, int cols);
  ~VtScreen();
  VtScreen(const VtScreen&) = delete;
  VtScreen& operator=(const VtScreen&) = delete;

  // The terminal's own colours black on white, as a light theme has them.
  void light_palette();
  // A colour as the terminal shows it, its own colours resolved.
  VTermColor rgb(VTermColor colour) const;
  void feed(const std::string& bytes);
  VtCell cell(int row, int col) const;
  int cursor_row() const;
  int cursor_col() const;

  // What the bytes did besides drawing cells.
  bool cursor_visible = true;
  int cursor_shape = 0;  // VTERM_PROP_CURSORSHAPE_*, 0: never set
  int bells = 0;
  int scrolled_lines = 0;        // lines pushed off the top: the screen scrolled
  std::vector<int> other_props;  // title, icon name, alternate screen, reverse, mouse...

 private:
  static int on_prop(VTermProp prop, VTermValue* value, void* user);
  static int on_bell(void* user);
  static int on_pushline(int cols, const VTermScreenCell* cells, void* user);
  VTerm* vt_;
  VTermScreen* screen_;
  VTermScreenCallbacks callbacks_{};
};
