// The emulated screen as text and as cells.
#include <cstdio>

#include "frontend/headless/screen_text.h"
#include "platform/cp437.h"

namespace pc {

// Turns the emulated screen into UTF-8 text, cell by cell from code page 437: screen_text joins
// the rows, and screen_cells appends a grid of attributes to that text.
std::string screen_row_text(const VideoState& video, int row) {
  std::string line;
  for (int col = 0; col < screen_cols; ++col) line += cp437_utf8(video.ch(row, col));
  return line;
}

std::string screen_text(const VideoState& video) {
  std::string text;
  for (int row = 0; row < screen_rows; ++row) text += screen_row_text(video, row) + "\n";
  return text;
}

std::string screen_cells(const VideoState& video) {
  std::string cells = screen_text(video);
  for (int row = 0; row < screen_rows; ++row) {
    for (int col = 0; col < screen_cols; ++col) {
      char hex[3];
      // Two hex digits and the closing NUL fill hex exactly: attribute 7 becomes "07".
      std::snprintf(hex, sizeof hex, "%02X", video.attr(row, col));
      cells += hex;
    }
    cells += "\n";
  }
  return cells;
}

}  // namespace pc
