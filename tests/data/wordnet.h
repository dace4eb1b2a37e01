// WordNet 3.0 as Debian installs it, read for facts only: the parts of speech a word has, its
// senses (the synonyms and gloss of each synset), the antonyms WordNet links to a word, and the
// base forms of an inflected word. Nothing of its text is kept in the data.
#pragma once

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/data/entries.h"

namespace facts {

// One synset of a word: its part of speech as the entries name it, its words (underscores as
// blanks), and its gloss (definition and quoted examples).
struct WordSense {
  std::string part;
  std::vector<std::string> words;
  std::string gloss;
};

class WordNet {
 public:
  // Reads the index, exception and data files of a directory; false with the file that
  // cannot be read.
  bool load(const std::string& directory, std::string& error);
  // Agrees when WordNet lists the headword with the entry's part of speech; a headword it lacks
  // altogether disagrees too (WordNet is the check that the word exists).
  Verdict check(const Entry& entry) const;
  // The parts of speech WordNet has the word under; none for a word it lacks.
  std::set<std::string> parts(const std::string& word) const;
  // Every sense of the word, in WordNet's order, each part of speech in turn; none for a word
  // it lacks.
  std::vector<WordSense> senses(const std::string& word) const;
  // The words WordNet links to the word as its antonyms, in any of its senses ("low" gives
  // "high"); none when it has no such link.
  std::set<std::string> antonyms(const std::string& word) const;
  // The forms WordNet has for an inflected word, as its morphology reads them: the word itself
  // when WordNet has it, its exception lists ("went" is "go") and the suffixes taken off
  // ("lowest" is "low"); the word alone when it finds none.
  std::set<std::string> base_forms(const std::string& word) const;

 private:
  struct SynsetRef {
    int file = 0;  // into data_
    long offset = 0;
  };
  std::string synset_line(const SynsetRef& ref) const;
  std::map<std::string, std::vector<std::pair<std::string, SynsetRef>>> index_;  // lemma -> part, synset
  std::map<std::string, std::set<std::string>> exceptions_;                      // inflected -> bases
  mutable std::ifstream data_[4];                                                // noun, verb, adj, adv
};

}  // namespace facts
