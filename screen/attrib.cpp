// Video states and attributes, attribute painting, and the cursor's shape and visibility.
#include "screen/attrib.h"
#include "screen/watch.h"

#include "platform/dos_stream.h"
#include "platform/video.h"
#include "screen/output.h"
#include "screen/window.h"

std::uint16_t saved_csr[2] = {0, 0};

namespace {

constexpr std::uint8_t hidden_start = 0x20;  // bit 5 of the start line hides the cursor

// Puts a shape value on the hardware cursor: both lines taken mod 14, so always 0-13; the
// value 0 hides the cursor.
void apply_shape(std::uint16_t s) {
  const int start = s == 0 ? hidden_start : (s >> 8) % 14;
  const int end = (s & 0xFF) % 14;
  bios_set_cursor_shape(static_cast<std::uint8_t>(start), static_cast<std::uint8_t>(end));
}

struct Lines {
  std::uint8_t start, end;
};

// csr_style's shapes 2-8, colour then monochrome.
constexpr Lines colour_styles[7] = {{0, 13}, {0, 3}, {4, 7}, {2, 5}, {4, 6}, {5, 6}, {6, 6}};
constexpr Lines mono_styles[7] = {{0, 13}, {0, 6}, {7, 13}, {4, 9}, {11, 13}, {11, 12}, {11, 11}};

}  // namespace

void set_vstate(std::int16_t s) {
  wsd->v_state = s;
  wsd->attrib = 0x06;
  switch (s) {
    case 1: wsd->attrib = 0x00; break;
    case 2: wsd->attrib = 0x06; break;
    case 3: wsd->attrib = 0x26; break;
    case 4: wsd->attrib = 0x28; break;
    case 5: wsd->attrib = 0x82; break;
    case 6: wsd->attrib &= 0x7F; break;  // on the 06h just set, so 06h again
    case 7: wsd->attrib = 0x01; break;
    case 8: wsd->attrib = 0x70; break;
    default: dos_printf(pc::Stream::out, "\n\n#### Bad Video Attribute\n\n"); break;
  }
}

void mod_attrib(std::int16_t s) {
  const int a = wsd->attrib;
  int result = a;
  switch (s) {
    case 1: result = a & 0x88; break;
    case 2: result = 0x06; break;
    case 3: result = a & 0x17; break;
    case 4: result = a | 0x08; break;
    case 5: result = a | 0x82; break;
    case 6: result = a & 0x7F; break;
    case 7: result = (a & 0x88) | 0x01; break;
    case 8: result = (a & 0x88) | 0x70; break;
    default: break;
  }
  wsd->attrib = static_cast<std::int16_t>(result);
}

int set_attrib(int a) {
  wsd->attrib = static_cast<std::int16_t>(a);
  return a;
}

void fill_attr(std::int16_t r, std::int16_t c1, std::int16_t c2, std::int16_t s) {
  // Positions as the 16-bit machine works them out.
  const auto row = static_cast<std::int16_t>(wsd->top + r - 2);
  const auto first = static_cast<std::int16_t>(wsd->left + c1 - 2);
  const auto last = static_cast<std::int16_t>(first + c2 - c1);
  const std::int16_t kept = wsd->attrib;
  set_vstate(s);
  const int painted = wsd->attrib;
  // Cells off the screen are skipped: nothing is there to paint, and the cursor stays on it.
  if (row >= 0 && row < pc::screen_rows) {
    for (int col = first < 0 ? 0 : first; col <= last && col < pc::screen_cols; ++col) {
      const std::uint16_t cell = get_cell(row, col);
      bios_write_cell(static_cast<std::uint8_t>(cell & 0xFF), static_cast<std::uint8_t>(painted), 1);
      if (screen_watch != nullptr) screen_watch->cell_painted(row, col, static_cast<std::uint8_t>(painted));
    }
  }
  wsd->attrib = kept;
}

void fill_attr_rect(std::int16_t r, std::int16_t c, std::int16_t nr, std::int16_t nc, std::int16_t code) {
  const std::int16_t s = code_to_vstate(code);
  const auto last_row = static_cast<std::int16_t>(r + nr - 1);
  const auto last_col = static_cast<std::int16_t>(c + nc - 1);
  for (int row = r; row <= last_row; ++row) fill_attr(static_cast<std::int16_t>(row), c, last_col, s);
}

std::int16_t code_to_vstate(std::int16_t n) {
  switch (n % 4) {
    case 1: return 4;
    case 2: return 5;
    case 3: return 8;
    default: return 2;  // 0 and every negative remainder
  }
}

void wndo_attr(std::int16_t s) {
  for (std::int16_t r = 1; r <= wsd->max_row; ++r) fill_attr(r, 1, wsd->max_col, s);
  set_vstate(s);
  goto_rc(1, 1);
}

void csr_ctl(std::uint16_t v) {
  if (v == csr_hide) {
    wsd->csr_off = 1;
    apply_shape(0);
  } else if (v == csr_show) {
    if (wsd->csr_off == 0) return;
    wsd->csr_off = 0;
    apply_shape(static_cast<std::uint16_t>(wsd->csr_shape));
  } else {
    wsd->csr_shape = static_cast<std::int16_t>(v);
    wsd->csr_off = 0;
    apply_shape(v);
  }
}

void csr_style(std::int16_t k) {
  const bool mono = vid_mode() >= 7;
  if (k == 0) {
    const BiosCursor now = bios_read_cursor();
    saved_csr[0] = now.start_line;
    saved_csr[1] = now.end_line;
    bios_set_cursor_shape(hidden_start, now.end_line);
  } else if (k == 1) {
    bios_set_cursor_shape(static_cast<std::uint8_t>(saved_csr[0]), static_cast<std::uint8_t>(saved_csr[1]));
  } else if (k >= 2 && k <= 8) {
    const Lines lines = (mono ? mono_styles : colour_styles)[k - 2];
    bios_set_cursor_shape(lines.start, lines.end);
  }
  // Other selectors have no shape: the cursor is left as it is.
}
