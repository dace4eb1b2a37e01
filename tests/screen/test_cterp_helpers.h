// Helpers for the interpreter tests: raw cells of a screen row, and texts in buffers of their
// exact size, so that the sanitizer sees any read past a text's terminating NUL.
#pragma once

#include <cstring>
#include <memory>
#include <string>

#include "screen_fixture.h"

class InterpTest : public ScreenTest {
 protected:
  // n character bytes of screen row `row` from column `col` (1-based), unconverted.
  std::string cells(int row, int col, int n) {
    std::string s;
    for (int c = col; c < col + n; ++c) s += static_cast<char>(ch(row, c));
    return s;
  }
  // The whole screen's characters, row after row.
  std::string screen_chars() {
    std::string s;
    for (int r = 1; r <= pc::screen_rows; ++r) s += cells(r, 1, pc::screen_cols);
    return s;
  }
  // Interprets the text from a heap block exactly as long as it is.
  static void puts_exact(const std::string& text) {
    const std::unique_ptr<char[]> block(new char[text.size() + 1]);
    std::memcpy(block.get(), text.c_str(), text.size() + 1);
    cterp_puts(block.get());
  }
};
