// The text-window library, drawn cell by cell through the video BIOS. The BIOS addresses a
// cell by the hardware cursor, so every operation notes the cursor first and settles it
// afterwards: back where it was, or at the window's cursor when the window is synchronised.
#include "platform/textwin.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/format.h"
#include "platform/keyboard.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

// Double-line frame characters of the PC character set.
constexpr std::uint8_t frame_top_left = 0xC9;
constexpr std::uint8_t frame_top_right = 0xBB;
constexpr std::uint8_t frame_bottom_left = 0xC8;
constexpr std::uint8_t frame_bottom_right = 0xBC;
constexpr std::uint8_t frame_horizontal = 0xCD;
constexpr std::uint8_t frame_vertical = 0xBA;

// Keys wn_gets knows.
constexpr int key_ctrl_c = 3;
constexpr int key_backspace = 8;
constexpr int key_enter = 13;
constexpr int key_ctrl_u = 21;
constexpr int key_ctrl_x = 24;
constexpr int key_escape = 27;
constexpr int scan_del = 83;

void write_cells_at(int row, int col, std::uint8_t ch, std::uint8_t attr, int count = 1) {
  bios_set_cursor_pos(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
  bios_write_cell(ch, attr, static_cast<std::uint16_t>(count));
}

std::uint16_t read_cell_at(int row, int col) {
  bios_set_cursor_pos(static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col));
  return bios_read_cell();
}

int frame_rows(const wn_window& w) { return w.height + 2; }
int frame_cols(const wn_window& w) { return w.width + 2; }

// The hardware cursor after an operation: at the window's cursor when synchronised,
// otherwise back where the operation found it.
void settle_cursor(const wn_window& w, const BiosCursor& found) {
  if (w.synced) {
    bios_set_cursor_pos(static_cast<std::uint8_t>(w.top + 1 + w.row), static_cast<std::uint8_t>(w.left + 1 + w.col));
  } else {
    bios_set_cursor_pos(found.row, found.col);
  }
}

void scroll_interior(const wn_window& w) {
  for (int r = 1; r < w.height; ++r) {
    for (int c = 0; c < w.width; ++c) {
      const std::uint16_t cell = read_cell_at(w.top + 1 + r, w.left + 1 + c);
      write_cells_at(w.top + r, w.left + 1 + c, static_cast<std::uint8_t>(cell & 0xFF),
                     static_cast<std::uint8_t>(cell >> 8));
    }
  }
  write_cells_at(w.top + w.height, w.left + 1, ' ', w.text_attr, w.width);
}

// Column 0 of the next row, scrolling past the last one. True when the interior scrolled.
bool new_line(wn_window& w) {
  w.wrap_pending = false;
  w.col = 0;
  if (w.row + 1 < w.height) {
    ++w.row;
    return false;
  }
  scroll_interior(w);
  return true;
}

// Writes one byte of output at the window's cursor. True when the interior scrolled.
bool put_byte(wn_window& w, std::uint8_t ch) {
  if (ch == '\n') return new_line(w);
  if (ch == '\r') {
    w.col = 0;
    w.wrap_pending = false;
    return false;
  }
  bool scrolled = false;
  if (w.wrap_pending) scrolled = new_line(w);
  write_cells_at(w.top + 1 + w.row, w.left + 1 + w.col, ch, w.text_attr);
  if (w.col + 1 < w.width) {
    ++w.col;
  } else {
    w.wrap_pending = true;
  }
  return scrolled;
}

void draw_frame(const wn_window& w) {
  const int bottom = w.top + w.height + 1;
  const int right = w.left + w.width + 1;
  write_cells_at(w.top, w.left, frame_top_left, w.frame_attr);
  write_cells_at(w.top, w.left + 1, frame_horizontal, w.frame_attr, w.width);
  write_cells_at(w.top, right, frame_top_right, w.frame_attr);
  for (int r = w.top + 1; r < bottom; ++r) {
    write_cells_at(r, w.left, frame_vertical, w.frame_attr);
    write_cells_at(r, w.left + 1, ' ', w.text_attr, w.width);
    write_cells_at(r, right, frame_vertical, w.frame_attr);
  }
  write_cells_at(bottom, w.left, frame_bottom_left, w.frame_attr);
  write_cells_at(bottom, w.left + 1, frame_horizontal, w.frame_attr, w.width);
  write_cells_at(bottom, right, frame_bottom_right, w.frame_attr);
}

// The cells of the frame's rectangle, row by row: saved at opening, put back at closing.
void save_beneath(const wn_window& w) {
  std::uint8_t* out = w.beneath;
  for (int r = 0; r < frame_rows(w); ++r) {
    for (int c = 0; c < frame_cols(w); ++c) {
      const std::uint16_t cell = read_cell_at(w.top + r, w.left + c);
      *out++ = static_cast<std::uint8_t>(cell & 0xFF);
      *out++ = static_cast<std::uint8_t>(cell >> 8);
    }
  }
}

void restore_beneath(const wn_window& w) {
  const std::uint8_t* in = w.beneath;
  for (int r = 0; r < frame_rows(w); ++r) {
    for (int c = 0; c < frame_cols(w); ++c) {
      write_cells_at(w.top + r, w.left + c, in[0], in[1]);
      in += 2;
    }
  }
}

