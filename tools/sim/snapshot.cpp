// Snapshots of the emulated screen: a header line, then text, cells or ANSI colour.
#include "tools/sim/snapshot.h"

#include <cstdint>
#include <cstdio>
#include <optional>

#include "frontend/headless/headless.h"
#include "frontend/headless/screen_text.h"
#include "frontend/terminal/colours.h"
#include "platform/cp437.h"
#include "platform/speaker.h"

namespace sim {

// Each cell looks as the terminal front end sees it (its colour mapping); the SGR sequence
// comes only where the look changes within a row.
std::string screen_ansi(const pc::VideoState& video) {
  std::string out;
  for (int row = 0; row < pc::screen_rows; ++row) {
    std::optional<pc::CellLook> last;
    for (int col = 0; col < pc::screen_cols; ++col) {
      const pc::CellLook look = pc::cell_look(video.attr(row, col), video.mode);
      if (look != last) out += pc::ansi_sgr(look);
      last = look;
      out += pc::cp437_utf8(video.ch(row, col));
    }
    out += "\x1b[0m\n";
  }
  return out;
}

std::string snapshot(int number, const std::string& reason, const pc::VideoState& video, Format format,
                     const std::string& note) {
  std::string out = "=== " + std::to_string(number) + " " + reason + " cursor=" + std::to_string(video.cursor_row + 1) +
      "," + std::to_string(video.cursor_col + 1) + (video.cursor_hidden() ? " hidden" : " shown") +
      (note.empty() ? "" : " " + note) + "\n";
  switch (format) {
    case Format::text:
    case Format::html: out += pc::screen_text(video); break;
    case Format::cells: out += pc::screen_cells(video); break;
    case Format::ansi: out += screen_ansi(video); break;
  }
  return out;
}

std::string tone_line(long long at_ms, unsigned divisor) {
  char line[64];
  if (divisor == 0) {
    std::snprintf(line, sizeof line, "%lld off\n", at_ms);
  } else {
    std::snprintf(line, sizeof line, "%lld %.1f\n", at_ms, pc::divisor_hz(static_cast<std::uint16_t>(divisor)));
  }
  return line;
}

}  // namespace sim
