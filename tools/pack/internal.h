// What the files of kestravo-pack's checker share among themselves.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/video.h"
#include "screen/watch.h"
#include "screen/window.h"
#include "tools/pack/check.h"

namespace pack {

// A source line as the program reads it: code page 437 bytes without the line feed, and
// whether the line feed was there.
struct SourceLine {
  std::string bytes;
  bool line_feed = true;
};

// One entry: the indexes of its first line and of its "@@" line (or of the last line of the
// source, for an entry that has none).
struct EntrySpan {
  std::size_t first = 0, last = 0;
};

// check_entries.cpp. The entries as the loader collects them, told a line at a time: from the
// start (the header lines are the first entry's first lines) up to each line that is exactly
// "@@" and its line feed; what would end the program or never show is said as it is found.
class EntryTracker {
 public:
  // Line index i of the source.
  void line(std::size_t i, const SourceLine& line, std::vector<Finding>& findings);
  // After the last line: the last entry, unless no '@' follows the last "@@" line.
  void finish(std::vector<Finding>& findings);
  std::vector<EntrySpan> entries;

 private:
  std::size_t first_ = 0, count_ = 0;
  bool another_ = false;  // an '@' after the last "@@" line: the loader takes it for another entry
  SourceLine last_;
};

// check_markup.cpp. The '^' codes and '~' commands of one text line (index i, so line i + 1),
// with the Window-IDs that earlier ~WND and ~PUP of the same entry opened (updated here).
void check_markup(const SourceLine& line, std::size_t i, const CheckOptions& options, std::vector<bool>& opened,
                  std::vector<Finding>& findings);

// check_layout.cpp. Each entry presented by the program on the headless front end: where a
// line wraps in its window and where the entry's text goes back to the window's first row.
void check_layout(const std::vector<SourceLine>& lines, const std::vector<EntrySpan>& entries,
                  const CheckOptions& options, std::vector<Finding>& findings);

// check_screen.cpp. The screen manager's watcher while one entry is presented: what the text
// of the line being presented does to the screen, said as warnings at the source character
// that did it (one of each kind a line).
class ScreenCheck : public ScreenWatch {
 public:
  explicit ScreenCheck(std::vector<Finding>& findings) : findings_(findings) {}
  // The entry's pop-up is open, the title window shown: what the title looks like now.
  void begin_entry();
  // Line index is being presented: a text line (its columns are told by the interpreter), or
  // a directive, or (closing) the closing prompt after the entry's last line.
  void begin_line(std::size_t index, bool text, bool closing);
  void end_line();
  // A title too long for its window was said at line (from 1): that title, not the line's
  // text, is what wraps there.
  bool title_too_long_at(int line) const { return said_.contains({line, Kind::title}); }
  // The front end shows the screen (a key or a time is waited for): what is on it is seen.
  void shown(const pc::VideoState& video);

  void interpreting(const char* text, const char* pos) override;
  void text_char(std::uint8_t ch) override;
  void cell_painted(int row, int col, std::uint8_t attr) override;
  void window_opened(std::int16_t n) override;
  void window_closing(std::int16_t n) override;

 private:
  enum class Kind { outside, unseen, tab, cursor, indent, order, contrast, painted, title, closed };
  struct Pending {  // a character of text written and not yet shown
    int line = 0, column = 0;
    std::uint8_t ch = 0;
  };
  void say(Kind kind, std::string message);
  void say_at(int line, int column, Kind kind, std::string message);
  void look_back();
  void over_other_windows(int row, int col);
  static bool is_border_glyph(std::uint8_t ch, std::int16_t style);
  void lost(const Pending& text);
  void judge_contrast(std::uint8_t attr, const std::string& what);
  void judge_title(const char* title);
  void judge_closed(const char* args);

  std::vector<Finding>& findings_;
  std::set<std::pair<int, Kind>> said_;
  int line_ = 0, column_ = 1, step_column_ = 1;
  bool text_line_ = false, closing_ = false;
  std::string command_;  // the '~' command being carried out, as "~FAT"
  std::int16_t indent_ = 0;
  int opened_at_[wndo_slots] = {};  // the order windows were opened in, 0 for none
  int next_open_ = 1;
  int first_row_wraps_ = 0;  // the screen manager's count of them when the entry began
  std::array<Pending, pc::screen_rows * pc::screen_cols> pending_{};
  std::array<std::uint8_t, pc::screen_cols * 2 * 4> title_{};  // the title window's rows as drawn
};

}  // namespace pack
