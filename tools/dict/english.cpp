// What WordNet knows of English words.
#include "tools/dict/english.h"

#include <algorithm>
#include <cstdlib>

#include "tools/dict/read_file.h"

namespace dict {
namespace {

// Loads WordNet's lemmas, tag counts and inflections from one directory and then answers questions
// about words from memory. load() passes each index line's first word to add_lemma and each
// cntlist.rev line to add_count, then hands the directory to the inflections. What is stored and
// what is asked both go through wordnet_key, so the two meet at one spelling. Until something is
// loaded or added, no word is a lemma and all counts are 0.
constexpr std::size_t file_max_bytes = std::size_t{1} << 27;

// The part of speech of a sense key's synset type (cntlist's "lemma%TYPE:..."): 1 noun, 2 verb,
// 3 adjective, 4 adverb, 5 adjective satellite; english_parts for anything else.
std::size_t part_of_type(char type) {
  switch (type) {
    case '1': return 0;
    case '2': return 1;
    case '3':
    // A satellite adds to the adjective's count, as there are only four slots.
    case '5': return 2;
    case '4': return 3;
    // One past the last slot, which add_count tests for and drops.
    default: return english_parts;
  }
}

// Calls line(text) for each line of the file; false when it cannot be read.
template <typename Each>
bool each_line(const std::string& path, Each line) {
  std::string text;
  std::string ignored;
  if (!read_file(path, file_max_bytes, text, ignored)) return false;
  for (std::size_t from = 0; from < text.size();) {
    // The last line may lack its newline: find then gives npos, and min turns that into the end of
    // the text.
    const std::size_t end = std::min(text.find('\n', from), text.size());
    // The view points into the local text, so a callback must copy what it keeps.
    line(std::string_view(text).substr(from, end - from));
    from = end + 1;
  }
  return true;
}

}  // namespace

std::string wordnet_key(std::string_view word) {
  std::string key = lower_ascii(word);
  std::replace(key.begin(), key.end(), ' ', '_');
  return key;
}

bool English::load(const std::string& directory) {
  bool any = false;
  for (const char* part : {"noun", "verb", "adj", "adv"})
    any = each_line(directory + "/index." + part,
                    [&](std::string_view line) {
                      // The licence text at the head of WordNet's index files is indented, so a
                      // leading blank marks a line with no lemma.
                      if (!line.empty() && line[0] != ' ') add_lemma(std::string(line.substr(0, line.find(' '))));
                    }) ||
        any;
  // One readable index file is enough to go on; with none, nothing further is read.
  if (!any) return false;
  // cntlist.rev: "lemma%TYPE:... SENSE_NUMBER TAG_COUNT".
  each_line(directory + "/cntlist.rev", [&](std::string_view line) {
    // "dog%1:05:00:: 1 42" splits into the lemma "dog", type '1' (slot 0, noun) and the count 42
    // after the last blank.
    const std::size_t percent = line.find('%');
    const std::size_t blank = line.rfind(' ');
    if (percent == std::string_view::npos || blank == std::string_view::npos || percent + 1 >= line.size()) return;
    add_count(std::string(line.substr(0, percent)), part_of_type(line[percent + 1]),
              std::strtol(std::string(line.substr(blank + 1)).c_str(), nullptr, 10));
  });
  inflections_.load(directory);
  return true;
}

void English::add_lemma(const std::string& lemma) { lemmas_.insert(wordnet_key(lemma)); }

void English::add_count(const std::string& lemma, std::size_t part, long count) {
  // A new key starts with four zeros, and the senses of a lemma add up: 42 and then 3 give 45.
  if (part < english_parts) counts_[wordnet_key(lemma)][part] += count;
}

bool English::is_lemma(std::string_view word) const { return lemmas_.contains(wordnet_key(word)); }

std::array<long, english_parts> English::counts(std::string_view lemma) const {
  const auto known = counts_.find(wordnet_key(lemma));
  // Looks up without inserting, so asking for an unknown lemma leaves the table as it was.
  return known == counts_.end() ? std::array<long, english_parts>{} : known->second;
}

long English::count(std::string_view lemma) const {
  long sum = 0;
  for (const long part : counts(lemma)) sum += part;
  return sum;
}

std::vector<std::string> English::lemma_bases(std::string_view word) const {
  std::vector<std::string> out;
  // The inflection rules may propose bases that are no words; only those among the lemmas are
  // kept, in the order given.
  for (const std::string& base : inflections_.bases(wordnet_key(word)))
    if (is_lemma(base)) out.push_back(base);
  return out;
}

// The lemma test comes first: "news" is a lemma itself, so it is not inflected whatever bases it
// might have.
bool English::inflected(std::string_view word) const { return !is_lemma(word) && !lemma_bases(word).empty(); }

}  // namespace dict
