// Reading the current descriptor: accessors, the descriptor dump, the error hook, and
// putting the screen manager's tables back as a fresh program start finds them.
#include "screen/window_info.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "platform/dos_stream.h"
#include "platform/machine.h"
#include "screen/attrib.h"
#include "screen/cterp.h"
#include "screen/image.h"
#include "screen/keys.h"
#include "screen/output.h"
#include "screen/window.h"

namespace {

// The latest codes given to err_hook, the newest at err_codes[(err_calls - 1) % err_hook_memory].
int err_codes[err_hook_memory]{};
int err_calls = 0;

}  // namespace

std::int16_t get_curr_wid() { return curr_wid; }
std::int16_t get_max_row() { return wsd->max_row; }
std::int16_t get_row() { return wsd->row; }
std::int16_t get_col() { return wsd->col; }
std::int16_t get_max_col() { return wsd->max_col; }

int get_corners(std::int16_t* top, std::int16_t* left, std::int16_t* bottom, std::int16_t* right,
                std::int16_t* bordered) {
  *top = static_cast<std::int16_t>(wsd->top - 1);
  *left = static_cast<std::int16_t>(wsd->left - 1);
  *bottom = static_cast<std::int16_t>(wsd->bottom - 1);
  *right = static_cast<std::int16_t>(wsd->right - 1);
  *bordered = wsd->border != -1 ? 1 : 0;
  return *bordered;
}

int csr_is_on() { return wsd->csr_off == 0 ? 1 : 0; }

void dump_wsd(const char* label) {
  const pc::Stream out = pc::Stream::out;
  dos_printf(out, "\n\n\n ----------------------------------------------------- ");
  dos_printf(out, "\n Dump of current Window-State-Descriptor:  (global) *wsd ");
  dos_printf(out, "\n>>> %s", label);
  dos_printf(out, "\n ");
  dos_printf(out, "\n wsd ->  ");
  dos_printf(out, "\n ");
  dos_printf(out, "\n    top, left:          %d, %d", wsd->top, wsd->left);
  dos_printf(out, "\n    bottom, right:      %d, %d", wsd->bottom, wsd->right);
  dos_printf(out, "\n    row, col:           %d, %d", wsd->row, wsd->col);
  dos_printf(out, "\n    max_row, max_col:   %d, %d", wsd->max_row, wsd->max_col);
  dos_printf(out, "\n    page:               %d    ", wsd->page);
  dos_printf(out, "\n    border:             %d    ", wsd->border);
  // %x of a 16-bit int, as the attribute is held
  dos_printf(out, "\n    attrib:             %02xh ", static_cast<unsigned>(static_cast<std::uint16_t>(wsd->attrib)));
  dos_printf(out, "\n    v_state:            %d    ", wsd->v_state);
  dos_printf(out, "\n\n ");
  dos_printf(out, "\n curr_wid:     %d ", curr_wid);
  dos_printf(out, "    \n ----------------------------------------------------- ");
}

void err_hook(int code) {
  err_codes[err_calls % err_hook_memory] = code;
  ++err_calls;
}

int err_hook_code(int back) {
  if (back < 0 || back >= err_hook_memory || back >= err_calls) return -1;
  return err_codes[(err_calls - 1 - back) % err_hook_memory];
}

int err_hook_calls() { return err_calls; }

namespace {
const bool screen_reset_added = pc::add_program_reset(screen_reset);
}  // namespace

// image_dir goes back to the current directory too: a runner that names another one sets it
// on the machine switched on (run_kestravo's image_dir).
void screen_reset() {
  image_dir.clear();
  wsd = nullptr;
  curr_wid = -1;
  base_wsd = WndoDesc{};
  // A footprint still held belonged to the machine that was switched off; its heap gave it back.
  for (WndoSlot& slot : wndo_table) {
    slot = WndoSlot{};
    slot.free = 1;
  }
  std::fill(std::begin(wid_table), std::end(wid_table), std::int16_t{-1});
  saved_csr[0] = saved_csr[1] = 0;
  err_calls = 0;
  reset_wrap_counts();
  cterp_reset();
  keys_reset();
}
