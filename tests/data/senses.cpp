// Comparing a definition's content words with the senses of its headword.
#include "tests/data/senses.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "tests/data/dictionaries.h"
#include "tests/data/own_words.h"
#include "tools/dict/gcide.h"

namespace facts {
namespace {

// Words that carry no content of a sense: articles, pronouns, prepositions, conjunctions,
// auxiliaries and the commonest adverbs and quantifiers.
const std::set<std::string> function_words = {
    "a",          "an",         "the",    "of",   "to",     "in",      "on",        "at",        "by",       "for",
    "with",       "from",       "as",     "and",  "or",     "but",     "not",       "no",        "nor",      "is",
    "are",        "was",        "were",   "be",   "been",   "being",   "it",        "its",       "this",     "that",
    "these",      "those",      "which",  "who",  "whom",   "whose",   "what",      "when",      "where",    "while",
    "so",         "such",       "than",   "then", "there",  "their",   "they",      "them",      "he",       "she",
    "his",        "her",        "him",    "we",   "us",     "our",     "you",       "your",      "i",        "me",
    "my",         "one",        "ones",   "some", "any",    "all",     "each",      "every",     "other",    "another",
    "into",       "onto",       "out",    "up",   "down",   "over",    "under",     "about",     "after",    "before",
    "again",      "also",       "very",   "more", "most",   "much",    "many",      "few",       "less",     "only",
    "own",        "same",       "just",   "can",  "could",  "may",     "might",     "must",      "shall",    "should",
    "will",       "would",      "do",     "does", "did",    "done",    "have",      "has",       "had",      "having",
    "make",       "made",       "like",   "way",  "thing",  "things",  "something", "someone",   "somebody", "anything",
    "usually",    "especially", "etc",    "e",    "g",      "esp",     "if",        "how",       "because",  "though",
    "through",    "without",    "within", "upon", "toward", "towards", "off",       "even",      "still",    "quite",
    "rather",     "used",       "use",    "said", "kind",   "sort",    "act",       "someone's", "oneself",  "itself",
    "themselves",
};

void add_sense(std::vector<SenseText>& out, const char* source, const std::string& part, const std::string& text) {
  if (!text.empty()) out.push_back({source, part, text});
}

// A sense's words with their synonyms: the words of every synset WordNet has each of them in,
// so that a definition that says "careful" meets a gloss that says "meticulous".
std::set<std::string> with_synonyms(const WordNet& wordnet, const std::vector<std::set<std::string>>& words) {
  std::set<std::string> bag;
  for (const std::set<std::string>& forms : words)
    for (const std::string& form : forms) {
      bag.insert(form);
      for (const WordSense& sense : wordnet.senses(form))
        for (const std::string& synonym : sense.words)
          for (const std::string& part : folded_words(synonym)) bag.insert(part);
    }
  return bag;
}

// How many of the definition's content words the bag holds, in any of their forms; a word the
// definition repeats counts once.
int shared_words(const std::vector<std::set<std::string>>& definition, const std::set<std::string>& bag) {
  int shared = 0;
  std::set<std::string> counted;
  for (const std::set<std::string>& forms : definition) {
    const auto hit = std::find_if(forms.begin(), forms.end(), [&](const std::string& f) { return bag.count(f) != 0; });
    if (hit != forms.end() && counted.insert(*hit).second) ++shared;
  }
  return shared;
}

// Whether the content words next to ours[i] and to theirs[j] have a form in common: the two
// words then say something of the same thing ("the highest point", "the lowest point").
bool share_a_neighbour(const std::vector<std::set<std::string>>& ours, std::size_t i,
                       const std::vector<std::set<std::string>>& theirs, std::size_t j) {
  const auto neighbours = [](const std::vector<std::set<std::string>>& words, std::size_t at) {
    std::set<std::string> out;
    if (at > 0) out.insert(words[at - 1].begin(), words[at - 1].end());
    if (at + 1 < words.size()) out.insert(words[at + 1].begin(), words[at + 1].end());
    return out;
  };
  const std::set<std::string> a = neighbours(ours, i), b = neighbours(theirs, j);
  return std::any_of(a.begin(), a.end(), [&](const std::string& form) { return b.count(form) != 0; });
}

// The definition without the sentences that give the word as another part of speech ("As a
// noun, a mordant is ..."): those are not the entry's sense.
std::string own_sense(const std::string& definition) {
  std::string out, sentence;
  for (const char c : definition) {
    sentence += c;
    if (c != '.') continue;
    bool other_part = false;
    for (const char* part : {" noun", " verb", " adjective", " adverb"})
      other_part = other_part || sentence.find(part) != std::string::npos;
    if (!other_part) out += sentence;
    sentence.clear();
  }
  return out + sentence;
}

// The adjectives an adverb in -ly comes from, as WordNet has them ("aggressively" gives
// "aggressive", "happily" "happy", "nimbly" "nimble"); none for another word.
std::vector<std::string> adjectives_of(const WordNet& wordnet, const std::string& word) {
  std::vector<std::string> out;
  for (const auto& [ending, root] : {std::pair<std::string, std::string>{"ly", ""}, {"ily", "y"}, {"ly", "le"}}) {
    if (word.size() <= ending.size() + 2 || word.compare(word.size() - ending.size(), ending.size(), ending) != 0)
      continue;
    const std::string adjective = word.substr(0, word.size() - ending.size()) + root;
    if (wordnet.parts(adjective).count("adjective") != 0) out.push_back(adjective);
  }
  return out;
}

// A WordNet sense as one text: its gloss, then its synset's words.
std::string gloss_and_synonyms(const WordSense& sense) {
  std::string text = sense.gloss;
  for (const std::string& word : sense.words) text += "; " + word;
  return text;
}

}  // namespace

std::vector<std::set<std::string>> content_words(const WordNet& wordnet, std::string_view text,
                                                 const std::string& headword) {
  std::vector<std::set<std::string>> out;
  const std::set<std::string> own_forms = wordnet.base_forms(headword);
  for (const std::string& word : folded_words(text)) {
    if (function_words.count(word) != 0 || word.size() < 2 || std::isdigit(static_cast<unsigned char>(word[0])))
      continue;
    std::set<std::string> forms = wordnet.base_forms(word);
    // An adverb in -ly counts as its adjective too ("aggressively" meets "aggressive").
    for (const std::string& adjective : adjectives_of(wordnet, word)) forms.insert(adjective);
    const bool is_headword =
        std::any_of(forms.begin(), forms.end(), [&](const std::string& f) { return own_forms.count(f) != 0; });
    if (!is_headword) out.push_back(forms);
  }
  return out;
}

int overlap(const WordNet& wordnet, const std::vector<std::set<std::string>>& definition,
            const std::vector<std::set<std::string>>& sense) {
  return shared_words(definition, with_synonyms(wordnet, sense));
}

std::vector<SenseText> senses_of(const WordNet& wordnet, const std::vector<std::string>& gcide_articles,
                                 const std::string& headword, const std::string& part) {
  std::vector<SenseText> out;
  for (const WordSense& sense : wordnet.senses(headword)) {
    if (sense.part != part) continue;
    add_sense(out, "WordNet", part, gloss_and_synonyms(sense));
  }
  // An adverb in -ly whose senses are "in a meticulous manner" means what its adjective means.
  if (part == "adverb")
    for (const std::string& adjective : adjectives_of(wordnet, headword))
      for (const WordSense& sense : wordnet.senses(adjective))
        if (sense.part == "adjective") add_sense(out, "WordNet", part, gloss_and_synonyms(sense));
  for (const std::string& article : gcide_articles) {
    if (article_part(article) != part) continue;
    const dict::Entry entry = dict::parse_gcide(article);
    for (const dict::Sense& sense : entry.senses) add_sense(out, "GCIDE", part, dict::gcide_plain(sense.text));
  }
  return out;
}

Verdict part_of_speech_check(const WordNet& wordnet, const std::vector<std::string>& gcide_articles,
                             const Entry& entry) {
  const std::string headword = ascii_folded(entry.headword);
  const std::set<std::string> parts = wordnet.parts(headword);
  if (parts.size() < 2 || parts.count(entry.part_of_speech) == 0) {
    Verdict verdict;
    verdict.note = parts.size() < 2 ? "one part of speech in WordNet" : "not in WordNet as its part of speech";
    return verdict;
  }
  const std::vector<std::set<std::string>> ours = content_words(wordnet, own_sense(entry.definition), headword);
  // Each part of speech scores the most words the definition shares with one of its senses (a
  // gloss and its synset's words): a part with many senses gains nothing by their number.
  std::map<std::string, int> best_of;
  for (const std::string& part : parts) best_of[part] = 0;
  for (const WordSense& sense : wordnet.senses(headword)) {
    std::set<std::string> bag;
    for (const std::set<std::string>& forms : content_words(wordnet, gloss_and_synonyms(sense), headword))
      bag.insert(forms.begin(), forms.end());
    best_of[sense.part] = std::max(best_of[sense.part], shared_words(ours, bag));
  }
  for (const std::string& part : parts)
    for (const SenseText& sense : senses_of(wordnet, gcide_articles, headword, part))
      if (sense.source == std::string("GCIDE")) {
        std::set<std::string> bag;
        for (const std::set<std::string>& forms : content_words(wordnet, sense.text, headword))
          bag.insert(forms.begin(), forms.end());
        best_of[part] = std::max(best_of[part], shared_words(ours, bag));
      }
  std::string scores;
  std::map<int, std::vector<std::string>> by_score;  // words shared -> parts of speech
  for (const auto& [part, score] : best_of) {
    scores += (scores.empty() ? "" : ", ") + part + " " + std::to_string(score);
    by_score[score].push_back(part);
  }
  const auto& [best_score, tied_parts] = *by_score.rbegin();
  std::vector<std::string> best_parts = tied_parts;
  // A tie is broken by how the definition opens, as a dictionary's do: "To ..." defines a verb,
  // "A ...", "An ..." or "The ..." a noun.
  const std::string sense = own_sense(entry.definition);
  const std::string opening = sense.substr(std::min(sense.size(), sense.find_first_not_of(' ')), 4);
  std::string opens_as;
  if (opening.rfind("To ", 0) == 0) opens_as = "verb";
  if (opening.rfind("A ", 0) == 0 || opening.rfind("An ", 0) == 0 || opening.rfind("The ", 0) == 0) opens_as = "noun";
  if (best_parts.size() > 1 && std::find(best_parts.begin(), best_parts.end(), opens_as) != best_parts.end())
    best_parts = {opens_as};
  Verdict verdict;
  if (best_score == 0) verdict.note = "no part of speech's senses share a word";
  else if (best_parts.size() > 1) verdict.note = "two parts of speech share as many words";
  else if (best_parts.front() == entry.part_of_speech) verdict = {Verdict::Kind::agrees, "", ""};
  else
    verdict = {Verdict::Kind::disagrees, entry.part_of_speech, best_parts.front() + " (words shared: " + scores + ")"};
  return verdict;
}

Verdict definition_check(const WordNet& wordnet, const std::vector<SenseText>& senses, const Entry& entry) {
  if (senses.empty()) {
    Verdict verdict;
    verdict.note = "no sense of its part of speech";
    return verdict;
  }
  const std::string headword = ascii_folded(entry.headword);
  const std::vector<std::set<std::string>> ours = content_words(wordnet, own_sense(entry.definition), headword);
  std::set<std::string> our_bag;
  for (const std::set<std::string>& forms : ours) our_bag.insert(forms.begin(), forms.end());
  // The senses the definition shares most words with are the ones it gives.
  std::vector<std::pair<int, std::vector<std::set<std::string>>>> scored;
  int best = 0;
  for (const SenseText& sense : senses) {
    std::vector<std::set<std::string>> theirs = content_words(wordnet, sense.text, headword);
    const int shared = overlap(wordnet, ours, theirs);
    best = std::max(best, shared);
    scored.push_back({shared, std::move(theirs)});
  }
  if (best == 0)
    return {Verdict::Kind::disagrees, "a definition that shares no content word with a sense",
            std::to_string(senses.size()) + " senses as " + entry.part_of_speech + ", the first \"" +
                senses.front().text + "\""};
  // An opposite of a sense's word, where the definition says neither that word nor the sense
  // the opposite: "highest" for a sense that says "lowest".
  for (std::size_t s = 0; s < senses.size(); ++s) {
    if (scored[s].first != best) continue;
    const std::vector<std::set<std::string>>& theirs = scored[s].second;
    std::set<std::string> their_bag;
    for (const std::set<std::string>& forms : theirs) their_bag.insert(forms.begin(), forms.end());
    for (std::size_t j = 0; j < theirs.size(); ++j)
      for (const std::string& key : theirs[j]) {
        if (our_bag.count(key) != 0) continue;
        for (const std::string& opposite : wordnet.antonyms(key)) {
          if (their_bag.count(opposite) != 0) continue;
          for (std::size_t i = 0; i < ours.size(); ++i)
            if (ours[i].count(opposite) != 0 && share_a_neighbour(ours, i, theirs, j))
              return {Verdict::Kind::disagrees, "\"" + opposite + "\"",
                      "\"" + key + "\", in its sense \"" + senses[s].text + "\" (" + senses[s].source + ")"};
        }
      }
  }
  return {Verdict::Kind::agrees, "", ""};
}

}  // namespace facts
