// One day, one word, all of it: a headword's articles made one entry with the main meaning
// first, and the English inflections that lead an inflected form to its base. Every article is
// made up for the test in the dictionaries' layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"
#include "tests/tools/dict_fixture.h"
#include "tools/dict/build.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/inflection.h"

namespace {

// Checks how the dictionary tools merge the articles of one headword and trace an inflected form
// to its base. GatherTest writes a small dictd dictionary before each test, and its tests read the
// finished source text that made() builds from it. The WordNet test writes its own database, opens
// it directly and inspects the Entry before any layout. The inflection test needs no files: it
// fills an Inflections object with exceptions and queries it.
class GatherTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // The lesser article comes first on purpose: the suffix before "Head", the fish before the
    // ability, the wood splitter before the stream, the verb "Skink" before the noun. Entries that
    // merely kept the file's order would fail.
    fixture::write_dictd(
        dir, "homographs",
        {
            {"-head", "-head \\-head\\, suff. A form of -hood.\n"},
            {"Head", "Head \\Head\\, n.\n   1. The top part of the body, where the brain is.\n   2. A leader.\n"},
            {"Power", "Power \\Pow\"er\\, n. (Zool.) Same as {Poor}, the fish.\n"},
            {"Power", "Power \\Pow\"er\\, n. [OF. poeir.]\n   1. Ability to act or to do.\n   2. Strength.\n"},
            {"River", "River \\Riv\"er\\, n.\n   One who splits wood.\n   [1913 Webster]\n"},
            {"River",
             "River \\Riv\"er\\, n. [F. rivi[`e]re.]\n"
             "   1. A large stream of water that flows into the sea, a lake, or\n"
             "      another stream.\n   2. A copious flow; as, rivers of ink.\n"},
            {"River", "River \\Riv\"er\\, v. i.\n   To hunt by a river. [Obs.]\n"},
            {"Road", "Road \\Road\\, n.\n   1. A journey. [Obs.]\n   2. An open way for travel.\n"},
            {"Skink", "Skink \\Skink\\, v. t.\n   To pour out drink.\n"},
            {"Skink", "Skink \\Skink\\, n.\n   A small lizard with smooth scales.\n"},
        });
  }

  std::string made(const std::string& words_or_pick) {
    dict::Request request;
    request.dictionary = path("homographs.index");
    // An empty argument asks for a pick. The ten articles make five headwords, since "-head" joins
    // "Head", so a pick of five has to take them all and the result doesn't depend on which are
    // chosen.
    if (words_or_pick.empty()) request.pick = 5;
    else request.words = {words_or_pick};
    dict::Outcome outcome;
    std::string error;
    EXPECT_TRUE(dict::build_source(request, outcome, error)) << error;
    return outcome.source;
  }
};

TEST_F(GatherTest, AWordShowsAllItsArticlesTheMainMeaningFirst) {
  struct Case {
    const char* word;
    std::vector<std::string> lines;  // the entry's lines after the headline and its blank
  };
  // Senses are numbered across articles: the stream's two come first, then the wood splitter as 3
  // and the obsolete verb as 4. "road" shows the same within one article, where the obsolete sense
  // 1 drops behind sense 2.
  const Case cases[] = {
      {"river",
       {" 1. A large stream of water that flows into the sea, a lake, or another", "    stream.",
        " 2. A copious flow; as, rivers of ink.", " 3. One who splits wood.",
        " 4. (intransitive verb) To hunt by a river. (obsolete)"}},
      {"head", {" 1. The top part of the body, where the brain is.", " 2. A leader.", " 3. (suffix) A form of -hood."}},
      {"power", {" 1. Ability to act or to do.", " 2. Strength.", " 3. (Zool.) Same as Poor, the fish."}},
      {"road", {" 1. An open way for travel.", " 2. A journey. (obsolete)"}},
      {"skink", {" 1. A small lizard with smooth scales.", " 2. (transitive verb) To pour out drink."}},
  };
  kt::each_case(cases, [&](const Case& c) {
    const std::string source = made(c.word);
    std::string expected;
    for (const std::string& line : c.lines) expected += line + "\n";
    // Finds the headline, then the blank line after it; adding 2 steps over both newlines to the
    // first sense.
    const std::size_t body = source.find("\n\n", source.find("\n ^B")) + 2;
    // Comparing everything up to the next "@@" makes an extra sense fail as well as a missing one.
    EXPECT_EQ(source.substr(body, source.find("@@", body) - body), expected) << c.word << "\n" << source;
  });
  // The headline names the main article's part of speech; only senses of another kind carry theirs
  // in brackets.
  EXPECT_NE(made("head").find(" ^BHead^b   ^Rnoun^r\n"), std::string::npos) << made("head");
}

