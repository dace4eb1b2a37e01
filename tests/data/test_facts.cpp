// Every entry of every bundled data source, checked against real dictionaries: WordNet for the
// part of speech, GCIDE for the language its origin names first, CMU for its syllables and
// stress. A disagreement names the entry, what it says and what the dictionary says; the few
// where the dictionary is the one at fault are listed, with a reason, in data/fact-exceptions.txt.
// A dictionary that is not installed fails with the command that installs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tests/data/bundled.h"
#include "tests/data/dictionaries.h"
#include "tests/data/entries.h"
#include "tests/data/senses.h"

namespace {

const std::string source_dir = KESTRAVO_SOURCE_DIR "/data";
const std::string wordnet_dir = "/usr/share/wordnet";
const std::string gcide_index = "/usr/share/dictd/gcide.index";
const std::string cmu_index = KESTRAVO_CMU_INDEX;

const std::string wordnet_hint = "install it with: apt install wordnet-base (bash scripts/setup-debian installs it)";
const std::string gcide_hint = "install it with: apt install dict-gcide (bash scripts/setup-debian installs it)";
const std::string cmu_hint = "install it with: bash scripts/setup-npm " KESTRAVO_BINARY_DIR
                             " (npm puts cmu-pronouncing-dictionary into the build's npm folder; "
                             "bash scripts/test does this for its builds)";

// Every entry of every data/*.txt, in file name order.
std::vector<facts::Entry> bundled_entries(std::vector<std::string>& problems) {
  return facts::bundled_entries(source_dir, problems);
}

// data/fact-exceptions.txt: "headword | source | reason" a line; '#' starts a comment line.
std::map<std::pair<std::string, std::string>, std::string> exceptions() {
  std::vector<std::string> problems;
  const auto out = facts::exception_lines(source_dir + "/fact-exceptions.txt", problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  return out;
}

// The verdicts of one source on the bundled entries (one each, in order), judged with the
// exceptions: every disagreement not excepted fails, and so does an exception the source no
// longer needs.
template <class VerdictsOf>
void judge(const std::string& source, VerdictsOf verdicts_of) {
  std::vector<std::string> problems;
  const std::vector<facts::Entry> entries = bundled_entries(problems);
  const std::vector<facts::Verdict> verdicts = verdicts_of(entries);
  ASSERT_EQ(verdicts.size(), entries.size());
  const auto excepted = exceptions();
  int agreeing = 0, excepted_count = 0, not_in_source = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const facts::Verdict& v = verdicts[i];
    const bool is_excepted = excepted.count({entries[i].headword, source}) != 0;
    if (v.kind == facts::Verdict::Kind::not_in_source) ++not_in_source;
    if (v.kind == facts::Verdict::Kind::agrees) ++agreeing;
    if (is_excepted && v.kind == facts::Verdict::Kind::disagrees) ++excepted_count;
    if (is_excepted && v.kind != facts::Verdict::Kind::disagrees)
      ADD_FAILURE() << entries[i].where() << ": excepted for " << source
                    << " in fact-exceptions.txt, but the dictionary does not disagree: take the line out";
    if (!is_excepted && v.kind == facts::Verdict::Kind::disagrees)
      ADD_FAILURE() << entries[i].where() << ": the entry says " << v.entry_says << ", " << source << " says "
                    << v.dictionary_says;
  }
  // What could not be checked, by its reason, and how the rest were, where it was not directly.
  std::map<std::string, int> unchecked, checked_how;
  for (const facts::Verdict& v : verdicts) {
    if (v.kind == facts::Verdict::Kind::not_in_source) ++unchecked[v.note.empty() ? "not in " + source : v.note];
    else if (!v.note.empty()) ++checked_how[v.note.rfind("root word", 0) == 0 ? "through a root word" : v.note];
  }
  const int checked = static_cast<int>(entries.size()) - not_in_source;
  std::printf("%-8s entries %zu, checked %d, agreeing %d, excepted %d", source.c_str(), entries.size(), checked,
              agreeing, excepted_count);
  for (const auto& [how, count] : checked_how) std::printf(", %s %d", how.c_str(), count);
  std::printf("; not checked %d", not_in_source);
  for (const auto& [reason, count] : unchecked) std::printf(", %s %d", reason.c_str(), count);
  std::printf("\n");
}

TEST(BundledFacts, EveryEntryHasItsHeadwordLineAndAnOriginThatNamesALanguage) {
  std::vector<std::string> problems;
  const std::vector<facts::Entry> entries = bundled_entries(problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  ASSERT_FALSE(entries.empty()) << "no entries in " << source_dir << "/*.txt";
  std::map<std::string, std::string> seen;
  for (const facts::Entry& entry : entries) {
    EXPECT_NE(facts::first_language(entry.origin), "") << entry.where() << ": the origin names no language";
    EXPECT_GE(facts::read_respelling(entry.respelling).stressed, 0)
        << entry.where() << ": the respelling " << entry.respelling << " has not exactly one syllable in capitals";
    const auto [at, fresh] = seen.emplace(entry.file + " " + entry.headword, entry.where());
    EXPECT_TRUE(fresh) << entry.where() << ": the headword came before, at " << at->second;
  }
}

// A year worth reading: at most one entry in five an adverb, no adverb in -ly beside its own
// adjective (jauntily beside jaunty is one word twice), and neighbouring days never sharing a
// first letter.
TEST(BundledFacts, TheYearIsBalanced) {
  std::vector<std::string> problems;
  const std::vector<facts::Entry> entries = bundled_entries(problems);
  std::map<std::string, std::string> adjectives;  // headword -> where
  for (const facts::Entry& entry : entries)
    if (entry.part_of_speech == "adjective") adjectives[entry.headword] = entry.where();
  int adverbs = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const facts::Entry& entry = entries[i];
    if (i > 0 && entries[i - 1].file == entry.file && entries[i - 1].headword[0] == entry.headword[0])
      ADD_FAILURE() << entry.where() << ": begins with the letter of the day before, " << entries[i - 1].headword;
    if (entry.part_of_speech != "adverb") continue;
    ++adverbs;
    const std::string& word = entry.headword;
    if (word.size() < 4 || word.compare(word.size() - 2, 2, "ly") != 0) continue;
    const std::string stem = word.substr(0, word.size() - 2);
    for (const std::string& adjective : {stem, stem + "e", stem.substr(0, stem.size() - 1) + "y", stem + "le"})
      if (adjectives.count(adjective) != 0)
        ADD_FAILURE() << entry.where() << ": the adverb of " << adjective << ", which the year has too, at "
                      << adjectives[adjective];
  }
  EXPECT_LE(adverbs * 5, static_cast<int>(entries.size())) << adverbs << " adverbs in " << entries.size() << " entries";
}

TEST(BundledFacts, WordNetHasEveryHeadwordWithItsPartOfSpeech) {
  facts::WordNet wordnet;
  std::string error;
  ASSERT_TRUE(wordnet.load(wordnet_dir, error)) << "WordNet 3.0: " << error << "; " << wordnet_hint;
  judge("WordNet", [&](const std::vector<facts::Entry>& entries) {
    std::vector<facts::Verdict> verdicts;
    for (const facts::Entry& entry : entries) verdicts.push_back(wordnet.check(entry));
    return verdicts;
  });
}

TEST(BundledFacts, GcideEtymologiesNameTheOriginsFirstLanguage) {
  facts::Gcide gcide;
  std::string error;
  ASSERT_TRUE(gcide.open(gcide_index, error)) << "GCIDE: " << error << "; " << gcide_hint;
  judge("GCIDE", [&](const std::vector<facts::Entry>& entries) {
    std::vector<facts::Verdict> verdicts;
    EXPECT_TRUE(gcide.check(entries, verdicts, error)) << error << "; " << gcide_hint;
    // Where GCIDE cannot check an origin, a line "headword | origin | Language | source" can.
    const auto listed = exceptions();
    for (std::size_t i = 0; i < verdicts.size() && i < entries.size(); ++i) {
      const auto line = listed.find({entries[i].headword, "origin"});
      if (line == listed.end()) continue;
      if (verdicts[i].kind == facts::Verdict::Kind::not_in_source)
        verdicts[i] = facts::listed_origin(entries[i], line->second);
      else
        ADD_FAILURE() << entries[i].where() << ": its origin is listed in fact-exceptions.txt, but GCIDE checks it"
                      << (verdicts[i].note.empty() ? "" : " through its " + verdicts[i].note) << ": take the line out";
    }
    return verdicts;
  });
}

// Every entry's GCIDE articles, in order.
std::vector<std::vector<std::string>> gcide_articles(const std::vector<facts::Entry>& entries) {
  facts::Gcide gcide;
  std::string error;
  std::vector<std::string> headwords;
  for (const facts::Entry& entry : entries) headwords.push_back(entry.headword);
  std::vector<std::vector<std::string>> articles;
  EXPECT_TRUE(gcide.open(gcide_index, error) && gcide.articles(headwords, articles, error))
      << "GCIDE: " << error << "; " << gcide_hint;
  articles.resize(entries.size());
  return articles;
}

TEST(BundledFacts, EachPartOfSpeechIsTheOneWhoseSensesTheDefinitionMatches) {
  facts::WordNet wordnet;
  std::string error;
  ASSERT_TRUE(wordnet.load(wordnet_dir, error)) << "WordNet 3.0: " << error << "; " << wordnet_hint;
  judge("Part of speech", [&](const std::vector<facts::Entry>& entries) {
    const std::vector<std::vector<std::string>> articles = gcide_articles(entries);
    std::vector<facts::Verdict> verdicts;
    for (std::size_t i = 0; i < entries.size(); ++i)
      verdicts.push_back(facts::part_of_speech_check(wordnet, articles[i], entries[i]));
    return verdicts;
  });
}

TEST(BundledFacts, EachDefinitionSharesASenseOfItsWordWithoutTurningItsWords) {
  facts::WordNet wordnet;
  std::string error;
  ASSERT_TRUE(wordnet.load(wordnet_dir, error)) << "WordNet 3.0: " << error << "; " << wordnet_hint;
  judge("Definition", [&](const std::vector<facts::Entry>& entries) {
    const std::vector<std::vector<std::string>> articles = gcide_articles(entries);
    std::vector<facts::Verdict> verdicts;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto senses =
          facts::senses_of(wordnet, articles[i], facts::ascii_folded(entries[i].headword), entries[i].part_of_speech);
      verdicts.push_back(facts::definition_check(wordnet, senses, entries[i]));
    }
    return verdicts;
  });
}

TEST(BundledFacts, CmuHasTheRespellingsSyllablesAndStress) {
  facts::Cmu cmu;
  std::string error;
  ASSERT_TRUE(cmu.load(cmu_index, error)) << "the CMU Pronouncing Dictionary: " << error << "; " << cmu_hint;
  judge("CMU", [&](const std::vector<facts::Entry>& entries) {
    std::vector<facts::Verdict> verdicts;
    for (const facts::Entry& entry : entries) verdicts.push_back(cmu.check(entry));
    return verdicts;
  });
}

}  // namespace
