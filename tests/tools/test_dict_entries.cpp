// Articles as GCIDE and FreeDict lay them out, read into entries, and the transliteration into
// code page 437. Every article here is made up for the test in the dictionaries' layout.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/table.h"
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
  // Only the two numbered paragraphs are senses. The note, the unnumbered paragraph on {Zorble
  // tree} and the second header with its verb sense must all stay out of the entry.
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
  // Taken from between the backslashes, not from the respelling in round brackets: both stress
  // marks, " and `, become ', and the * between syllables becomes -.
  EXPECT_EQ(entry.pronunciation, "Zor'ble-ment'");
  EXPECT_EQ(entry.part_of_speech, "noun");
  EXPECT_EQ(
      texts(entry),
      (std::vector<std::string>{"A small made-up animal of the hedge; -- called also zorb.", "(Fig.) A trifle."}));
  // The quotation under sense 1 becomes the example instead of part of the sense, its lines joined
  // and its source put in round brackets: "--Anon." gives "(Anon.)".
  EXPECT_EQ(entry.example, "The zorble sings at dusk, and none hears it. (Anon.)");
}

TEST(Gcide, DefinitionInTheHeaderAndOtherSpellings) {
  struct Case {
    const char* article;
    const char* pos;
    const char* sense;
  };
  // The definition may start on the line after the header or, as for Blet, right behind the part
  // of speech. The glom-trot header gives two spellings and has no comma or blank before "v. i.",
  // which must still be read as the part of speech.
  const Case cases[] = {
      {"Glim \\Glim\\, a. [Cf. {Glum}.]\n   Dim; faintly bright. --Poet.\n   [1913 Webster]\n", "adjective",
       "Dim; faintly bright."},
      {"glom-trot \\glom\"-trot`\\, glomtrot \\glom\"trot`\\v. i.\n   To glom along.\n   [PJC]\n", "intransitive verb",
       "To glom along."},
      {"Blet \\Blet\\, n. A spot of decay in fruit.\n   [1913 Webster]\n", "noun", "A spot of decay in fruit."},
  };
  kt::each_case(cases, [&](const Case& c) {
    const dict::Entry entry = dict::parse_gcide(c.article);
    EXPECT_EQ(entry.part_of_speech, c.pos) << c.article;
    EXPECT_EQ(texts(entry), std::vector<std::string>{c.sense}) << c.article;
  });
  EXPECT_TRUE(dict::looks_like_gcide("Blet \\Blet\\, n. A spot."));
  EXPECT_FALSE(dict::looks_like_gcide("blet /blɛ/ <n>\nspot\n"));
}

TEST(Gcide, AccentCodesAndBraces) {
  // Most marks come out as combining characters behind their letter, whichever side the code
  // writes them on: [=o] gives o then U+0304, [i^] gives i then U+0306. [=oo] marks the first o
  // alone, [oo^] both. A bracket that is no known code, or is never closed, passes through
  // unchanged. Blanks are not trimmed, so "a. [PJC]" keeps its last one.
  const std::pair<const char*, const char*> cases[] = {
      {"caf['e]",
       "caf"
       "e\u0301"},
      {"[ae]on", "æon"},
      {"{See} {this}", "See this"},
      {"n[=o]", "no\u0304"},
      {"[root]12 [deg]", "√12 °"},
      {"[Obs.]", "(obsolete)"},  // usage labels as a reader takes them
      {"x [R.]", "x (rare)"},
      {"[1913 Webster]", ""},  // where an article came from is no part of it
      {"a. [PJC]", "a. "},
      {"[WordNet 1.5 +PJC]", ""},
      {"[i^]t [oo^]", "i\u0306t o\u0306o\u0306"},  // a breve after its letters
      {"[imac] [aum] [-o] [ng]", "ī ä o\u0304 ŋ"},
      {"[they] came", "[they] came"},  // the editors' own brackets are the parser's
      {"a [ b", "a [ b"},
      {"[\"o]l", "o\u0308l"},
      {"[=oo]", "o\u0304o"},
  };
  for (const auto& [marked, plain] : cases) EXPECT_EQ(dict::gcide_plain(marked), plain) << marked;
}

