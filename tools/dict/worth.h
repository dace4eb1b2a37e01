// Which headwords --pick takes: words worth learning, not their inflected forms, names,
// obsolete or rare words, abbreviations or bare cross-references; and the user's own choice of
// parts of speech, commonness and length.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "tools/dict/english.h"
#include "tools/dict/entry.h"

namespace dict {

// A word is common when WordNet met its senses this often in its tagged texts.
constexpr long common_min_count = 5;

// Which headwords a seeded pick may take, beside the words worth learning in any case.
struct PickRules {
  std::vector<std::string> parts_of_speech;  // "noun", "verb", ...; empty for any
  bool common = false;                       // only words WordNet counts as common
  std::size_t min_length = 0;                // letters of the headword; 0 for no limit
  std::size_t max_length = 0;
};

// Whether the entry (as the screen will show it) is a word worth a day: usable(), not a
// cross-reference only, not obsolete or rare, no proper name, no inflected form (English: by
// WordNet's lemmas and inflections when english is given; otherwise a plural by its grammar,
// or, in a dictionary whose entries carry grammar (tagged), an entry without any), and within
// the rules.
bool worth_a_day(const Entry& entry, const PickRules& rules, const English* english, bool tagged);

// The parts of speech --pos knows, as they are given.
bool known_part_of_speech(const std::string& name);

}  // namespace dict
