// kestravo-dict's work: the chosen entries of a dictionary as a data-file source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dict/translit.h"

namespace dict {

struct Request {
  std::string dictionary;          // as open_dictionary() takes it
  std::vector<std::string> words;  // these headwords, in this order; or, when empty,
  int pick = 0;                    // this many headwords chosen by the seed
  std::uint64_t seed = 1;
  std::string title;  // empty: the dictionary's own name
};

struct Outcome {
  std::string source;  // UTF-8, LF line ends, as kestravo-pack encodes it
  int entries = 0;
  std::vector<std::string> missing;  // "WORD: why", for each word that has no entry
  CharCount chars;                   // characters changed or dropped for code page 437
  bool short_of_pick = false;        // fewer usable headwords than --pick asked for
};

// False with a reason when the dictionary cannot be opened or read, or no entry came of it.
bool build_source(const Request& request, Outcome& outcome, std::string& error);

// The words of a word list: one headword a line, UTF-8; blank lines and lines that begin with
// '#' are skipped. False with "PATH:LINE: reason" for a list in another encoding.
bool read_word_list(const std::string& path, std::vector<std::string>& words, std::string& error);

}  // namespace dict
