// The screen layer's fixture: a switched-on PC on the headless front end with the screen manager
// started as the program starts it: screen_reset, then wndo_init (window 0 over the whole
// screen, the interpreter ready). Screen positions in the helpers are 1-based (rows 1-25,
// columns 1-80), like window corners.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "frontend/headless/screen_text.h"
#include "platform/video.h"
#include "screen/attrib.h"
#include "screen/cterp.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"
#include "screen/window_info.h"
#include "tests/support/machine_test.h"

class ScreenTest : public kt::MachineTest<> {
 protected:
  void SetUp() override { start({}); }

  // Switches the PC on afresh (e.g. monochrome, or a small heap) and starts the screen manager.
  void start(pc::MachineConfig config) {
    power_on(config);
    wndo_init();
  }

  // Switches the PC on afresh with the screen manager reset (as the Machine does) but not started.
  void power_on(pc::MachineConfig config) { switch_on(config); }

  pc::VideoState& vs() { return machine->video(); }
  std::uint8_t ch(int row, int col) { return vs().ch(row - 1, col - 1); }
  std::uint8_t attr(int row, int col) { return vs().attr(row - 1, col - 1); }
  std::string row_text(int row) { return pc::screen_row_text(vs(), row - 1); }
  // The character bytes (code page 437, not UTF-8) of n cells from (row, col).
  std::string cells(int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(ch(row, c));
    return bytes;
  }
  // The whole screen's characters, row after row.
  std::string screen_chars() {
    std::string bytes;
    for (int r = 1; r <= pc::screen_rows; ++r) bytes += cells(r, 1, pc::screen_cols);
    return bytes;
  }
  // The hardware cursor as 1-based screen row and column.
  int cursor_row() { return vs().cursor_row + 1; }
  int cursor_col() { return vs().cursor_col + 1; }

  // The window's cursor at (row, col) and the hardware cursor at 1-based screen (screen_row, screen_col).
  ::testing::AssertionResult cursor_at(int row, int col, int screen_row, int screen_col) {
    if (get_row() == row && get_col() == col && cursor_row() == screen_row && cursor_col() == screen_col) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "window cursor (" << get_row() << ", " << get_col() << "), screen cursor ("
                                         << cursor_row() << ", " << cursor_col() << ")";
  }

  // Gives every cell of the screen its own character and attribute, so a cell put back in
  // the wrong place shows.
  void fill_pattern() {
    for (int i = 0; i < pc::screen_rows * pc::screen_cols; ++i) {
      vs().memory[static_cast<std::size_t>(i * 2)] = static_cast<std::uint8_t>('!' + i % 90);
      vs().memory[static_cast<std::size_t>(i * 2 + 1)] = static_cast<std::uint8_t>(1 + i % 251);
    }
  }
  std::array<std::uint8_t, pc::screen_bytes> snapshot() { return vs().memory; }

  // Interprets the text from a heap block exactly as long as it is, so that the sanitizer
  // sees any read past the text's terminating NUL.
  static void puts_exact(const std::string& text) {
    const std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    cterp_puts(block.get());
  }
};
