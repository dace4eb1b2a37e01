// asciicast v2 recordings of the frames of a run.
#include "frontend/picture/cast.h"

#include <cstdio>
#include <cstring>
#include <optional>

#include "frontend/terminal/colours.h"
#include "platform/cp437.h"

namespace pc {
namespace {

// Turns recorded frames into terminal output, sending only the rows that differ from the frame
// before. asciicast writes the header and passes each frame with its predecessor to frame_text,
// which asks same_row what to redraw and row_text for the escape sequences; json_string then
// quotes the result for its event line. Frames must come in the order they were shown, since each
// event builds on the screen the earlier ones left.
bool same_row(const VideoState& a, const VideoState& b, int row) {
  const std::size_t from = static_cast<std::size_t>(row * screen_cols * 2);
  return std::memcmp(a.memory.data() + from, b.memory.data() + from, screen_cols * 2) == 0 && a.mode == b.mode;
}

std::string row_text(const VideoState& video, int row) {
  std::string out = "\x1b[" + std::to_string(row + 1) + ";1H";
  std::optional<CellLook> last;
  for (int col = 0; col < screen_cols; ++col) {
    const CellLook look = cell_look(video.attr(row, col), video.mode);
    // last starts empty, so the first cell writes its colours whatever an earlier row left; after
    // that only a change of look adds a sequence.
    if (look != last) out += ansi_sgr(look);
    last = look;
    const std::uint8_t ch = video.ch(row, col);
    out += ch == 0 ? std::string(" ") : std::string(cp437_utf8(ch));
  }
  return out;
}

std::string frame_text(const VideoState& video, const VideoState* before) {
  // The cursor stays hidden while rows are drawn. Without a frame before, the colours are reset
  // first, so that the clearing does not use a leftover background.
  std::string out = before == nullptr ? "\x1b[?25l\x1b[0m\x1b[2J" : "\x1b[?25l";
  for (int row = 0; row < screen_rows; ++row)
    if (before == nullptr || !same_row(video, *before, row)) out += row_text(video, row);
  out += "\x1b[0m\x1b[" + std::to_string(video.cursor_row + 1) + ";" + std::to_string(video.cursor_col + 1) + "H";
  if (!video.cursor_hidden()) out += "\x1b[?25h";
  return out;
}

}  // namespace

std::string json_string(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", byte);
      out += escape;
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string asciicast(const std::vector<Frame>& frames, const std::string& title) {
  std::string out = "{\"version\": 2, \"width\": " + std::to_string(screen_cols) +
      ", \"height\": " + std::to_string(screen_rows) + ", \"title\": " + json_string(title) +
      ", \"env\": {\"TERM\": \"xterm-256color\"}}\n";
  const VideoState* before = nullptr;
  for (const Frame& frame : frames) {
    char seconds[32];
    // 1234 ms is written as 1.234.
    std::snprintf(seconds, sizeof seconds, "%.3f", static_cast<double>(frame.at_ms) / 1000.0);
    out += std::string("[") + seconds + ", \"o\", " + json_string(frame_text(frame.video, before)) + "]\n";
    before = &frame.video;
  }
  return out;
}

}  // namespace pc
