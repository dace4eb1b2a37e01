// Whole dictionaries that the tests write (dictd's and WordNet's layout) made into data-file
// sources, and the sources read back by kestravo-pack's encoder.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"
#include "tests/tools/dict_fixture.h"
#include "tools/dict/build.h"
#include "tools/dict/dictd.h"
#include "tools/dict/dictionary.h"
#include "tools/pack/pack.h"

namespace {

// A request by word list. An empty dictionary is a marker that DictSourceTest::build replaces with
// tiny.index, so a test that calls dict::build_source itself has to pass a path. An empty title
// leaves the heading to the dictionary.
dict::Request asked(const std::vector<std::string>& words, const std::string& dictionary = "",
                    const std::string& title = "") {
  dict::Request request;
  request.dictionary = dictionary;
  request.words = words;
  request.title = title;
  return request;
}

// A request by number. The seed has no default, so each test states the one its choice depends on.
dict::Request picked(int count, std::uint64_t seed, const std::string& dictionary = "") {
  dict::Request request;
  request.dictionary = dictionary;
  request.pick = count;
  request.seed = seed;
  return request;
}

class DictSourceTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // Seven index lines, the title's among them. Blet carries a source note that must not be
    // shown, Glim has numbered senses, Glom refers to another word, and Zorb holds two markup
    // characters and a letter that code page 437 lacks.
    fixture::write_dictd(dir, "tiny",
                         {
                             {"00-database-short", "00-database-short\n   Tiny Test Dictionary ver. 1.0\n"},
                             {"Blet", "Blet \\Blet\\, n. A spot of decay in fruit.\n   [1913 Webster]\n"},
                             {"Blet tree", ""},  // points into the article of Blet
                             {"BLT", "BLT \\BLT\\, n. A sandwich.\n"},
                             {"Glim", "Glim \\Glim\\, a.\n   1. Dim.\n   2. Faint.\n"},
                             {"Glom", "Glom \\Glom\\, v. t. See {Glim}.\n"},
                             {"Zorb", "Zorb \\Zorb\\, n. A ball that holds ~ and ^ and œ.\n"},
                         });
  }

  // The request is taken by value because an empty dictionary is filled in here. A wrong result is
  // an EXPECT, since gtest's fatal checks need a function that returns void; the test goes on with
  // whatever outcome build_source left.
  dict::Outcome build(dict::Request request, bool ok = true) {
    if (request.dictionary.empty()) request.dictionary = path("tiny.index");
    dict::Outcome outcome;
    std::string error;
    EXPECT_EQ(dict::build_source(request, outcome, error), ok) << error;
    // Overwritten by each build, successful or not, so a test must read it before it builds again.
    last_error = error;
    return outcome;
  }

  std::string last_error;
};

// A missing word takes no number: glim is 1, nowhere is passed over and Blet is 2. "blet tree"
// shares Blet's text, so it comes out as 3 under Blet's headword.
TEST_F(DictSourceTest, WordsInTheirOrderWithTheMissingNamed) {
  const dict::Outcome outcome = build(asked({"glim", "nowhere", "Blet", "blet tree"}));
  // Comparing the whole source also fixes what is dropped or rewritten on the way: "ver. 1.0", the
  // headword repeated between backslashes and "[1913 Webster]" go, while "a." becomes adjective
  // and "n." noun.
  EXPECT_EQ(outcome.source,
            "@ Tiny Test Dictionary\n@H made by kestravo-dict from " + path("tiny.index") +
                "\n"
                "@H 1. Glim\n ^BGlim^b   ^Radjective^r\n\n 1. Dim.\n 2. Faint.\n@@\n"
                "@H 2. Blet\n ^BBlet^b   ^Rnoun^r\n\n A spot of decay in fruit.\n@@\n"
                "@H 3. Blet\n ^BBlet^b   ^Rnoun^r\n\n A spot of decay in fruit.\n@@\n");
  EXPECT_EQ(outcome.entries, 3);
  EXPECT_EQ(outcome.missing, std::vector<std::string>{"nowhere: not in " + path("tiny.index")});
  // The comparison above would not show that the encoder accepts such a source, so it is encoded
  // as well.
  std::string stored;
  std::vector<pack::Problem> problems;
  EXPECT_TRUE(pack::encode_source(outcome.source, false, stored, problems));
}