TEST_F(GatherTest, APickShowsEachHeadwordOnceWithAllItsArticles) {
  const std::string source = made("");
  for (const char* headline : {"^BHead^b", "^BPower^b", "^BRiver^b", "^BRoad^b", "^BSkink^b"}) {
    const std::size_t at = source.find(headline);
    EXPECT_NE(at, std::string::npos) << headline << "\n" << source;
    // If the headline was not found, at + 1 wraps to 0 and this search finds nothing either, so
    // only the first check fails.
    EXPECT_EQ(source.find(headline, at + 1), std::string::npos) << headline << " twice\n" << source;
  }
  EXPECT_NE(source.find(" 2. (transitive verb) To pour out drink."), std::string::npos) << source;
}

class WordNetGatherTest : public ToolTest {};

// The part of speech met most often comes first, and an example is one that uses the headword
// itself (or an inflected form), never only a synonym of it.
TEST_F(WordNetGatherTest, PartsOfSpeechByTheirCountsAndExamplesThatUseTheWord) {
  fixture::write_wordnet(dir / "wn",
                         {
                             {"noun", {"zorble", "zorb"}, "a made-up animal; \"the zorble sang\""},
                             {"verb", {"zorb", "zorble"}, "to roll; \"two zorbed down the hill\""},
                             {"noun", {"glim", "blink"}, "a faint light; \"a blink of light\""},
                         });
  // The last number of each line is the count, and the digit after % tells noun (1) from verb (2).
  // "zorb" is thus a verb by 9 to 2, though its noun is written first, while "zorble" has a count
  // only as a noun.
  fixture::put(dir / "wn" / "cntlist.rev", "zorb%2:38:00:: 1 9\nzorb%1:05:00:: 1 2\nzorble%1:05:00:: 1 4\n");
  std::string error;
  const std::unique_ptr<dict::Dictionary> wordnet = dict::open_dictionary((dir / "wn").string(), error);
  ASSERT_TRUE(wordnet) << error;
  struct Case {
    const char* word;
    const char* part_of_speech;
    const char* first_sense;
    const char* example;
  };
  const Case cases[] = {
      {"zorb", "verb", "to roll", "two zorbed down the hill"},
      {"zorble", "noun", "a made-up animal", "the zorble sang"},
      {"glim", "noun", "a faint light", ""},  // the only example shows "blink"
  };
  kt::each_case(cases, [&](const Case& c) {
    const auto found = wordnet->matches({c.word});
    // One match is expected even for a word that is both noun and verb. The assertion also guards
    // the found[0][0] below.
    ASSERT_EQ(found[0].size(), 1u) << c.word;
    dict::Entry entry;
    ASSERT_TRUE(wordnet->entry(found[0][0], entry, error)) << error;
    EXPECT_EQ(entry.part_of_speech, c.part_of_speech) << c.word;
    ASSERT_FALSE(entry.senses.empty()) << c.word;
    EXPECT_EQ(entry.senses[0].text, c.first_sense) << c.word;
    EXPECT_EQ(entry.example, c.example) << c.word;
  });
}

TEST(Inflections, BaseFormsByTheExceptionListsAndTheRules) {
  dict::Inflections inflections;
  inflections.add_exception("mice", "mouse");
  inflections.add_exception("went", "go");
  struct Case {
    const char* word;
    const char* base;  // one of the bases given
  };
  // Only the first two rely on the exceptions added above; "women" and the rest must come from the
  // rules, including a dropped double consonant (running), a restored e (making) and a capital
  // (Bigger).
  const Case cases[] = {{"mice", "mouse"},  {"went", "go"},     {"dishes", "dish"},  {"tried", "try"},
                        {"running", "run"}, {"making", "make"}, {"boxes", "box"},    {"cats", "cat"},
                        {"Bigger", "big"},  {"women", "woman"}, {"stopped", "stop"}, {"hoping", "hope"}};
  kt::each_case(cases, [&](const Case& c) {
    const std::vector<std::string> bases = inflections.bases(c.word);
    EXPECT_NE(std::find(bases.begin(), bases.end(), c.base), bases.end()) << c.word;
  });
  // A word already in its base form gives no bases, not itself.
  EXPECT_TRUE(inflections.bases("cat").empty());
  EXPECT_TRUE(inflections.uses("Two mice ran.", "mouse"));
  EXPECT_TRUE(inflections.uses("he was running late", "run"));
  // The underscore matches a space, and the phrase may be inflected too.
  EXPECT_TRUE(inflections.uses("we ate ice creams", "ice_cream"));
  // Whole words count: neither a shared beginning, as here, nor "cat" inside "scattering" is a
  // use.
  EXPECT_FALSE(inflections.uses("the zorble sang", "zorb"));
  EXPECT_FALSE(inflections.uses("a scattering", "cat"));
}

}  // namespace
