// Our own words: no definition, example or origin of a bundled entry shares a run of 8 or more
// words (case and punctuation folded) with any WordNet gloss or example of its headword, or with
// its headword's GCIDE articles. The one exception is listed, with its reason, in
// data/own-words-exceptions.txt; a line there that is no longer needed fails too.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/data/bundled.h"
#include "tests/data/dictionaries.h"
#include "tests/data/entries.h"
#include "tests/data/own_words.h"
#include "tests/support/table.h"
#include "tools/dict/gcide.h"

namespace {

constexpr int copied_run = 8;  // a run this long is copied text

// Whether the run of words `ours` shares with `theirs` is long enough to be copied.
bool copied(const std::string& ours, const std::string& theirs) {
  return facts::run_length(facts::longest_shared_run(facts::folded_words(ours), facts::folded_words(theirs))) >=
      copied_run;
}

TEST(OwnWords, TextsAreFoldedIntoWords) {
  EXPECT_EQ(facts::folded_words("The ship's BELL -- rang; \"twice\" (at 6 o'clock)."),
            (std::vector<std::string>{"the", "ships", "bell", "rang", "twice", "at", "6", "oclock"}));
  EXPECT_EQ(facts::folded_words("na\u00efve, well-read"), (std::vector<std::string>{"na\u00efve", "well", "read"}));
  EXPECT_EQ(facts::folded_words(" -- "), std::vector<std::string>{});
}

TEST(OwnWords, ARunOfEightSharedWordsIsCopiedAndSevenIsNot) {
  // A dictionary's sentence (made up for this test) and texts that take runs of it.
  const std::string dictionary = "To hurry away from a place in secret, usually so as to escape the law or a debt.";
  struct Case {
    const char* label;
    const char* ours;
    int run;
  };
  const Case cases[] = {
      {"eight in a row", "He chose to hurry away from a place in secret that night.", 8},
      {"seven in a row", "He chose to hurry away from a place in broad daylight.", 7},
      {"eight, case and punctuation folded", "TO HURRY -- away, from: a \"place\" in SECRET!", 8},
      {"the whole sentence", "To hurry away from a place in secret, usually so as to escape the law or a debt.", 18},
      {"the same words in another order", "In secret, from a place, away to hurry: a debt or the law.", 3},
      {"seven, a word between, then seven", "so as to escape the law or debt, and to hurry away from a place in", 7},
      {"nothing shared", "Small falcons hover.", 0},
  };
  kt::each_case(cases, [&](const Case& c) {
    const std::string run = facts::longest_shared_run(facts::folded_words(c.ours), facts::folded_words(dictionary));
    EXPECT_EQ(facts::run_length(run), c.run) << run;
    EXPECT_EQ(copied(c.ours, dictionary), c.run >= 8);
  });
  EXPECT_EQ(facts::longest_shared_run(facts::folded_words("we hurry away from here"), facts::folded_words(dictionary)),
            "hurry away from");
}

TEST(OwnWords, NoEntrySharesARunOfEightWordsWithItsHeadwordsDictionaries) {
  facts::WordNet wordnet;
  facts::Gcide gcide;
  std::string error;
  ASSERT_TRUE(wordnet.load("/usr/share/wordnet", error)) << error << "; apt install wordnet-base";
  ASSERT_TRUE(gcide.open("/usr/share/dictd/gcide.index", error)) << error << "; apt install dict-gcide";
  std::vector<std::string> problems;  // the fact check reports those of the entries
  const std::vector<facts::Entry> entries = facts::bundled_entries(KESTRAVO_SOURCE_DIR "/data", problems);
  ASSERT_FALSE(entries.empty());
  problems.clear();
  // "headword | part | reason", the part "definition", "example" or "origin".
  auto excepted = facts::exception_lines(KESTRAVO_SOURCE_DIR "/data/own-words-exceptions.txt", problems);
  for (const std::string& problem : problems) ADD_FAILURE() << problem;
  std::vector<std::string> headwords;
  for (const facts::Entry& entry : entries) headwords.push_back(entry.headword);
  std::vector<std::vector<std::string>> articles;
  ASSERT_TRUE(gcide.articles(headwords, articles, error)) << error;
  int compared = 0;
  for (std::size_t e = 0; e < entries.size(); ++e) {
    const facts::Entry& entry = entries[e];
    std::vector<std::pair<std::string, std::string>> theirs;  // source, text
    for (const facts::WordSense& sense : wordnet.senses(facts::ascii_folded(entry.headword)))
      theirs.push_back({"WordNet's " + sense.part + " gloss", sense.gloss});
    for (const std::string& article : articles[e]) theirs.push_back({"GCIDE's article", dict::gcide_plain(article)});
    const std::pair<const char*, const std::string*> parts[] = {
        {"definition", &entry.definition}, {"example", &entry.example}, {"origin", &entry.origin}};
    for (const auto& [part, ours] : parts) {
      std::string worst, source;
      for (const auto& [from, text] : theirs) {
        const std::string run = facts::longest_shared_run(facts::folded_words(*ours), facts::folded_words(text));
        if (facts::run_length(run) > facts::run_length(worst)) {
          worst = run;
          source = from;
        }
      }
      ++compared;
      const auto exception = excepted.find({entry.headword, part});
      const bool is_copied = facts::run_length(worst) >= copied_run;
      if (exception != excepted.end()) {
        EXPECT_TRUE(is_copied) << entry.where() << ": " << part
                               << " is excepted in own-words-exceptions.txt, but shares no run of " << copied_run
                               << " words: take the line out";
        excepted.erase(exception);
        continue;
      }
      EXPECT_FALSE(is_copied) << entry.where() << ": the " << part << " shares " << facts::run_length(worst)
                              << " words in a row with " << source << ": \"" << worst << "\"";
    }
  }
  for (const auto& [key, reason] : excepted)
    ADD_FAILURE() << "own-words-exceptions.txt: " << key.first << " | " << key.second << ": no such entry";
  std::printf("own words: %zu entries, %d texts compared with WordNet and GCIDE\n", entries.size(), compared);
}

}  // namespace
