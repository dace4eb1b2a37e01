// The window table: Window-State-Descriptors, the base descriptor, 25 window slots and the
// Window-ID table; starting the screen manager, opening, selecting and closing windows.
#pragma once

#include <cstdint>

// Window-State-Descriptor: 19 signed 16-bit fields in this order.
struct Wsd {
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

struct WndoSlot {
  std::int16_t free;  // 1 when the slot holds no window
  Wsd desc;
  Wsd* desc_ptr;          // this slot's own desc
  std::int16_t fp_flag;   // 1 while the window holds a footprint
  std::uint16_t* fp_ptr;  // the footprint buffer (heap)
  std::uint16_t fp_size;  // its size in bytes
};

inline constexpr int wndo_slots = 25;
inline constexpr int wid_count = 26;

extern const Wsd wsd_template;
extern Wsd base_wsd;
extern WndoSlot wndo_table[wndo_slots];
extern std::int16_t wid_table[wid_count];
extern Wsd* wsd;               // the current descriptor
extern std::int16_t curr_wid;  // its window number, -1 for base_wsd

void wndo_init();
int open_wndo(std::int16_t* out, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right);
int open_rel_wndo(std::int16_t* out, std::int16_t dt, std::int16_t dl, std::int16_t db, std::int16_t dr);
int actv_wndo(std::int16_t n);
int close_wndo(std::int16_t n);
int goto_rc(std::int16_t r, std::int16_t c);
void calc_max();
int find_free_slot(std::int16_t* out);
