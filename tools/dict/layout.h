// The house layout of an entry, as the lines of a data-file source: the headword in bright,
// its pronunciation, its part of speech in reverse, then the senses and an example, each line
// with one blank in front, wrapped to the pop-up's inside.
#pragma once

#include <string>
#include <vector>

#include "tools/dict/entry.h"

namespace dict {

// The pop-up's inside is 78 columns; the program prints one blank before each line and the
// source gives one more, and a line must not reach the last column, or the cursor wraps to the
// next row by itself and the line feed leaves a blank row.
constexpr int text_columns = 75;
// Of the 19 rows inside, the closing prompt takes its own row and the line feed before it.
constexpr int entry_rows = 17;
// A source line holds at most 78 characters before its line feed, markup included.
constexpr int source_line_max = 78;
// The title window shows "  Data File: " and the title before the maker's name at column 59.
constexpr int title_max = 44;

// An entry laid out for the day's window: its lines, and whether everything found room.
struct Layout {
  std::vector<std::string> lines;  // without line feeds; empty strings are blank lines
  bool complete = true;            // every sense and the example found room
  bool first_sense_cut = false;    // even the first sense did not, and ends in "..."
};

// The entry's text lines. Its fields must already be in code page 437 characters. The headword
// line and the first sense (cut off with "..." when it is too long) are always there.
Layout layout_entry(const Entry& entry);

// The text with the interpreter's markup characters doubled ('^' and '~' show as themselves
// only so).
std::string escape_markup(const std::string& text);

// Text cut at a word to at most columns characters (code points).
std::string cut_to(const std::string& text, int columns);

}  // namespace dict
