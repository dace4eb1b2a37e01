// The headwords nearest a word that a dictionary lacks, for "did you mean ...?".
#pragma once

#include <string>
#include <vector>

#include "tools/dict/dictionary.h"

namespace dict {

// For each word, up to three headwords of the dictionary that differ from it only in accents
// and letter case ("Ecole": école), or else by one letter added, dropped or changed; none when
// there are none. One pass over the headwords for all the words.
std::vector<std::vector<std::string>> closest_headwords(const Dictionary& dictionary,
                                                        const std::vector<std::string>& words);

}  // namespace dict
