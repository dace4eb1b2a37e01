// The three dictionaries the bundled entries are checked against, read for facts only: WordNet
// 3.0 (the parts of speech a word has), GCIDE (the language an etymology names first) and the
// CMU Pronouncing Dictionary (syllables and primary stress). Nothing of their text is kept.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/data/entries.h"
#include "tests/data/wordnet.h"

namespace facts {

// The language names that GCIDE's etymologies abbreviate, as the entries name them. GCIDE is the
// 1913 Webster: its "OE." (Old English) is what is now called Middle English, and its "AS."
// (Anglo-Saxon) is what is now called Old English.
std::string gcide_language(const std::string& abbreviation);

// The first language an etymology (the bracket after the part of speech) names, as the entries
// name it; empty when it names none (a bare "[See {Castrel}.]").
std::string etymology_language(const std::string& etymology);

// Every language an etymology names, in its order, as the entries name them.
std::vector<std::string> etymology_languages(const std::string& etymology);

// The etymology of a GCIDE article: the first bracketed group of its head that is neither a
// list of forms ("[imp. & p. p. ...]"), a usage label ("[Obs.]") nor a source ("[1913
// Webster]"); empty when there is none.
std::string article_etymology(const std::string& article);

// The part of speech of a GCIDE article's head, as the entries name it ("verb" for "v. t.").
std::string article_part(const std::string& article);

// The headword of a GCIDE article, folded as its index folds words.
std::string article_word(const std::string& article);

// The words an entry's root may be, for a headword whose own articles give no language: the
// words its etymology joins ("[Up + shot]", "[{Hood} + {wink}.]"), then the headword without
// an English ending ("-ly", "-ness", "-ed", "-ish": "jauntily" gives "jaunty").
std::vector<std::string> root_words(const std::string& headword, const std::vector<std::string>& articles);

// Where GCIDE cannot check an origin: the verdict of the exceptions file's line for it, listed
// as "Language | the source that supports it"; agrees when the origin names that language first.
Verdict listed_origin(const Entry& entry, const std::string& listed);

// GCIDE as dictd installs it: an index and its dictzip text, read with kestravo-dict's reader.
class Gcide {
 public:
  bool open(const std::string& index_path, std::string& error);
  // One verdict per entry, in order: where GCIDE has articles for the headword whose etymology
  // names a language (those of the entry's part of speech, when there are such), the language
  // the entry's origin names first must be the one an article's etymology names first. Where
  // it has none, the first root word (root_words, or the article that holds the headword as a
  // derived word or a second spelling) whose etymology names languages is read: the origin
  // must name one of them, and the note says "root word X". Neither: not in the source, the
  // note saying why. False with a reason when the text cannot be read.
  bool check(const std::vector<Entry>& entries, std::vector<Verdict>& verdicts, std::string& error);
  // The articles whose headword is each word (GCIDE's text as it stands, markup and all), one
  // list per word, in order, and in hosts, when given, the other articles GCIDE's index finds
  // for the word (those that hold it as a derived word, "-- {Meticulously}"); false with a
  // reason when the text cannot be read.
  bool articles(const std::vector<std::string>& words, std::vector<std::vector<std::string>>& articles,
                std::string& error, std::vector<std::vector<std::string>>* hosts = nullptr) const;

 private:
  std::string index_path_;
};

// The CMU Pronouncing Dictionary as its npm package ships it: index.js, one "word": "PHONES"
// line each, variants as "word(2)".
class Cmu {
 public:
  bool load(const std::string& path, std::string& error);
  // Where CMU has the word: agrees when one of its pronunciations has the respelling's number of
  // syllables (one more or fewer allowed, for reduced vowels), its primary stress on the
  // capitalised syllable, counted from the start or, when the counts differ, from the end, and
  // as that stressed vowel one that the capitalised syllable's spelling stands for.
  Verdict check(const Entry& entry) const;

 private:
  struct Pronunciation {
    std::string stress;               // a digit per syllable: "010"
    std::vector<std::string> vowels;  // a vowel per syllable, without its digit: "AH", "EH", "IY"
  };
  std::map<std::string, std::vector<Pronunciation>> pronunciations_;  // word -> its variants
};

}  // namespace facts
