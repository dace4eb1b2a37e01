// The text-window library: framed windows of text drawn into screen memory through the
// video BIOS, each with its own cursor, that give back the screen beneath them when closed.
//
// Coordinates count from 0. A window is a double-line frame whose top-left corner is at the
// given screen row and column, around an interior of the given width and height; the
// window's cursor is a position inside the interior.
//
// Output: a printable byte is written at the window's cursor in the text attribute and the
// cursor moves right. A byte written in the interior's last column leaves the cursor there
// with a wrap pending: the next byte written goes to column 0 of the next row, while a line
// feed just moves to the next row (so a full line followed by '\n' leaves no blank row). A
// line feed moves to column 0 of the next row; passing the last row scrolls the interior up
// one row and blanks its last row in the text attribute. A carriage return moves to column 0.
//
// The hardware cursor: every operation puts it back where it found it, unless the window
// is synchronised (wn_sync), in which case it is left at the window's cursor.
//
// A window's record, with the cells beneath its frame, lives on the program's heap
// (dos_alloc) from wn_open to wn_close, so a window never closed is given back with the
// rest of the heap when the machine is switched off. Windows are meant to be closed in the
// reverse order of opening when they overlap.
#pragma once

#include <cstddef>
#include <cstdint>

// A window of the text-window library: its frame, its interior and its cursor.
struct wn_window {
  int top = 0, left = 0;      // the frame's top-left corner on the screen
  int width = 0, height = 0;  // the interior
  std::uint8_t text_attr = 0;
  std::uint8_t frame_attr = 0;
  int row = 0, col = 0;                       // the window's cursor in the interior
  bool wrap_pending = false;                  // a byte was written in the last column
  bool synced = false;                        // the hardware cursor follows the window's cursor
  std::uint8_t saved_row = 0, saved_col = 0;  // the hardware cursor before the window opened
  std::uint8_t* beneath = nullptr;            // the frame's rectangle of cells, character then attribute
};

// Opens a window on display page 0 (the only page): the frame's cells are saved, the frame
// drawn in frame_attr with double lines, the interior blanked in text_attr, the window's
// cursor put at (0, 0). Null when the page is not 0, the interior is empty, the frame does not
// fit on the 80 x 25 screen, or the heap has no room for the record.
wn_window* wn_open(int page, int row, int col, int width, int height, std::uint8_t text_attr, std::uint8_t frame_attr);

// Formats like printf and writes the text at the window's cursor (see Output above).
// Returns the number of bytes written; 0 for a null window.
[[gnu::format(printf, 2, 3)]] int wn_printf(wn_window* window, const char* format, ...);

// Moves the window's cursor to an interior position: 1, or 0 (nothing changes) when the
// position lies outside the interior or the window is null.
int wn_locate(wn_window* window, int row, int col);

// Writes text centred over the interior's width on the top frame row, in the frame
// attribute; text longer than the interior is cut to its width. 1, or 0 for a null window.
int wn_title(wn_window* window, const char* text);

// flag nonzero: from now on the hardware cursor follows the window's cursor (it is not moved
// now; see wn_fixcsr). flag 0: it no longer does. 1, or 0 for a null window.
int wn_sync(wn_window* window, int flag);

// Puts the hardware cursor at the window's cursor now. 1, or 0 for a null window.
int wn_fixcsr(wn_window* window);

// Reads a line typed by the user into buffer, echoed at the window's cursor. capacity is the
// buffer's size in bytes: at most capacity - 1 characters are taken, further ones ignored,
// and the buffer always ends with a zero. Mode 1 (the only mode): bytes 32-126 and 128-255
// are taken; Backspace (8) and Del (extended key 0, 83) erase the last character on screen
// and in the buffer; Ctrl-C (3), Ctrl-U (21) and Ctrl-X (24) erase the whole input; Enter
// (13) and Escape (27) end the input and move the window's cursor to the next line. Other
// bytes and extended keys are ignored. The fourth argument is not used in mode 1.
// Returns 1; 0 (buffer emptied when it has room) for a null window, another mode or no room.
int wn_gets(wn_window* window, char* buffer, int mode, int unused, std::size_t capacity);

// Closes the window: the cells beneath its frame and the hardware cursor's position from
// before it was opened come back, and its record is freed. 1, or 0 for a null window.
int wn_close(wn_window* window);
