// What WordNet knows of English words, for any English dictionary: its lemmas (the base forms),
// how often each part of speech of a lemma was met in its tagged texts (cntlist.rev), and its
// inflections. kestravo-dict asks it whether a headword is only an inflected form, how common a
// word is, and which base form an inflected word in a word list stands for.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tools/dict/inflection.h"

namespace dict {

// noun, verb, adjective, adverb: the order of WordNet's parts of speech here.
constexpr std::size_t english_parts = 4;

class English {
 public:
  // Reads WordNet's index.*, cntlist.rev and *.exc files in the directory. False when its
  // index files are not there or not readable (the counts and exceptions are optional).
  bool load(const std::string& directory);

  // Whether the word (any case, blanks or '_' between words) is one of WordNet's lemmas.
  bool is_lemma(std::string_view word) const;
  // The tag counts of the lemma by part of speech; all 0 when it has none.
  std::array<long, english_parts> counts(std::string_view lemma) const;
  // Their sum.
  long count(std::string_view lemma) const;
  // Whether the word is only an inflected form: no lemma itself, but an inflection of one
  // ("houses", "tried"; not "news").
  bool inflected(std::string_view word) const;
  // The lemmas the word is an inflection of, best first (mice: mouse).
  std::vector<std::string> lemma_bases(std::string_view word) const;
  const Inflections& inflections() const { return inflections_; }

  // Adds a lemma, and the tag count of one of its senses, for tests and for WordNet's reader.
  void add_lemma(const std::string& lemma);
  void add_count(const std::string& lemma, std::size_t part, long count);

 private:
  std::unordered_set<std::string> lemmas_;
  std::unordered_map<std::string, std::array<long, english_parts>> counts_;
  Inflections inflections_;
};

// The lemma as WordNet's files write it: lower case, '_' between words.
std::string wordnet_key(std::string_view word);

}  // namespace dict
