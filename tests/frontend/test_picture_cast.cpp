// asciicast recordings of a whole run, parsed again and replayed through libvterm to the cells
// of the last frame; frames only where the screen changed, at their virtual times.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/kestravo.h"
#include "frontend/picture/cast.h"
#include "frontend/picture/frame.h"
#include "frontend/terminal/renderer.h"
#include "frontend/terminal/term_caps.h"
#include "tests/frontend/terminal_fixture.h"
#include "tests/frontend/vterm_screen.h"
#include "tests/support/scratch_dir.h"

namespace {

// A JSON string from its opening quote at text[at]: the text, at left after its closing quote.
std::string json_text(const std::string& text, std::size_t& at) {
  std::string out;
  EXPECT_EQ(text[at], '"');
  for (++at; at < text.size() && text[at] != '"'; ++at) {
    if (text[at] != '\\') {
      out += text[at];
      continue;
    }
    const char e = text[++at];
    if (e == 'u') {
      out += static_cast<char>(std::stoi(text.substr(at + 1, 4), nullptr, 16));  // only controls are escaped
      at += 4;
    } else {
      out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
    }
  }
  ++at;
  return out;
}

struct Event {
  double seconds = 0;
  std::string kind, data;
};

// "[SECONDS, "o", "TEXT"]" per line after the header.
std::vector<Event> events_of(const std::string& cast, std::string& header) {
  std::istringstream in(cast);
  std::getline(in, header);
  std::vector<Event> events;
  for (std::string line; std::getline(in, line);) {
    Event e;
    std::size_t at = line.find(',');
    e.seconds = std::stod(line.substr(1, at - 1));
    at = line.find('"', at);
    e.kind = json_text(line, at);
    at = line.find('"', at);
    e.data = json_text(line, at);
    EXPECT_EQ(line.substr(at), "]");
    events.push_back(e);
  }
  return events;
}

// The bundled data's first day (a teletype line, a wait, the closing prompt), keys run out.
std::vector<pc::Frame> first_day_frames() {
  pc::FrameRecorder front;
  front.set_clock(pc::civil_ms(2026, 3, 1, 9, 0, 0));
  kt::ScratchDir dir{"kestravo-cast"};
  std::filesystem::copy_file(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", dir.path() / "SAMPLE-A.DAY");
  try {
    run_kestravo(front, {dir.path_of("kestravo"), "/Q"});
  } catch (const pc::NoKeysLeft&) {
  }
  return front.frames();
}

TEST(CastTest, ReplaysThroughATerminalToTheLastFrame) {
  const std::vector<pc::Frame> frames = first_day_frames();
  ASSERT_GT(frames.size(), 40u);  // the teletype line, a character each 30 ms
  std::string header;
  const std::vector<Event> events = events_of(pc::asciicast(frames, "first \"day\""), header);
  EXPECT_EQ(header,
            "{\"version\": 2, \"width\": 80, \"height\": 25, \"title\": \"first \\\"day\\\"\", \"env\": "
            "{\"TERM\": \"xterm-256color\"}}");
  ASSERT_EQ(events.size(), frames.size());
  VtScreen vt(25, 80);
  for (std::size_t i = 0; i < events.size(); ++i) {
    EXPECT_EQ(events[i].kind, "o");
    EXPECT_NEAR(events[i].seconds, static_cast<double>(frames[i].at_ms) / 1000.0, 0.0005) << i;
    if (i > 0) {
      EXPECT_GT(events[i].seconds, events[i - 1].seconds) << i;
    }
    vt.feed(events[i].data);
  }
  pc::TermCaps caps;
  caps.colors = 256;
  EXPECT_TRUE(shows(vt, frames.back().video, caps, pc::RenderOptions{}));
  EXPECT_EQ(vt.cursor_row(), frames.back().video.cursor_row);
  EXPECT_EQ(vt.scrolled_lines, 0);  // the last cell of the last row never scrolls the terminal
  // The teletype's characters come 30 ms apart, as the program types them.
  EXPECT_EQ(frames[2].at_ms - frames[1].at_ms, 30);
}

TEST(CastTest, AFrameOnlyWhereTheScreenChanged) {
  pc::FrameRecorder front;
  pc::VideoState v;
  front.show(v);
  constexpr std::int64_t ns_per_ms = 1'000'000;  // the waits are virtual
  front.sleep_until_ns(front.monotonic_ns() + 100 * ns_per_ms);
  front.show(v);  // the same screen: no frame
  v.cursor_col = 5;
  front.sleep_until_ns(front.monotonic_ns() + 50 * ns_per_ms);
  front.show(v);  // the cursor moved: a frame
  v.memory[0] = 'x';
  front.show(v);
  ASSERT_EQ(front.frames().size(), 3u);
  EXPECT_EQ(front.frames()[1].at_ms, 150);
  EXPECT_EQ(front.frames()[2].video.memory[0], 'x');
  EXPECT_EQ(pc::json_string("a\"\\\x1b\x7f\u00e9"), "\"a\\\"\\\\\\u001b\\u007f\u00e9\"");
}

}  // namespace
