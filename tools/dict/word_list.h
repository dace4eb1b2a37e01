// Word lists: the headwords a user asks kestravo-dict for, one a line.
#pragma once

#include <string>
#include <vector>

namespace dict {

// The words of a word list: one headword a line, UTF-8; blank lines and lines that begin with
// '#' are skipped. False with "PATH:LINE: reason" for a list in another encoding.
bool read_word_list(const std::string& path, std::vector<std::string>& words, std::string& error);

}  // namespace dict
