// Articles as GCIDE and FreeDict lay them out, read into entries, and the transliteration into
// code page 437. Every article here is made up for the test in the dictionaries' layout.
#include <gtest/gtest.h>

#include <string>

#include "tools/dict/entry.h"
#include "tools/dict/freedict.h"
#include "tools/dict/gcide.h"
#include "tools/dict/translit.h"

namespace {

std::vector<std::string> texts(const dict::Entry& entry) {
  std::vector<std::string> out;
  for (const dict::Sense& sense : entry.senses) out.push_back(sense.text);
  return out;
}

TEST(Gcide, HeaderWithEtymologyAndNumberedSensesQuotationAsExample) {
  const dict::Entry entry = dict::parse_gcide(
      "Zorble \\Zor\"ble*ment`\\ (z[=o]r\"b'l), n.; pl. {Zorbles}. [OF. zorbel, fr. L.\n"
      "   zorbus [root]12.] (Zool.)\n"
      "   [1913 Webster]\n"
      "   1. A small made-up animal of the {hedge}; --\n"
      "      called also {zorb}. --Nobody.\n"
      "      [1913 Webster]\n"
      "\n"
      "            The zorble sings at dusk,\n"
      "            and none hears it.\n"
      "                                                  --Anon.\n"
      "      [1913 Webster]\n"
      "\n"
      "   Note: A note that is no sense.\n"
      "\n"
      "   2. (Fig.) A trifle.\n"
      "\n"
      "   {Zorble tree}, a tree of zorbles.\n"
      "\n"
      "Zorble \\Zor\"ble\\, v. t.\n"
      "   To do as a zorble does.\n");
  EXPECT_EQ(entry.headword, "Zorble");
  EXPECT_EQ(entry.pronunciation, "Zor'ble-ment'");
  EXPECT_EQ(entry.part_of_speech, "noun");
  EXPECT_EQ(
      texts(entry),
      (std::vector<std::string>{"A small made-up animal of the hedge; -- called also zorb.", "(Fig.) A trifle."}));
  EXPECT_EQ(entry.example, "The zorble sings at dusk, and none hears it. (Anon.)");
}

TEST(Gcide, DefinitionInTheHeaderAndOtherSpellings) {
  struct Case {
    const char* article;
    const char* pos;
    const char* sense;
  };
  const Case cases[] = {
      {"Glim \\Glim\\, a. [Cf. {Glum}.]\n   Dim; faintly bright. --Poet.\n   [1913 Webster]\n", "adjective",
       "Dim; faintly bright."},
      {"glom-trot \\glom\"-trot`\\, glomtrot \\glom\"trot`\\v. i.\n   To glom along.\n   [PJC]\n", "intransitive verb",
       "To glom along."},
      {"Blet \\Blet\\, n. A spot of decay in fruit.\n   [1913 Webster]\n", "noun", "A spot of decay in fruit."},
  };
  for (const Case& c : cases) {
    const dict::Entry entry = dict::parse_gcide(c.article);
    EXPECT_EQ(entry.part_of_speech, c.pos) << c.article;
    EXPECT_EQ(texts(entry), std::vector<std::string>{c.sense}) << c.article;
  }
  EXPECT_TRUE(dict::looks_like_gcide("Blet \\Blet\\, n. A spot."));
  EXPECT_FALSE(dict::looks_like_gcide("blet /blɛ/ <n>\nspot\n"));
}

TEST(Gcide, AccentCodesAndBraces) {
  const std::pair<const char*, const char*> cases[] = {
      {"caf['e]",
       "caf"
       "e\u0301"},
      {"[ae]on", "æon"},
      {"{See} {this}", "See this"},
      {"n[=o]", "no\u0304"},
      {"[root]12 [deg]", "√12 °"},
      {"[Obs.]", "[Obs.]"},
      {"[1913 Webster]", "[1913 Webster]"},
      {"a [ b", "a [ b"},
      {"[\"o]l", "o\u0308l"},
      {"[=oo]", "o\u0304o"},
  };
  for (const auto& [marked, plain] : cases) EXPECT_EQ(dict::gcide_plain(marked), plain) << marked;
}

TEST(FreeDict, FirstLineSensesAndNotes) {
  const dict::Entry entry = dict::parse_freedict(
      "abat-vent /abavɑ̃/ <n, masc>\n1. chimney cowl <n>\n2. [tech.] {louvre}, shutter\n   Synonym: {abris}\n see: "
      "{vent}\n"
      "         Note: wind\n");
  EXPECT_EQ(entry.headword, "abat-vent");
  EXPECT_EQ(entry.pronunciation, "abavɑ̃");
  EXPECT_EQ(entry.part_of_speech, "noun, masculine");
  EXPECT_EQ(texts(entry), (std::vector<std::string>{"chimney cowl", "[tech.] louvre, shutter"}));

  const std::pair<const char*, const char*> grammar[] = {{"Gleis /ɡlaɪs/ <neut, n, sg>\ntrack\n", "noun, neuter"},
                                                         {"gehen <v, intrans>\ngo\n", "verb, intransitive"},
                                                         {"ohne Form\nformless\n", ""},
                                                         {"bald /balt/\nsoon\n", ""}};
  for (const auto& [article, pos] : grammar) EXPECT_EQ(dict::parse_freedict(article).part_of_speech, pos) << article;
  EXPECT_EQ(dict::parse_freedict("ohne Form\nformless\n").headword, "ohne Form");
}

TEST(Entry, UsableEntries) {
  const auto make = [](const char* headword, const char* pos, const char* sense) {
    dict::Entry entry{headword, "", pos, {}, ""};
    if (*sense != '\0') entry.senses.push_back({"", sense});
    return entry;
  };
  EXPECT_TRUE(dict::usable(make("zorble", "noun", "a small animal")));
  EXPECT_TRUE(dict::usable(make("été", "noun", "summer")));
  EXPECT_FALSE(dict::usable(make("zorble", "noun", "")));
  EXPECT_FALSE(dict::usable(make("ZRB", "noun", "a zorble-radio beacon")));
  EXPECT_FALSE(dict::usable(make("zrb", "abbreviation", "zorble")));
  EXPECT_FALSE(dict::usable(make("zorb", "noun", "See Zorble.")));
  EXPECT_FALSE(dict::usable(make("zorb", "noun", "same as zorble")));
  EXPECT_FALSE(dict::usable(make("zorb", "noun", "an abbreviation for zorble")));
}

TEST(Translit, NearestCodePage437FormsAndCounts) {
  struct Case {
    const char* in;
    const char* out;
    long changed, dropped;
  };
  const Case cases[] = {
      {"été à Noël", "été à Noël", 0, 0},
      {"œuvre Œdipe", "oeuvre OEdipe", 2, 0},
      {"Łódź", "Lódz", 2, 0},
      {"e\u0301te\u0301", "été", 0, 0},  // decomposed accents join their letters
      {"o\u0304", "o", 0, 1},            // the macron has no place: it goes
      {"Ça", "Ca", 1, 0},                // its byte 128 would read as a blank
      {"“quoted” — dash…", "\"quoted\" -- dash...", 4, 0},
      {"a\tb\nc", "a b c", 0, 0},
      {"ʒ", "", 0, 1},
      {"ɛ ɑ", "ε α", 2, 0},
      {"π ½ ░", "π ½ ░", 0, 0},
      {"\x01•", "*", 1, 1},  // a control goes; the bullet's byte is the run code
      {"a\x1B"
       "b\x1F"
       "c\x7F",
       "abc", 0, 3},           // controls never become the glyphs of their bytes (arrow, triangle, house)
      {"ok\xC3", "ok", 0, 1},  // malformed UTF-8
  };
  for (const Case& c : cases) {
    dict::CharCount count;
    EXPECT_EQ(dict::to_cp437(c.in, count), c.out) << c.in;
    EXPECT_EQ(count.changed, c.changed) << c.in;
    EXPECT_EQ(count.dropped, c.dropped) << c.in;
  }
  EXPECT_TRUE(dict::fully_shown("pulε"));
  EXPECT_TRUE(dict::fully_shown("pulɛ"));
  EXPECT_FALSE(dict::fully_shown("ʒe"));
  EXPECT_FALSE(dict::fully_shown("abɑ̃"));
}

}  // namespace
