// kestravo-pack schedule: which entry the program shows on which day.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace pack {

// What kestravo-pack schedule lists: from which day, how many, from which configuration.
struct ScheduleOptions {
  std::string from;    // "YYYY-MM-DD", the first day; empty: today
  int days = 0;        // how many days; 0: until the data file is used up (ten years at most)
  std::string config;  // a user's KESTRAVO.CFG to start from; empty: a first run
  bool raw = false;    // a source (a name not ending in .DAY) is code page 437 bytes, not UTF-8
};

// Runs the program once a day, headless, on a copy of the data file (a source, named other
// than *.DAY, encoded first and refused with check's errors) and of the configuration, and prints per day "YYYY-MM-DD
// Ddd  N  HEADWORD": the number of the entry shown and its headword (its first bright word, else its first text line),
// then where the data file is used up. Nothing of the user's is written. Returns the exit status: 0, or 1 (said on err)
// when a file cannot be read or a run ends with an error.
int schedule_command(const std::string& data_path, const ScheduleOptions& options, std::ostream& out,
                     std::ostream& err);

// The headword of an entry's decoded lines: the text after the first "^B" of a text line up to
// the next '^', else the first text line with its markup left out; blanks trimmed.
std::string entry_headword(const std::vector<std::string>& lines);

// "YYYY-MM-DD" as year, month and day; false unless it is that layout and a day of the
// calendar of the emulated PC.
bool parse_date(const std::string& text, int& year, int& month, int& day);

}  // namespace pack