// What is left of GCIDE's markup once it is decoded is made plain: nothing of it reaches the
// screen (no '[', '\\', '`' or '*').
TEST(Gcide, NoMarkupReachesTheEntry) {
  struct Case {
    const char* label;
    const char* article;
    const char* headword;
    std::vector<std::string> senses;
    const char* part_of_speech;
  };
  // The accent in Caf'e stands before its letter and ends up behind it. In the etymology of Zorb
  // the line starting "247." looks like a numbered sense but lies inside the brackets, so it
  // starts none. Blet has two bracket groups before its definition, and both are skipped. In
  // run-on words the stress and syllable marks vanish, Glim"mer*ous*ness giving Glimmerousness,
  // whereas a pronunciation keeps them in another form.
  const Case cases[] = {
      {"an accented headword as the index spells it",
       "Caf'e \\Ca`f['e]\"\\ (k[a^]*f[=a]\"), n. [F.]\n   A small eating place.\n",
       "Cafe\u0301",
       {"A small eating place."},
       "noun"},
      {"derived words run on after the sense",
       "Glim \\Glim\\, a.\n   Dim. -- Glim\"ly, adv. -- Glim\"mer*ous*ness, n.\n   [1913 Webster]\n",
       "Glim",
       {"Dim. -- Glimly, adv. -- Glimmerousness, n."},
       "adjective"},
      {"an etymology whose line begins with a number",
       "Zorb \\Zorb\\, n. [OE. zorbe, akin to G. zorbel. [root]75,\n   247. Cf. {Zorble}.]\n"
       "   1. A made-up ball.\n   2. A toy.\n",
       "Zorb",
       {"A made-up ball.", "A toy."},
       "noun"},
      {"forms and etymology in two groups",
       "Blet \\Blet\\, v. t. [imp. {Blot} (bl[o^]t)] [AS. blettan.]\n   To spot. [Obs.]\n",
       "Blet",
       {"To spot. (obsolete)"},
       "transitive verb"},
      {"the editors' brackets and a grave as a quote",
       "Glom \\Glom\\, n.\n   1. [Written also glomm.] A lump; as, `a glom of clay'.\n   2. A heap.\n",
       "Glom",
       {"(Written also glomm.) A lump; as, 'a glom of clay'.", "A heap."},
       "noun"},
  };
  kt::each_case(cases, [](const Case& c) {
    const dict::Entry entry = dict::parse_gcide(c.article);
    EXPECT_EQ(entry.headword, c.headword);
    EXPECT_EQ(texts(entry), c.senses);
    EXPECT_EQ(entry.part_of_speech, c.part_of_speech);
  });
}

TEST(FreeDict, FirstLineSensesAndNotes) {
  // Sense 1 loses its own <n>, and sense 2 turns [tech.] into (tech.). The Synonym, see and Note
  // lines join no sense, though they follow sense 2 directly.
  const dict::Entry entry = dict::parse_freedict(
      "abat-vent /abavɑ̃/ <n, masc>\n1. chimney cowl <n>\n2. [tech.] {louvre}, shutter\n   Synonym: {abris}\n see: "
      "{vent}\n"
      "         Note: wind\n");
  EXPECT_EQ(entry.headword, "abat-vent");
  EXPECT_EQ(entry.pronunciation, "abavɑ̃");
  EXPECT_EQ(entry.part_of_speech, "noun, masculine");
  EXPECT_EQ(texts(entry), (std::vector<std::string>{"chimney cowl", "(tech.) louvre, shutter"}));

  // The word class comes first whatever the order in the angle brackets, so <neut, n, sg> gives
  // "noun, neuter" and sg is left out. Without angle brackets the part of speech is empty.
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
    // An empty text adds no sense at all, so the case with "" tests an entry without senses rather
    // than one whose sense is empty.
    if (*sense != '\0') entry.senses.push_back({"", sense});
    return entry;
  };
  EXPECT_TRUE(dict::usable(make("zorble", "noun", "a small animal")));
  EXPECT_TRUE(dict::usable(make("été", "noun", "summer")));
  EXPECT_FALSE(dict::usable(make("zorble", "noun", "")));
  // The part of speech and the sense would pass, so the capitals of the headword decide. The next
  // case turns on the part of speech, and the last three on a sense that only refers to another
  // word.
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
    // Both count characters of the input, not letters written: щ becomes shch and adds one to
    // changed.
    long changed, dropped;
  };
  // Tab and newline become blanks and count as neither changed nor dropped. The string with \x1B
  // is split because b and c are hexadecimal digits and would be read as part of the escape before
  // them. A lone π is kept, while a Greek word is spelled out whole, so νερό counts 4.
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
      // Other scripts in Latin letters, word by word: Russian as English readers spell it.
      {"νερό", "neró", 4, 0},
      {"чай, щи и семья", "chay, shchi i sem'ya", 11, 0},
      {"ёлка", "yëlka", 4, 0},
      {"みず コーヒー", "mizu kohi", 6, 0},
      {"水", "", 0, 1},          // a kanji has no one reading: it goes
      {"2 π r", "2 π r", 0, 0},  // one Greek letter the code page has stays
      {"шалом שלום", "shalom slwm", 9, 0},
  };
  kt::each_case(cases, [&](const Case& c) {
    dict::CharCount count;
    EXPECT_EQ(dict::to_cp437(c.in, count), c.out) << c.in;
    EXPECT_EQ(count.changed, c.changed) << c.in;
    EXPECT_EQ(count.dropped, c.dropped) << c.in;
  });
  // A nearest form is enough: ɛ passes because it is shown as ε. ʒ has none, and in the last word
  // it is the tilde that has no place, since ɑ alone becomes α.
  EXPECT_TRUE(dict::fully_shown("pulε"));
  EXPECT_TRUE(dict::fully_shown("pulɛ"));
  EXPECT_FALSE(dict::fully_shown("ʒe"));
  EXPECT_FALSE(dict::fully_shown("abɑ̃"));
}

}  // namespace
