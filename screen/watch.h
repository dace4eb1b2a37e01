// A watcher of the screen manager at work: told which character of a text the interpreter is
// on, each character of text written into a window, each cell repainted and each window
// opened or closed. The
// program installs none; kestravo-pack's checker does, to say which source character caused
// what the screen shows. A watcher only looks: it must not call into the screen manager.
#pragma once

#include <cstdint>

class ScreenWatch {
 public:
  virtual ~ScreenWatch() = default;
  // The interpreter is about to act on the character at pos of text, the outermost text
  // being interpreted (a text that a command prints in turn is not reported).
  virtual void interpreting(const char* text, const char* pos) = 0;
  // A character of text is about to be written at the current window's cursor (wsd), in the
  // window's attribute. Border glyphs, clearing and restored footprints are not text.
  virtual void text_char(std::uint8_t ch) = 0;
  // The cell at 0-based screen row and col has just been given attribute attr, its character
  // kept (the attribute painting of ~FAT and ~WAT).
  virtual void cell_painted(int row, int col, std::uint8_t attr) = 0;
  // Window n (a slot of the window table) has just been opened; a pop-up's footprint is then
  // not yet saved.
  virtual void window_opened(std::int16_t n) = 0;
  // Window n is about to be closed: it is current, its footprint not yet put back.
  virtual void window_closing(std::int16_t n) = 0;
};

// The one watcher, or null (the program's case: nothing is told).
extern ScreenWatch* screen_watch;
