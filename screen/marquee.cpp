// The marquee: a text runs across one screen row from the right edge to the left and off again.
#include "screen/marquee.h"

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/video.h"

namespace {

constexpr int last_col = pc::screen_cols;

}  // namespace

void marquee_frame(int col, int row, const char* text) {
  int c = col;
  const char* p = text;
  for (; *p != '\0' && c <= last_col; ++p, ++c) {
    if (c < 1) continue;  // left of the screen: not drawn
    con_goto(c, row);
    con_putc(static_cast<std::uint8_t>(*p));
  }
  // The rest of the row after the text is blanked; a text reaching column 80 blanks nothing.
  if (*p == '\0' && c <= last_col) {
    con_goto(c < 1 ? 1 : c, row);
    con_clear_eol();
  }
}

void marquee(std::int16_t row, const char* text, std::uint16_t step_ms) {
  // Only screen rows have a copy to put back.
  if (row < 1 || row > pc::screen_rows) return;
  if (text == nullptr) text = "";
  std::uint8_t saved[last_col * 2] = {};
  con_save_rect(1, row, last_col, row, saved);
  const int cursor_col = con_col();
  const int cursor_row = con_row();

  // Entering: the key test after each pause.
  for (int c = last_col; c >= 2; --c) {
    marquee_frame(c, row, text);
    wait_ms(step_ms);
    if (key_ready()) break;
  }
  // Leaving: from column 1, one character further in each frame; the key test before each.
  for (const char* p = text; *p != '\0' && !key_ready(); ++p) {
    marquee_frame(1, row, p);
    wait_ms(step_ms);
  }
  // One byte of the key that ended it is taken (an extended key leaves its scan code waiting).
  if (key_ready()) key_read();

  con_restore_rect(1, row, last_col, row, saved);
  con_goto(cursor_col, cursor_row);
}