// Where each typed character stands in the interior, so that erasing rubs it out even after
// the input wrapped or scrolled the interior.
struct EchoPos {
  int row = 0, col = 0;
};

void erase_last(wn_window& w, std::vector<EchoPos>& echoed, std::size_t& length) {
  if (length == 0) return;
  --length;
  const EchoPos at = echoed.back();
  echoed.pop_back();
  w.wrap_pending = false;
  if (at.row < 0) {  // it scrolled out of the interior: nothing left to rub out
    w.row = 0;
    w.col = 0;
    return;
  }
  write_cells_at(w.top + 1 + at.row, w.left + 1 + at.col, ' ', w.text_attr);
  w.row = at.row;
  w.col = at.col;
}

void echo(wn_window& w, std::vector<EchoPos>& echoed, std::uint8_t ch) {
  if (put_byte(w, ch)) {
    for (EchoPos& p : echoed) --p.row;
  }
  // The byte stands at the cursor when it filled the last column, else just left of it.
  echoed.push_back(w.wrap_pending ? EchoPos{w.row, w.col} : EchoPos{w.row, w.col - 1});
}

bool printable(int key) { return (key >= 32 && key <= 126) || (key >= 128 && key <= 255); }

}  // namespace

wn_window* wn_open(int page, int row, int col, int width, int height, std::uint8_t text_attr, std::uint8_t frame_attr) {
  if (page != 0 || width < 1 || height < 1 || row < 0 || col < 0) return nullptr;
  if (row + height + 1 >= pc::screen_rows || col + width + 1 >= pc::screen_cols) return nullptr;
  const std::size_t cells = static_cast<std::size_t>((width + 2) * (height + 2));
  void* block = dos_alloc(sizeof(wn_window) + cells * 2);
  if (block == nullptr) return nullptr;

  auto* w = new (block) wn_window{};
  w->top = row;
  w->left = col;
  w->width = width;
  w->height = height;
  w->text_attr = text_attr;
  w->frame_attr = frame_attr;
  w->beneath = reinterpret_cast<std::uint8_t*>(w + 1);

  const BiosCursor found = bios_read_cursor();
  w->saved_row = found.row;
  w->saved_col = found.col;
  save_beneath(*w);
  draw_frame(*w);
  settle_cursor(*w, found);
  return w;
}

int wn_printf(wn_window* window, const char* format, ...) {
  if (window == nullptr) return 0;
  va_list args;
  va_start(args, format);
  const std::string text = pc::vformat(format, args);
  va_end(args);

  const BiosCursor found = bios_read_cursor();
  for (const char ch : text) put_byte(*window, static_cast<std::uint8_t>(ch));
  settle_cursor(*window, found);
  return static_cast<int>(text.size());
}

int wn_locate(wn_window* window, int row, int col) {
  if (window == nullptr || row < 0 || row >= window->height || col < 0 || col >= window->width) return 0;
  window->row = row;
  window->col = col;
  window->wrap_pending = false;
  if (window->synced) settle_cursor(*window, bios_read_cursor());
  return 1;
}

int wn_title(wn_window* window, const char* text) {
  if (window == nullptr) return 0;
  const BiosCursor found = bios_read_cursor();
  const int length =
      static_cast<int>(std::min<std::size_t>(std::strlen(text), static_cast<std::size_t>(window->width)));
  const int start = window->left + 1 + (window->width - length) / 2;
  for (int i = 0; i < length; ++i) {
    write_cells_at(window->top, start + i, static_cast<std::uint8_t>(text[i]), window->frame_attr);
  }
  settle_cursor(*window, found);
  return 1;
}

int wn_sync(wn_window* window, int flag) {
  if (window == nullptr) return 0;
  window->synced = flag != 0;
  return 1;
}

int wn_fixcsr(wn_window* window) {
  if (window == nullptr) return 0;
  const bool synced = window->synced;
  window->synced = true;
  settle_cursor(*window, bios_read_cursor());
  window->synced = synced;
  return 1;
}

int wn_gets(wn_window* window, char* buffer, int mode, int /*unused*/, std::size_t capacity) {
  if (buffer == nullptr || capacity == 0) return 0;
  buffer[0] = '\0';
  if (window == nullptr || mode != 1) return 0;

  std::vector<EchoPos> echoed;
  std::size_t length = 0;
  for (;;) {
    const int key = key_read();
    const BiosCursor found = bios_read_cursor();
    if (key == 0) {  // an extended key: its scan code follows
      if (key_read() == scan_del) erase_last(*window, echoed, length);
    } else if (key == key_enter || key == key_escape) {
      new_line(*window);
      settle_cursor(*window, found);
      break;
    } else if (key == key_backspace) {
      erase_last(*window, echoed, length);
    } else if (key == key_ctrl_c || key == key_ctrl_u || key == key_ctrl_x) {
      while (length > 0) erase_last(*window, echoed, length);
    } else if (printable(key) && length + 1 < capacity) {
      buffer[length++] = static_cast<char>(key);
      echo(*window, echoed, static_cast<std::uint8_t>(key));
    }
    settle_cursor(*window, found);
  }
  buffer[length] = '\0';
  return 1;
}

int wn_close(wn_window* window) {
  if (window == nullptr) return 0;
  restore_beneath(*window);
  bios_set_cursor_pos(window->saved_row, window->saved_col);
  window->~wn_window();
  dos_free(window);
  return 1;
}
