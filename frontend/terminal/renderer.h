// Draws the emulated screen into a terminal's main screen. It keeps the frame it last sent
// and which rows changed since; in those rows, the span of cells that differ from the new
// screen. A frame sends only those cells, only the attributes that change between them, then
// places the cursor.
// Pure: it turns screens into bytes, and the front end writes them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "frontend/terminal/changed_rows.h"
#include "frontend/terminal/cursor.h"
#include "frontend/terminal/pen.h"
#include "frontend/terminal/term_caps.h"
#include "platform/video.h"

namespace pc {

// How the renderer shows a cell on this terminal.
struct RenderOptions {
  bool utf8 = true;            // glyphs as UTF-8; else their plain ASCII stand-ins
  bool direct_colour = false;  // the exact CGA palette (24-bit colour)
  bool monochrome = false;     // no colours: reverse, bold, underline, blink and invisible only
};

// On a terminal of fewer than 25 rows (80 x 24) the emulated screen is shown from row 1,
// except while the emulated cursor stands below the terminal's last row: then the view moves
// down just far enough to show the cursor's row (rows 2-25 on 24 rows). So the title window
// shows while the program runs and when it ends (cursor on row 6), and a prompt or marquee on
// row 25, where the cursor is, shows when it is there.
int view_top_for(int cursor_row, int terminal_rows);

// Turns the emulated screen into the bytes that make the terminal show it, sending only what
// changed since the last frame.
class Renderer {
 public:
  Renderer(const TermCaps& caps, RenderOptions options);

  // The terminal's size. The next frame clears the terminal and draws every cell.
  void resize(int rows, int cols);
  // The next frame clears the terminal and draws every cell (after a resume, a resize).
  void invalidate();
  // The next frame rings the terminal's bell.
  void ring_bell() { bell_pending_ = true; }
  // Blinking where the terminal has no blink attribute: in the off phase blinking cells show
  // as blanks in their background colour. Ignored where the terminal blinks itself.
  void set_blink_visible(bool visible) { blink_visible_ = visible; }
  bool own_blink() const { return caps_.blink.empty(); }

  // The bytes that bring the terminal from what it shows to this screen: only the cells that
  // differ, runs of blanks erased where the terminal can (ech, el with bce), the cursor moved
  // by the shortest form it has, every capability padded as tputs pads it.
  std::string frame(const VideoState& video);
  // The milliseconds of padding the frames since the last call asked for on a terminal that
  // has no pad character: to be waited after their bytes are written.
  int take_delay_ms();

  // The last frame, as the program ends: the screen as frame draws it, except that its blanks
  // on the PC's black (the normal attribute's background) become blanks in the terminal's own
  // colours, erased with the default pen, so that a light theme stays light around what the
  // program drew; then the cursor goes to the emulated cursor's row, or to the first row below
  // the last one that still shows anything when that is lower (scrolling the terminal when it
  // has no such row), at column 1, with the terminal's own colours.
  std::string leave(const VideoState& video);

  int view_top() const { return view_top_; }
  // Attributes off, cursor shown in the terminal's own shape, automatic margins on.
  std::string restore_bytes() const { return cursor_.restore_bytes(); }
  // The cursor to the first row below the emulated screen as the terminal shows it, column 1
  // (the terminal scrolled by one where it has no row below): where a shell that takes over
  // while the program is stopped or ending by a signal writes. No attribute changes.
  std::string below_screen_bytes() const { return cursor_.to_row(std::min(rows_, screen_rows), rows_); }

 private:
  // A cell as the terminal shows it (known false: not known, a frame draws it).
  struct Shown {
    std::uint8_t ch = 0;
    PenLook look;
    bool known = false;
    friend bool operator==(const Shown&, const Shown&) = default;
  };

  // The cell (row, col) of the emulated screen as this terminal is to show it.
  Shown effective(const VideoState& video, int row, int col) const;
  // The blank most of the screen shows: the one a clear can fill the terminal with.
  PenLook blank_look(const VideoState& video) const;
  // Whether erased cells show this blank.
  bool erasable(const PenLook& look) const;
  // Appends the clear of the whole terminal; the cells it leaves are known where it fills them.
  void clear_screen(const VideoState& video, std::string& out);
  // Appends the bytes that draw the changed cells of one terminal row.
  void draw_row(const VideoState& video, int term_row, std::string& out);
  // Appends an erase of the run of blanks from col on and gives true where that is shorter
  // than writing them; else gives false and appends nothing.
  bool erase_run(int term_row, int col, int last, const std::array<Shown, screen_cols>& want, std::string& out);
  // Appends the bytes that draw one cell, the terminal's bottom-right corner included.
  void draw_cell(int term_row, int col, const Shown& cell, std::string& out);
  // Appends a glyph as UTF-8, or its ASCII stand-in.
  void put_glyph(std::uint8_t ch, std::string& out) const;
  // A capability padded as tputs pads it, its delay added to the frames' delay.
  std::string cap(const std::string& value) { return padded(caps_, value, 1, delay_ms_); }
  // Whether (term_row, col) is the terminal's bottom-right cell.
  bool corner(int term_row, int col) const { return term_row == rows_ - 1 && col == cols_ - 1; }
  // Whether the terminal is exactly as wide as the emulated screen.
  bool full_width() const { return cols_ == screen_cols; }
  // The terminal row after the last one that shows anything but blanks in the terminal's own
  // look; 0 when none does.
  int first_free_row() const;

  TermCaps caps_;
  RenderOptions options_;
  int rows_ = screen_rows, cols_ = screen_cols;
  int view_top_ = 0;
  bool clear_pending_ = true;
  bool bell_pending_ = false;
  bool blink_visible_ = true;
  bool leaving_ = false;  // the last frame: black blanks in the terminal's own colours
  std::array<std::array<Shown, screen_cols>, screen_rows> shown_{};
  ChangedRows changed_rows_;     // the rows a frame must compare at all
  Pen pen_;                      // the terminal's attributes
  TermCursor cursor_;            // the terminal's cursor
  bool corner_written_ = false;  // this frame writes the terminal's bottom-right cell
  int delay_ms_ = 0;             // the padding waits asked for since take_delay_ms, for the pen and cursor too
};

}  // namespace pc