// In an entry's text ~ and ^ are doubled to stand for themselves, but the title line takes a
// single ^ as it is.
TEST_F(DictSourceTest, MarkupAndCharactersOutsideTheCodePage) {
  const dict::Outcome outcome = build(asked({"zorb"}, "", "Zorbs ^ all the way"));
  EXPECT_NE(outcome.source.find("\n A ball that holds ~~ and ^^ and oe.\n"), std::string::npos) << outcome.source;
  EXPECT_TRUE(outcome.source.starts_with("@ Zorbs ^ all the way\n"));
  // The count is of œ alone: it is one character although two letters replace it, and doubling ~
  // and ^ is no change of character.
  EXPECT_EQ(outcome.chars.changed, 1);
  EXPECT_EQ(outcome.chars.dropped, 0);
}

TEST_F(DictSourceTest, PickTakesUsableHeadwordsOnlyAndTheSeedDecides) {
  // Of the six headwords only Blet, Glim and Zorb have an entry of their own worth a day: BLT
  // is an acronym, Glom only points elsewhere, "Blet tree" is not letters only.
  const dict::Outcome all = build(picked(3, 7));
  // Three are asked for and three are usable, so the seed cannot alter which words are there; the
  // checks by name below rest on that.
  EXPECT_EQ(all.entries, 3);
  // Asked for more than there are, it says so and gives nothing.
  build(picked(10, 7), false);
  EXPECT_EQ(last_error, path("tiny.index") + ": only 3 of 7 headwords have a usable entry; asked for 10");
  for (const char* word : {"^BBlet^b", "^BGlim^b", "^BZorb^b"})
    EXPECT_NE(all.source.find(word), std::string::npos) << word;
  for (const char* word : {"BLT", "Glom"}) EXPECT_EQ(all.source.find(word), std::string::npos) << word;
  // The same seed gives the same choice; over a few seeds the first word changes.
  EXPECT_EQ(build(picked(2, 7)).source, build(picked(2, 7)).source);
  std::set<std::string> firsts;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    const std::string source = build(picked(1, seed)).source;
    // The heading is the same for each seed, so it is cut off. With one pick, what follows "@H 1."
    // is that one entry.
    firsts.insert(source.substr(source.find("@H 1.")));
  }
  EXPECT_GT(firsts.size(), 1u);
}

