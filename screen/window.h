// The window table: Window-State-Descriptors, the base descriptor, 25 window slots and the
// Window-ID table; starting the screen manager, opening, selecting and closing windows.
#pragma once

#include <cstdint>

// Window-State-Descriptor: 19 signed 16-bit fields in this order.
struct WndoDesc {
  std::int16_t orig_top, orig_left, orig_bottom, orig_right;  // corners as opened
  std::int16_t prev_wid;                                      // window current when opened, -1 none
  std::int16_t top, left, bottom, right;                      // writable area, 1-based screen
  std::int16_t page;                                          // BIOS display page, always 0
  std::int16_t border;                                        // style 0-4 drawn, -1 none
  std::int16_t row, col;                                      // cursor, 1-based in the window
  std::int16_t csr_shape;                                     // start line high byte, end line low
  std::int16_t csr_off;                                       // 1 hidden, 0 shown
  std::int16_t attrib;                                        // attribute for text (low 8 bits)
  std::int16_t v_state;                                       // video state 1-8 last set
  std::int16_t max_row, max_col;                              // size of the writable area
};

// One of the 25 slots of the window table: a window's descriptor and its pop-up footprint.
struct WndoSlot {
  std::int16_t free;  // 1 when the slot holds no window
  WndoDesc desc;
  WndoDesc* desc_ptr;     // this slot's own desc
  std::int16_t fp_flag;   // 1 while the window holds a footprint
  std::uint16_t* fp_ptr;  // the footprint buffer (heap)
  std::uint16_t fp_size;  // its size in bytes
};

// Window numbers are slots 0-24; Window-IDs 0-25 are what the '~' commands name.
inline constexpr int wndo_slots = 25;
inline constexpr int wid_count = 26;

// What every new window starts from (the whole screen, state 2, cursor hidden).
extern const WndoDesc wsd_template;
// The descriptor outside the table, current while no window is (curr_wid -1).
extern WndoDesc base_wsd;
extern WndoSlot wndo_table[wndo_slots];
// The window number of each Window-ID, -1 where the ID names no window.
extern std::int16_t wid_table[wid_count];
extern WndoDesc* wsd;          // the current descriptor
extern std::int16_t curr_wid;  // its window number, -1 for base_wsd

// Starts the screen manager: every slot free, window 0 opened over the whole screen and made
// current, the character interpreter initialised. Cannot fail.
void wndo_init();
// Opens a window on the corners (brought onto the screen), makes it current with its cursor at
// row 1, column 1 and hidden, and stores its number in out. 1 opened; 0 when no slot is free
// (nothing changes). A null out re-opens the base descriptor instead, outside the table.
int open_wndo(std::int16_t* out, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right);
// open_wndo on corners relative to the current window's (top and left moved in by dt and dl,
// bottom and right by db and dr); corners that cross are reported to err_hook (30) and opened
// as open_wndo brings them onto the screen. Gives what open_wndo gives.
int open_rel_wndo(std::int16_t* out, std::int16_t dt, std::int16_t dl, std::int16_t db, std::int16_t dr);
// Makes window n current, its cursor where it was and in its shape when shown. 1 made current;
// 0 when n is no open window (nothing changes).
int actv_wndo(std::int16_t n);
// Closes window n (giving back the screen beneath a pop-up) and makes current the window that
// was current when it opened (window 0 when that one has closed). 1 closed; 0 for window 0 and
// for a number that is no open window.
int close_wndo(std::int16_t n);
// Puts the current window's cursor on row r, column c (1-based in the window) and the hardware
// cursor with it. 1 placed; 0 when the place is outside the window (nothing moves).
int goto_rc(std::int16_t r, std::int16_t c);
// Works out the current window's max_row and max_col from its corners.
void calc_max();
// Takes the first free slot of the table and stores its number in out. 1 found; 0 when every
// slot is in use (out then -1).
int find_free_slot(std::int16_t* out);
