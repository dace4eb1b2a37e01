// What the checks of the bundled data read: every entry of every data/*.txt, and the lines of
// an exceptions file beside them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/data/entries.h"

namespace facts {

// Every entry of every *.txt in the directory, in file name order; an entry that cannot be
// read is a problem ("FILE:LINE: reason").
std::vector<Entry> bundled_entries(const std::string& directory, std::vector<std::string>& problems);

// An exceptions file's lines "key | key | reason", '#' starting a comment line: the two keys
// and the reason. A line of another shape, or a file that cannot be read, is a problem.
std::map<std::pair<std::string, std::string>, std::string> exception_lines(const std::string& path,
                                                                           std::vector<std::string>& problems);

}  // namespace facts
