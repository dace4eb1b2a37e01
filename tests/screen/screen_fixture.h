// A switched-on PC on the headless front end with the screen manager started as the program
// starts it: screen_reset, then wndo_init (window 0 over the whole screen, the interpreter ready).
// Screen positions in the helpers are 1-based (rows 1-25, columns 1-80), like window corners.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "frontend/headless/headless.h"
#include "frontend/headless/screen_text.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "screen/attrib.h"
#include "screen/output.h"
#include "screen/popup.h"
#include "screen/window.h"
#include "screen/window_info.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { start({}); }
  void TearDown() override { machine.reset(); }

  // Switches the PC on afresh (e.g. monochrome, or a small heap) and starts the screen manager.
  void start(pc::MachineConfig config) {
    power_on(config);
    wndo_init();
  }

  // Switches the PC on afresh with the screen manager reset but not started.
  void power_on(pc::MachineConfig config) {
    machine.reset();
    front = std::make_unique<pc::Headless>();
    machine.emplace(*front, config);
    screen_reset();
  }

  pc::VideoState& vs() { return machine->video(); }
  std::uint8_t ch(int row, int col) { return vs().ch(row - 1, col - 1); }
  std::uint8_t attr(int row, int col) { return vs().attr(row - 1, col - 1); }
  std::string row_text(int row) { return pc::screen_row_text(vs(), row - 1); }
  // The character bytes (code page 437, not UTF-8) of n cells from (row, col).
  std::string chars(int row, int col, int n) {
    std::string bytes;
    for (int c = col; c < col + n; ++c) bytes += static_cast<char>(ch(row, c));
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

  std::unique_ptr<pc::Headless> front;
  std::optional<pc::Machine> machine;
};
