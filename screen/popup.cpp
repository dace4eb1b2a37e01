// Pop-up windows and their footprints, borders, and moving a window's sides.
#include "screen/popup.h"

#include "platform/dos_stream.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "screen/attrib.h"
#include "screen/output.h"
#include "screen/window.h"
#include "screen/window_info.h"

// Clockwise from the top-left corner: corner, top, corner, right, corner, bottom, corner, left.
const std::uint16_t border_chars[5][8] = {
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0x20}, {0xDA, 0xC4, 0xBF, 0xB3, 0xD9, 0xC4, 0xC0, 0xB3},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBC, 0xCD, 0xC8, 0xBA}, {0xD6, 0xC4, 0xB7, 0xBA, 0xBD, 0xC4, 0xD3, 0xBA},
    {0xD5, 0xCD, 0xB8, 0xB3, 0xBE, 0xCD, 0xD4, 0xB3},
};

namespace {

enum Side { top_left, top_side, top_right, right_side, bottom_right, bottom_side, bottom_left, left_side };

// Runs body with the current window's cursor hidden, showing it again afterwards if it was shown.
template <typename Body>
void cursor_hidden(Body body) {
  const bool shown = wsd->csr_off == 0;
  csr_ctl(csr_hide);
  body();
  if (shown) csr_ctl(csr_show);
}

void glyph_at(std::int16_t r, std::int16_t c, std::uint16_t glyph) {
  goto_rc(r, c);
  wrt_glyph(glyph);
}

// A side's character along a row, from column 2 to the last column but one, in one BIOS call.
void side_run(std::int16_t r, std::uint16_t glyph) {
  const int count = wsd->max_col - 2;
  if (goto_rc(r, 2) && count > 0) {
    bios_write_char(static_cast<std::uint8_t>(glyph & 0xFF), static_cast<std::uint16_t>(count));
  }
}

}  // namespace

int popup_wndo(std::int16_t* out, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r) {
  std::int16_t n = -1;
  if (!open_wndo(&n, t, l, b, r)) {
    err_hook(20);
    return 0;
  }
  const auto size = static_cast<std::uint16_t>(wsd->max_row * wsd->max_col * 2);
  auto* buffer = static_cast<std::uint16_t*>(dos_alloc(size));
  if (buffer == nullptr) {
    dos_printf(pc::Stream::out, "\n\n =====  [TELM:popup_wndo]  Could not allocate footprint  ===== ");
    dos_printf(pc::Stream::out, "\n\n\n      Press a key to contine ... ");
    key_read();
    err_hook(21);
    return 0;
  }
  WndoSlot& slot = wndo_table[n];
  slot.fp_flag = 1;
  slot.fp_ptr = buffer;
  slot.fp_size = size;
  // The window's own corners: those it was opened over once brought onto the screen, so the
  // footprint holds exactly the cells read.
  save_fp(buffer, wsd->orig_top, wsd->orig_left, wsd->orig_bottom, wsd->orig_right);
  *out = n;
  err_hook(0);
  return 1;
}

void save_fp(std::uint16_t* buf, std::int16_t t, std::int16_t l, std::int16_t b, std::int16_t r) {
  cursor_hidden([&] {
    for (int y = t; y <= b; ++y) {
      for (int x = l; x <= r; ++x) *buf++ = get_cell(y - 1, x - 1);
    }
  });
}

void restore_fp() {
  if (curr_wid < 0 || wndo_table[curr_wid].fp_ptr == nullptr) return;
  const std::uint16_t* cell = wndo_table[curr_wid].fp_ptr;
  cursor_hidden([&] {
    for (int y = wsd->orig_top; y <= wsd->orig_bottom; ++y) {
      bios_set_cursor_pos(static_cast<std::uint8_t>(y - 1), static_cast<std::uint8_t>(wsd->orig_left - 1));
      for (int x = wsd->orig_left; x <= wsd->orig_right; ++x, ++cell) {
        put_cell(static_cast<std::uint8_t>(*cell & 0xFF), static_cast<std::uint8_t>(*cell >> 8));
      }
    }
  });
}

void draw_border(std::int16_t s) {
  if (s < 0 || s > 4) return;
  wsd->border = s;
  if (wsd->top + 1 > wsd->bottom || wsd->left + 1 > wsd->right) return;
  const std::uint16_t* g = border_chars[s];
  const std::int16_t last_row = wsd->max_row;
  const std::int16_t last_col = wsd->max_col;
  glyph_at(1, 1, g[top_left]);
  glyph_at(1, last_col, g[top_right]);
  glyph_at(last_row, 1, g[bottom_left]);
  glyph_at(last_row, last_col, g[bottom_right]);
  side_run(1, g[top_side]);
  side_run(last_row, g[bottom_side]);
  for (std::int16_t r = 2; r < last_row; ++r) {
    if (goto_rc(r, 1)) wrt_glyph(g[left_side]);
    if (goto_rc(r, last_col)) wrt_glyph(g[right_side]);
  }
  shrink_wndo();
  goto_rc(1, 1);
}

void shrink_wndo() {
  if (wsd->top < wsd->bottom) ++wsd->top;
  if (wsd->left < wsd->right) ++wsd->left;
  if (wsd->bottom > wsd->top) --wsd->bottom;
  if (wsd->right > wsd->left) --wsd->right;
  calc_max();
  // A cursor on the row or column given up moves in to the new edge, so that what is written
  // next stays inside the window.
  if (wsd->row > wsd->max_row) wsd->row = wsd->max_row;
  if (wsd->col > wsd->max_col) wsd->col = wsd->max_col;
}

void expand_wndo() {
  if (wsd->top > 1) --wsd->top;
  if (wsd->left > 1) --wsd->left;
  if (wsd->bottom < 25) ++wsd->bottom;
  if (wsd->right < 80) ++wsd->right;
  calc_max();
}
