// The window table: opening, selecting and closing windows, and the window's cursor.
#include "screen/window.h"

#include <algorithm>

#include "platform/machine.h"
#include "screen/attrib.h"
#include "screen/cterp.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/watch.h"
#include "screen/window_info.h"

const WndoDesc wsd_template = {
    1,      1,  25, 80,  // orig corners
    -1,                  // prev_wid
    1,      1,  25, 80,  // corners
    0,                   // page
    -1,                  // border
    1,      1,           // row, col
    0x000D,              // csr_shape: lines 0-13
    1,                   // csr_off
    0x06,                // attrib
    2,                   // v_state
    24,     79,          // max_row, max_col: recomputed on opening
};

WndoDesc base_wsd{};
WndoSlot wndo_table[wndo_slots]{};
std::int16_t wid_table[wid_count]{};
WndoDesc* wsd = nullptr;
std::int16_t curr_wid = -1;

namespace {

struct Corners {
  std::int16_t top, left, bottom, right;
};

// Brings corners onto the 25 x 80 screen and into order: the bottom and right sides first,
// then the top and left sides no further than them. Every window thus has at least one row
// and one column, lies on the screen, and a footprint never exceeds the screen's 4000 bytes.
Corners on_screen(Corners c) {
  c.bottom = std::clamp<std::int16_t>(c.bottom, 1, 25);
  c.right = std::clamp<std::int16_t>(c.right, 1, 80);
  c.top = std::max<std::int16_t>(std::min(c.top, c.bottom), 1);
  c.left = std::max<std::int16_t>(std::min(c.left, c.right), 1);
  return c;
}

void select_base() {
  wsd = &base_wsd;
  curr_wid = -1;
}

}  // namespace

void wndo_init() {
  select_base();
  base_wsd = wsd_template;
  for (int n = 0; n < wndo_slots; ++n) {
    WndoSlot& slot = wndo_table[n];
    slot.free = 1;
    slot.desc_ptr = &slot.desc;
    slot.fp_flag = 0;
    slot.fp_ptr = nullptr;
    slot.fp_size = 0;
  }
  std::int16_t first = -1;
  open_wndo(&first, 1, 1, 25, 80);
  cterp_init();
}

int open_wndo(std::int16_t* out, std::int16_t top, std::int16_t left, std::int16_t bottom, std::int16_t right) {
  std::int16_t n = -1;
  const std::int16_t prev = curr_wid;
  if (out != nullptr) {
    if (!find_free_slot(&n)) return 0;
    wsd = wndo_table[n].desc_ptr;
    curr_wid = n;
  } else {
    select_base();
  }
  *wsd = wsd_template;
  if (out != nullptr) wsd->prev_wid = prev;
  const Corners c = on_screen({top, left, bottom, right});
  wsd->orig_top = wsd->top = c.top;
  wsd->orig_left = wsd->left = c.left;
  wsd->orig_bottom = wsd->bottom = c.bottom;
  wsd->orig_right = wsd->right = c.right;
  calc_max();
  if (out != nullptr) wndo_table[n].fp_flag = 0;
  goto_rc(1, 1);
  csr_ctl(csr_hide);
  if (out != nullptr) *out = n;
  if (out != nullptr && screen_watch != nullptr) screen_watch->window_opened(n);
  return 1;
}

int open_rel_wndo(std::int16_t* out, std::int16_t dt, std::int16_t dl, std::int16_t db, std::int16_t dr) {
  const Corners c{static_cast<std::int16_t>(wsd->top + dt), static_cast<std::int16_t>(wsd->left + dl),
                  static_cast<std::int16_t>(wsd->bottom - db), static_cast<std::int16_t>(wsd->right - dr)};
  if (c.bottom - 1 < c.top || c.right - 1 < c.left) err_hook(30);
  return open_wndo(out, c.top, c.left, c.bottom, c.right);  // which brings them onto the screen
}

int actv_wndo(std::int16_t n) {
  if (n < 0 || n >= wndo_slots || wndo_table[n].free) return 0;
  curr_wid = n;
  wsd = wndo_table[n].desc_ptr;
  goto_rc(wsd->row, wsd->col);
  if (wsd->csr_off == 0) csr_ctl(static_cast<std::uint16_t>(wsd->csr_shape));
  return 1;
}

int close_wndo(std::int16_t n) {
  if (n == 0) return 0;
  if (!actv_wndo(n)) return 0;
  if (screen_watch != nullptr) screen_watch->window_closing(n);
  WndoSlot& slot = wndo_table[n];
  if (slot.fp_flag == 1) {
    clr_wndo();
    restore_fp();
    dos_free(slot.fp_ptr);
    slot.fp_flag = 0;
    slot.fp_ptr = nullptr;
    slot.fp_size = 0;
  }
  slot.free = 1;
  const std::int16_t prev = slot.desc.prev_wid;
  if (prev == -1) {
    select_base();
  } else if (!actv_wndo(prev)) {
    // The opener was closed meanwhile: window 0, open for the whole run, takes over, so the
    // closed descriptor is never left in use.
    if (!actv_wndo(0)) select_base();
  }
  goto_rc(wsd->row, wsd->col);
  return 1;
}

int goto_rc(std::int16_t r, std::int16_t c) {
  if (r < 1 || r > wsd->max_row || c < 1 || c > wsd->max_col) return 0;
  wsd->row = r;
  wsd->col = c;
  // A window partly off the screen puts the cursor at a wrapped byte, as the 8-bit registers do.
  bios_set_cursor_pos(static_cast<std::uint8_t>(wsd->top + r - 2), static_cast<std::uint8_t>(wsd->left + c - 2));
  return 1;
}

void calc_max() {
  wsd->max_row = static_cast<std::int16_t>(wsd->bottom - wsd->top + 1);
  wsd->max_col = static_cast<std::int16_t>(wsd->right - wsd->left + 1);
}

int find_free_slot(std::int16_t* out) {
  for (std::int16_t n = 0; n < wndo_slots; ++n) {
    if (wndo_table[n].free == 1) {
      wndo_table[n].free = 0;
      *out = n;
      return 1;
    }
  }
  *out = -1;
  return 0;
}
