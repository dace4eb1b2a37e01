// What a definition says, compared with the senses dictionaries give its headword: the part of
// speech whose senses it matches, and whether it shares content with a sense of its own part of
// speech without turning one of that sense's words into its opposite.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "tests/data/entries.h"
#include "tests/data/wordnet.h"

namespace facts {

// One sense of a headword as a dictionary gives it: its part of speech and its words (a WordNet
// gloss with its synset's synonyms, or a GCIDE definition).
struct SenseText {
  std::string source;  // "WordNet" or "GCIDE"
  std::string part;
  std::string text;
};

// The content words of a text (no function words such as "the", "of", "very", nor the headword
// itself), each as the base forms WordNet gives it ("lowest" is "low").
std::vector<std::set<std::string>> content_words(const WordNet& wordnet, std::string_view text,
                                                 const std::string& headword);

// How many of the definition's content words the sense's words or their synonyms hold, in any
// of their forms; a word the definition repeats counts once.
int overlap(const WordNet& wordnet, const std::vector<std::set<std::string>>& definition,
            const std::vector<std::set<std::string>>& sense);

// The headword's senses of one part of speech in WordNet (gloss and synonyms) and in GCIDE's
// articles (their numbered definitions), in that order.
std::vector<SenseText> senses_of(const WordNet& wordnet, const std::vector<std::string>& gcide_articles,
                                 const std::string& headword, const std::string& part);

// Where WordNet has the headword under more than one part of speech: agrees when the
// definition's content words (leaving out a sentence that gives the word as another part of
// speech) overlap a sense (a WordNet gloss with its synonyms, or a GCIDE definition) of the
// entry's part of speech more than any sense of another, a tie broken by how the definition
// opens ("To ..." is a verb's, "A ...", "An ..." or "The ..." a noun's); disagrees when
// another's overlap most. Not in the source, with the reason in its note, for a word WordNet
// has under one part only, for a tie left and where no part of speech's senses share a word.
Verdict part_of_speech_check(const WordNet& wordnet, const std::vector<std::string>& gcide_articles,
                             const Entry& entry);

// Agrees when the definition shares a content word with one of the senses (those of its part
// of speech) and holds no antonym, by WordNet's links, of a word of the senses it shares most
// with, where it does not hold the word itself and the sense does not hold the antonym too
// ("highest" where the sense says "lowest"); not in the source when there are no senses.
Verdict definition_check(const WordNet& wordnet, const std::vector<SenseText>& senses, const Entry& entry);

}  // namespace facts
