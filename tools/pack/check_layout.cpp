// kestravo-pack check: each entry presented by the program itself on the headless front end,
// watching the screen manager's wrap counts line by line, so that what the checker says of the
// layout is what the program does.
#include <cstring>
#include <string>

#include "app/present.h"
#include "app/run_state.h"
#include "frontend/headless/headless.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "screen/image.h"
#include "screen/output.h"
#include "screen/watch.h"
#include "screen/window.h"
#include "tools/pack/internal.h"

namespace pack {
namespace {

// Every time the screen is shown (a key or a time is waited for), the watcher sees it.
class ShownToWatch : public pc::Headless {
 public:
  explicit ShownToWatch(ScreenCheck& watch) : watch_(watch) {}
  void show(const pc::VideoState& video) override {
    pc::Headless::show(video);
    watch_.shown(video);
  }

 private:
  ScreenCheck& watch_;
};

// The watcher is the screen manager's for the time of one presentation, whatever ends it.
class Watching {
 public:
  explicit Watching(ScreenWatch& watch) { screen_watch = &watch; }
  ~Watching() { screen_watch = nullptr; }
  Watching(const Watching&) = delete;
  Watching& operator=(const Watching&) = delete;
};

// The line as the loader hands it to the presentation: a heap string with its line feed.
char* heap_line(const SourceLine& line) {
  const std::string text = line.bytes + (line.line_feed ? "\n" : "");
  auto* copy = static_cast<char*>(dos_alloc(text.size() + 1));
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

class EntryWatch {
 public:
  explicit EntryWatch(std::vector<Finding>& findings) : findings_(findings) {}

  void start() { seen_ = wrap_counts; }

  // What the wrap counts say happened since the last look, said at line i (a wrap is not said
  // where a title too long for its window was: the title is what wrapped).
  void look(std::size_t i, bool closing_prompt, bool title_said = false) {
    const WrapCounts now = wrap_counts;
    const int line = static_cast<int>(i) + 1;
    if (now.to_next_row > seen_.to_next_row && !closing_prompt && !title_said)
      findings_.push_back({line, 1, Severity::warning,
                           "this line is wider than its window (" + std::to_string(now.max_col) +
                               (now.max_col == 1 ? " column" : " columns") +
                               ", the leading blank included): it wraps onto the next row"});
    if (now.to_first_row > seen_.to_first_row && !taller_said_) {
      taller_said_ = true;
      findings_.push_back({line, 1, Severity::warning,
                           std::string(closing_prompt ? "the closing prompt" : "from this line, the text") +
                               " goes back to the window's first row, over earlier text: the entry is taller than "
                               "its window (" +
                               std::to_string(now.max_row) + (now.max_row == 1 ? " row)" : " rows)")});
    }
    seen_ = now;
  }

 private:
  std::vector<Finding>& findings_;
  WrapCounts seen_{};
  bool taller_said_ = false;
};

void present(const std::vector<SourceLine>& lines, const EntrySpan& entry, const CheckOptions& options,
             std::vector<Finding>& findings) {
  ScreenCheck screen(findings);
  ShownToWatch front(screen);
  front.answer_every_wait("\r");  // a prompt, ~GUK, an error message: each goes on at once
  pc::Machine machine(front);
  con_init();
  sound_on = 0;  // tones change nothing on the screen
  image_dir = options.image_dir;
  wndo_init();
  EntryWatch watch(findings);
  try {
    const std::int16_t popup = present_begin();
    const Watching watching(screen);
    screen.begin_entry();
    watch.start();
    for (std::size_t i = entry.first; i <= entry.last; ++i) {
      screen.begin_line(i, lines[i].bytes.empty() || lines[i].bytes[0] != '@', false);
      if (char* line = heap_line(lines[i])) present_line(line);
      screen.end_line();
      watch.look(i, false, screen.title_too_long_at(static_cast<int>(i) + 1));
    }
    screen.begin_line(entry.last, false, true);
    present_end(popup);
    screen.end_line();
    watch.look(entry.last, true);
  } catch (const pc::ProgramExit&) {
    // The presentation could not go on (no pop-up): nothing more to watch.
  }
}

}  // namespace

void check_layout(const std::vector<SourceLine>& lines, const std::vector<EntrySpan>& entries,
                  const CheckOptions& options, std::vector<Finding>& findings) {
  for (const EntrySpan& entry : entries) present(lines, entry, options, findings);
}

}  // namespace pack