// Other scripts come out in Latin letters, and what the screen will show decides: a headword
// that cannot be shown is not picked, two that look alike on the screen are one day, and a
// dictionary of too few headwords that can be shown is refused with the reason.
TEST_F(DictSourceTest, OtherScriptsAreShownInLatinLettersOrRefused) {
  fixture::write_dictd(dir, "eng-rus",
                       {{"water", "water /wɔːtə/\nвода\n"},
                        {"tea", "tea /tiː/\nчай\n"},
                        {"zvíře", "zvíře\nan animal\n"},
                        {"zvírě", "zvírě\na made-up twin\n"},
                        {"symbols", "symbols\n\u6c34\n"}});
  // "symbols" is in the index, but its one Han character leaves nothing to show, so it is listed
  // as missing with a reason of its own.
  const dict::Outcome rus = build(asked({"water", "tea", "symbols"}, path("eng-rus.index")));
  EXPECT_NE(rus.source.find("\n ^Bwater^b"), std::string::npos) << rus.source;
  EXPECT_NE(rus.source.find("\n voda\n"), std::string::npos) << rus.source;
  EXPECT_NE(rus.source.find("\n chay\n"), std::string::npos) << rus.source;
  EXPECT_EQ(rus.entries, 2);
  EXPECT_EQ(rus.missing, std::vector<std::string>{"symbols: nothing of its entry can be shown in code page 437"});
  // Code page 437 has í but neither ř nor ě. One word loses the mark on its r, the other that on
  // its e, and both read zvíre. The first asked for keeps its day and the second goes to twins.
  const dict::Outcome twins = build(asked({"zvíře", "zvírě"}, path("eng-rus.index")));
  EXPECT_EQ(twins.entries, 1);
  EXPECT_EQ(twins.twins, std::vector<std::string>{"zvírě"});
  EXPECT_EQ(twins.twin_example, "zvírě as zvíre");

  // The articles are plain English, so it is the headwords that rule out four of the five.
  std::vector<fixture::Article> kanji;
  for (const char* word : {"\u6c34", "\u706b", "\u6728", "\u91d1", "mizu"})
    kanji.push_back({word, std::string(word) + "\nwater or the like\n"});
  fixture::write_dictd(dir, "jpn-eng", kanji);
  build(picked(3, 1, path("jpn-eng.index")), false);
  EXPECT_EQ(last_error,
            path("jpn-eng.index") +
                ": 1 of 5 headwords can be shown in code page 437 (the rest are mostly Han); "
                "asked for 3");
}

// The title is the first line of text of the "00-database-short" article, whatever blank lines
// come before it; an article with none leaves the dictionary its file's name.
TEST_F(DictSourceTest, TitleIsTheFirstLineOfTextOfTheShortArticle) {
  struct Case {
    const char* name;
    const char* article;
    const char* title;
  };
  // In the second case the article starts with its text, so a reader cannot simply skip the first
  // line. In the last, nothing follows the headword line and the title falls back to "blank", the
  // file's name.
  const Case cases[] = {
      {"plain", "00-database-short\n   Made-up Words ver. 2\n", "Made-up Words ver. 2"},
      {"no-headword-line", "Made-up Words\n", "Made-up Words"},
      {"after-a-blank", "00-database-short\n\n  \n   Made-up Words\n", "Made-up Words"},
      {"blank", "00-database-short\n  \n\n", "blank"},
  };
  kt::each_case(cases, [&](const Case& c) {
    fixture::write_dictd(dir, c.name, {{"00-database-short", c.article}, {"zorb", "zorb\n a ball\n"}});
    std::string error;
    const std::unique_ptr<dict::Dictionary> dictionary = dict::open_dictd(path(std::string(c.name) + ".index"), error);
    // ASSERT returns from the lambda only: a dictionary that fails to open ends its own case
    // before title() is called on a null pointer.
    ASSERT_NE(dictionary, nullptr) << error;
    // title() keeps "ver. 2". The version is dropped later, when the source is made, as the first
    // test shows.
    EXPECT_EQ(dictionary->title(), c.title);
  });
}

TEST_F(DictSourceTest, DictionariesThatCannotBeReadSaySo) {
  fixture::write_dictd(dir, "short", {{"Blet", "Blet \\Blet\\, n. A spot.\n"}});
  // BAA is 1 * 64 * 64 = 4096 in dictd's base 64 digits, against an article of 24 bytes.
  fixture::put(dir / "short.index", "Blet\tA\tBAA\n");  // points beyond its text
  fixture::put(dir / "alone.index", "Blet\tA\tB\n");
  struct Case {
    std::string dictionary;
    const char* says;
  };
  const Case cases[] = {
      {path("short.index"), "points beyond the end of"},
      {path("alone.index"), "is missing"},
      {path("none.index"), "no such index"},
      {"no-such-dictionary-here", "no dictionary no-such-dictionary-here (looked in /usr/share/dictd"},
  };
  kt::each_case(cases, [&](const Case& c) {
    build(asked({"blet"}, c.dictionary), false);
    EXPECT_NE(last_error.find(c.says), std::string::npos) << c.dictionary << ": " << last_error;
  });
}

class WordNetSourceTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    // zorble stands in three synsets, once with a capital and once as a verb, so its entry has to
    // be gathered across spellings and files. The (a) after glim is WordNet's marker for an
    // adjective's position, not part of the word.
    fixture::write_wordnet(
        dir / "wn",
        {
            {"noun", {"zorble", "zorb"}, "a small made-up animal; \"the zorble sang\"; \"a second example\""},
            {"noun", {"Zorble"}, "a made-up town"},
            {"verb", {"zorble"}, "to behave as a zorble does"},
            {"adj", {"glim(a)"}, "faintly bright"},
            {"noun", {"ZRB"}, "a zorble-radio beacon"},
        });
  }
};

TEST_F(WordNetSourceTest, SensesOfEveryPartOfSpeechAndTheFirstExample) {
  std::string error;
  const std::unique_ptr<dict::Dictionary> wordnet = dict::open_dictionary((dir / "wn").string(), error);
  ASSERT_TRUE(wordnet) << error;
  // One list comes back for each word asked, in the order asked. An unknown word gets an empty
  // list, so found[i] still belongs to word i.
  const auto found = wordnet->matches({"Zorble", "glim", "nothing"});
  ASSERT_EQ(found[0].size(), 1u);
  ASSERT_EQ(found[1].size(), 1u);
  EXPECT_TRUE(found[2].empty());
  dict::Entry entry;
  ASSERT_TRUE(wordnet->entry(found[0][0], entry, error)) << error;
  EXPECT_EQ(entry.headword, "zorble");
  // The entry as a whole is a noun, like its first sense; the verb among its senses carries its
  // own label.
  EXPECT_EQ(entry.part_of_speech, "noun");
  ASSERT_EQ(entry.senses.size(), 3u);
  // The gloss ends before its quoted examples, the first of which goes to entry.example without
  // the quotation marks.
  EXPECT_EQ(entry.senses[0].text, "a small made-up animal");
  EXPECT_EQ(entry.senses[2].label, "verb");
  EXPECT_EQ(entry.example, "the zorble sang");
  // The same entry object is filled again, so the part of speech left from zorble must be
  // replaced.
  ASSERT_TRUE(wordnet->entry(found[1][0], entry, error)) << error;
  EXPECT_EQ(entry.part_of_speech, "adjective");
}

TEST_F(WordNetSourceTest, PickLeavesOutAcronymsAndBrokenFilesAreNamed) {
  dict::Outcome outcome;
  std::string error;
  ASSERT_TRUE(dict::build_source(picked(3, 1, (dir / "wn").string()), outcome, error)) << error;
  EXPECT_EQ(outcome.entries, 3);  // glim, zorb, zorble; not ZRB
  EXPECT_EQ(outcome.source.find("ZRB"), std::string::npos);
  EXPECT_TRUE(outcome.source.starts_with("@ English words from WordNet\n"));

  const std::string data = read("wn/data.noun");
  // zorb is a noun, so its lookup needs the file just cut, while the noun index still gives the
  // old offsets.
  fixture::put(dir / "wn" / "data.noun", data.substr(0, data.find('\n') + 1));  // the licence only
  EXPECT_FALSE(dict::build_source(asked({"zorb"}, (dir / "wn").string()), outcome, error));
  EXPECT_NE(error.find("the index and the data do not match"), std::string::npos) << error;
  // With no newline at its end the line counts as cut short. data.noun is still broken too, yet
  // the error names the verb index: the indexes are checked before an entry is fetched, even for a
  // word that is only a noun.
  fixture::put(dir / "wn" / "index.verb", "zorble v 1 0");
  EXPECT_FALSE(dict::build_source(asked({"zorb"}, (dir / "wn").string()), outcome, error));
  EXPECT_NE(error.find("index.verb: truncated index"), std::string::npos) << error;
}

}  // namespace
