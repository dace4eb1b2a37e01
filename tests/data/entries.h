// The facts an entry of a bundled data source states, read from its house layout: the headword
// line "^Bword^b   re-SPELL-ing   ^Rpart of speech^r", the definition below it, the
// "^BExample^b" and the "^BOrigin^b" paragraphs. The fact check compares them with the
// dictionaries.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace facts {

struct Entry {
  std::string file;  // the source's file name, for messages
  int line = 0;      // of the headword line, from 1
  std::string headword;
  std::string respelling;
  std::string part_of_speech;
  std::string origin;        // the origin paragraph's words, markup removed
  std::string definition{};  // what the text lines between the headword line and the example show
  std::string example{};     // the example paragraph's words, its heading left out
  std::string where() const { return file + ":" + std::to_string(line) + " " + headword; }
};

// What one dictionary says of one entry.
struct Verdict {
  enum class Kind { agrees, disagrees, not_in_source };
  Kind kind = Kind::not_in_source;
  std::string entry_says;       // when it disagrees: the entry's fact
  std::string dictionary_says;  // and the dictionary's
  std::string note{};           // how it was checked ("root word jaunty"), or why it could not be
};

// The entries of a source (the text between "@@" lines). An entry without a headword line, or
// without an origin, is a problem ("FILE:LINE: reason").
std::vector<Entry> read_entries(const std::string& file, std::string_view text, std::vector<std::string>& problems);

// The text a source line shows: its '^' codes and '~' commands (with their bracketed
// arguments) removed.
std::string shown(const std::string& line);

// The language that the origin names first, as the entries name languages ("Old French",
// "Latin"); empty when it names none that the check knows.
std::string first_language(std::string_view origin);

// Every language the origin names, in the order it names them.
std::vector<std::string> languages_named(std::string_view origin);

// The language as it is compared: the periods of one language are one ("Late Latin" is
// "Latin", "Old French" is "French"), except English's, which are the facts an origin tells
// ("Old English", "Middle English" and "English" stay apart).
std::string compared_language(const std::string& language);

// A respelling's syllables (split at '-') and the one in capitals, from 0; -1 unless exactly
// one syllable is all capitals.
struct Respelling {
  int syllables = 0;
  int stressed = -1;
  std::string stressed_text;  // the syllable in capitals, as written ("MAIR")
};
Respelling read_respelling(std::string_view respelling);

// The vowels, as the CMU Pronouncing Dictionary writes them ("EH", "AY"), that the file's
// respelling key can mean by a syllable in capitals: its vowel letters read as the key reads
// them ("AIR" is the vowel of "merry", "AR" that of "car", "YE" and "Y" that of "rye"); empty
// when the key has no such spelling.
std::vector<std::string> respelled_vowels(std::string_view syllable);

// The headword as the dictionaries spell their ASCII index words: lower case, the Latin-1
// letters of code page 437 without their accents ("naïve" is "naive").
std::string ascii_folded(std::string_view headword);

}  // namespace facts
