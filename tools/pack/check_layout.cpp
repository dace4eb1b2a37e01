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
#include "screen/window.h"
#include "tools/pack/internal.h"

namespace pack {
namespace {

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

  // What the wrap counts say happened since the last look, said at line i.
  void look(std::size_t i, bool closing_prompt) {
    const WrapCounts now = wrap_counts;
    const int line = static_cast<int>(i) + 1;
    if (now.to_next_row > seen_.to_next_row && !closing_prompt)
      findings_.push_back({line, 1, Severity::warning,
                           "this line is wider than its window (" + std::to_string(now.max_col) +
                               " columns, the leading blank included): it wraps onto the next row"});
    if (now.to_first_row > seen_.to_first_row && !taller_said_) {
      taller_said_ = true;
      findings_.push_back({line, 1, Severity::warning,
                           std::string(closing_prompt ? "the closing prompt" : "from this line, the text") +
                               " goes back to the window's first row, over earlier text: the entry is taller than "
                               "its window (" +
                               std::to_string(now.max_row) + " rows)"});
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
  pc::Headless front;
  front.answer_every_wait("\r");  // a prompt, ~GUK, an error message: each goes on at once
  pc::Machine machine(front);
  con_init();
  sound_on = 0;  // tones change nothing on the screen
  image_dir = options.image_dir;
  wndo_init();
  EntryWatch watch(findings);
  try {
    const std::int16_t popup = present_begin();
    watch.start();
    for (std::size_t i = entry.first; i <= entry.last; ++i) {
      if (char* line = heap_line(lines[i])) present_line(line);
      watch.look(i, false);
    }
    present_end(popup);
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
