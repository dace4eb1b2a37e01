// kestravo-dict's work: the chosen entries of a dictionary as a data-file source.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/dict/translit.h"
#include "tools/dict/worth.h"

namespace dict {

// What the user asked kestravo-dict for: which dictionary, and which words or how many.
struct Request {
  std::string dictionary;          // as open_dictionary() takes it
  std::vector<std::string> words;  // these headwords, in this order; or, when empty,
  int pick = 0;                    // this many headwords chosen by the seed
  std::uint64_t seed = 1;
  std::string title;  // empty: the dictionary's own name
  PickRules rules;    // which headwords --pick may take
};

// What came of a request: the source written and what could not be made of it.
struct Outcome {
  std::string source;  // UTF-8, LF line ends, as kestravo-pack encodes it
  int entries = 0;
  std::vector<std::string> missing;  // "WORD: why", for each word that has no entry
  CharCount chars;                   // characters changed or dropped for code page 437
  std::vector<std::string> twins;    // headwords left out as code page 437 shows them as another
  std::string twin_example;          // the first of them, "zvírě as zvíre"
};

// False with a reason when the dictionary cannot be opened or read, no entry came of it, or
// --pick finds fewer headwords that can be shown than it asks for (the reason then says how
// many can, and in what script most of the rest are written).
bool build_source(const Request& request, Outcome& outcome, std::string& error);

// The words of a word list: one headword a line, UTF-8; blank lines and lines that begin with
// '#' are skipped. False with "PATH:LINE: reason" for a list in another encoding.
bool read_word_list(const std::string& path, std::vector<std::string>& words, std::string& error);

}  // namespace dict
