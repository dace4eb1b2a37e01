// Words worth learning: what --pick leaves out (inflected forms, names, obsolete words, bare
// cross-references, forms without grammar), the user's own rules (--pos, --common, lengths),
// and a word list's inflected or misspelt words. Every dictionary here is made up for the test.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"
#include "tests/tools/dict_fixture.h"
#include "tools/dict/build.h"

namespace {

class PickTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // WordNet's knowledge of English: lemmas, their counts and an exception list.
    fixture::write_wordnet(dir / "wn",
                           {
                               {"noun", {"house"}, "a building to live in"},
                               {"noun", {"news"}, "new information"},
                               {"noun", {"mouse"}, "a small rodent"},
                               {"verb", {"glide"}, "to move smoothly"},
                               {"noun", {"Zorbia"}, "a made-up country"},
                               {"adj", {"quick"}, "fast"},
                           });
    fixture::put(dir / "wn" / "noun.exc", "mice mouse\n");
    fixture::put(dir / "wn" / "cntlist.rev", "house%1:06:00:: 1 40\nnews%1:10:00:: 1 12\nglide%2:38:00:: 1 2\n");
    setenv("WNSEARCHDIR", (dir / "wn").c_str(), 1);
    fixture::write_dictd(dir, "freedict-eng-zzz",
                         {
                             {"glide", "glide <v>\nglissade\n"},
                             {"glided", "glided <v>\nglissa\n"},
                             {"house", "house <n>\nmaison\n"},
                             {"houses", "houses <n>\nmaisons\n"},
                             {"mouse", "mouse <n>\nsouris\n"},
                             {"news", "news <n>\nnouvelles\n"},
                             {"Paris", "Paris <pn>\nParis\n"},
                             {"quick", "quick <adj>\nrapide\n"},
                             {"quickly", "quickly <adv>\nSee quick.\n"},
                         });
    fixture::write_dictd(dir, "freedict-deu-zzz",
                         {
                             {"Haus", "Haus <neut, n, sg>\nhouse\n"},
                             {"Häuser", "Häuser <pl>\nhouses\n"},
                             {"polstern", "polstern <v, trans>\npad\n"},
                             {"polstert", "polstert\npads\n see: {polstern}\n"},
                             {"schnell", "schnell <adj>\nquick\n"},
                             {"école", "école <n, fem>\nschool\n"},
                         });
  }
  void TearDown() override {
    unsetenv("WNSEARCHDIR");
    ToolTest::TearDown();
  }

  // The headwords of a pick of all there are, in any order; empty when it is refused.
  std::set<std::string> picked(const std::string& name, int count, const dict::PickRules& rules = {}) {
    dict::Request request;
    request.dictionary = path(name + ".index");
    request.pick = count;
    request.rules = rules;
    dict::Outcome outcome;
    std::string error;
    std::set<std::string> words;
    if (!dict::build_source(request, outcome, error)) return words;
    for (std::size_t at = outcome.source.find("\n ^B"); at != std::string::npos;
         at = outcome.source.find("\n ^B", at + 1))
      words.insert(outcome.source.substr(at + 4, outcome.source.find("^b", at) - at - 4));
    return words;
  }
};

TEST_F(PickTest, FormsNamesAndCrossReferencesAreLeftOut) {
  // English by WordNet: "houses" and "glided" are forms of lemmas, "news" is a lemma itself;
  // "Paris" is a name, "quickly" only points to "quick".
  EXPECT_EQ(picked("freedict-eng-zzz", 5), (std::set<std::string>{"glide", "house", "mouse", "news", "quick"}));
  EXPECT_TRUE(picked("freedict-eng-zzz", 6).empty());  // there are no more
  // Another language by its grammar: a plural, and a form listed without any grammar in a
  // dictionary that gives it everywhere else.
  EXPECT_EQ(picked("freedict-deu-zzz", 4), (std::set<std::string>{"Haus", "polstern", "schnell", "école"}));
}

TEST_F(PickTest, TheUsersRulesNarrowThePick) {
  struct Case {
    const char* label;
    dict::PickRules rules;
    std::set<std::string> words;
  };
  const Case cases[] = {
      {"nouns", {{"noun"}, false, 0, 0}, {"house", "mouse", "news"}},
      {"verbs and adjectives", {{"verb", "adjective"}, false, 0, 0}, {"glide", "quick"}},
      {"common", {{}, true, 0, 0}, {"house", "news"}},  // met 5 times or more
      {"at least 5 letters", {{}, false, 5, 0}, {"glide", "house", "mouse", "quick"}},
      {"at most 4 letters", {{}, false, 0, 4}, {"news"}},
  };
  kt::each_case(cases, [&](const Case& c) {
    EXPECT_EQ(picked("freedict-eng-zzz", static_cast<int>(c.words.size()), c.rules), c.words);
    EXPECT_TRUE(picked("freedict-eng-zzz", static_cast<int>(c.words.size()) + 1, c.rules).empty());
  });
}

TEST_F(PickTest, AWordListFindsBaseFormsAndNamesTheClosestHeadwords) {
  struct Case {
    const char* dictionary;
    const char* word;
    const char* headline;  // of the entry written, or empty
    const char* missing;   // what is said of the word, or empty
  };
  const Case cases[] = {
      {"freedict-eng-zzz", "mice", " ^Bmouse^b   ^Rnoun^r", ""},
      {"freedict-eng-zzz", "houses", " ^Bhouse^b   ^Rnoun^r", ""},
      {"freedict-deu-zzz", "Ecole", "", "Ecole: not in PATH; did you mean école?"},
      {"freedict-deu-zzz", "polsterm", "", "polsterm: not in PATH; did you mean polstern or polstert?"},
      {"freedict-deu-zzz", "xylophon", "", "xylophon: not in PATH"},
  };
  kt::each_case(cases, [&](const Case& c) {
    dict::Request request;
    request.dictionary = path(std::string(c.dictionary) + ".index");
    request.words = {c.word};
    dict::Outcome outcome;
    std::string error;
    EXPECT_EQ(dict::build_source(request, outcome, error), *c.headline != '\0') << error;
    if (*c.headline != '\0') {
      EXPECT_NE(outcome.source.find(std::string("\n") + c.headline + "\n"), std::string::npos) << outcome.source;
    }
    std::string said = c.missing;
    if (const std::size_t at = said.find("PATH"); at != std::string::npos) said.replace(at, 4, request.dictionary);
    EXPECT_EQ(outcome.missing, said.empty() ? std::vector<std::string>{} : std::vector<std::string>{said});
  });
}

}  // namespace
