// What the files of kestravo-pack's checker share among themselves.
#pragma once

#include <string>
#include <vector>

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

// check_markup.cpp. The '^' codes and '~' commands of one text line (index i, so line i + 1),
// with the Window-IDs that earlier ~WND and ~PUP of the same entry opened (updated here).
void check_markup(const SourceLine& line, std::size_t i, const CheckOptions& options, std::vector<bool>& opened,
                  std::vector<Finding>& findings);

// check_layout.cpp. Each entry presented by the program on the headless front end: where a
// line wraps in its window and where the entry's text goes back to the window's first row.
void check_layout(const std::vector<SourceLine>& lines, const std::vector<EntrySpan>& entries,
                  const CheckOptions& options, std::vector<Finding>& findings);

}  // namespace pack
