// One dictionary entry, as read from any dictionary: the parts that the house layout shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

// One meaning of a headword, as the day's window shows it.
struct Sense {
  std::string label;  // a part of speech when it differs from the entry's, else empty
  std::string text;
};

// A headword with everything the day's entry shows of it, read from one dictionary.
struct Entry {
  std::string headword;
  std::string pronunciation;   // empty when the dictionary gives none
  std::string part_of_speech;  // spelt out ("noun, masculine"); may be empty
  std::vector<Sense> senses;   // definitions or translations, in the dictionary's order
  std::string example;         // a sentence that uses the word, when there is one
  // How much the dictionary says of it, to tell the main article of a word from the others: its
  // article's length in bytes (dictd), or how often its senses were met in WordNet's texts.
  std::size_t weight = 0;
  bool proper_name = false;  // the dictionary writes it as a name (WordNet's "Paris")
};

// Whether the entry is worth a day of its own: a definition or translation that is more than a
// pointer to another headword, for a word that is not an abbreviation.
bool usable(const Entry& entry);

// A dictionary's abbreviation for a part of speech or a grammatical note spelt out ("n" is
// "noun", "v. t." is "transitive verb"); the text itself when it is none that is known.
std::string spell_out(std::string_view abbreviation);

// A code of a dictionary's and the text it stands for, in the tables that spell codes out.
struct Spelling {
  const char* code;
  const char* text;
};

// The text that the table gives the code, or null when the table does not have it.
template <std::size_t n>
const char* spelt(const Spelling (&table)[n], std::string_view code) {
  for (const Spelling& spelling : table)
    if (code == spelling.code) return spelling.text;
  return nullptr;
}

// White space at both ends taken off and runs of it inside made one blank.
std::string squeeze(std::string_view text);

}  // namespace dict
