// The fact check itself: how it reads entries, respellings, origins and GCIDE's etymologies,
// and that each of its three checks fails on an entry with one wrong fact while the right
// entry passes (against the installed dictionaries, as the check of the bundled data runs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/data/bundled.h"
#include "tests/data/dictionaries.h"
#include "tests/data/entries.h"
#include "tests/data/senses.h"
#include "tests/support/table.h"

namespace {

using Kind = facts::Verdict::Kind;

// Three entries end at "@@" and only the first is whole. The other two each lack one required
// part, so they must come back as a line in problems and not as a half-filled entry.
TEST(FactCheck, ReadsTheHeadwordLineAndTheOriginOfEachEntry) {
  // The line numbers expected below count from the first "@" line as 1: the two "@H" lines are 2
  // and 3, so kestrel's headword line is 4, the block without a headword starts at 10 and naïve is
  // at 13. Adding or removing a "\n" here shifts all the later ones.
  const std::string source =
      "@ Title\n@H header\n@H 1. a.\n ~TIT[ bird ]^Bkestrel^b   KESS-trul   ^Rnoun^r\n\n A falcon.\n"
      " ^BOrigin^b   Late Middle English ^Icastrell^i, from\n Old French.\n@@\n"
      " no headword line here\n ^BOrigin^b   Latin.\n@@\n ^Bnaïve^b   nye-EEV   ^Radjective^r\n@@\n";
  std::vector<std::string> problems;
  const std::vector<facts::Entry> entries = facts::read_entries("T.txt", source, problems);
  // Stops the test when the count is wrong, because the lines below index entries[0].
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].where(), "T.txt:4 kestrel");
  EXPECT_EQ(entries[0].respelling, "KESS-trul");
  EXPECT_EQ(entries[0].part_of_speech, "noun");
  EXPECT_EQ(entries[0].origin, " Origin   Late Middle English castrell, from  Old French. ");
  // Comparing the whole vector also proves that kestrel raised no problem and that the messages
  // keep the order of the source. A block without a headword is reported at its first line, a
  // missing origin at its headword's line.
  EXPECT_EQ(problems,
            (std::vector<std::string>{"T.txt:10: no headword line (^Bword^b   re-SPELL   ^Rpart of speech^r)",
                                      "T.txt:13: naïve: no ^BOrigin^b paragraph"}));
}

TEST(FactCheck, TheFirstLanguageAnOriginNames) {
  struct Case {
    const char* text;
    const char* first;
  };
  // The answer is the language named earliest in the text, whatever follows "from". "Late" is not
  // part of the name, so "Late Middle English" gives "Middle English", and a text that names no
  // language gives an empty string.
  const Case cases[] = {
      {"Late Middle English castrell, from Old French crecerelle", "Middle English"},
      {"Old French demorer, from Latin demorari", "Old French"},  // not "French", one word later
      {"Greek kakophonia, from kakos", "Greek"},
      {"English, from hackney", "English"},
      {"Englishman's word, from Latin", "Latin"},  // a name inside a longer word is none
      {"Of unknown origin", ""},
  };
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(facts::first_language(c.text), c.first); });
  // Languages are compared by a coarser name: a period of Latin or French folds into the language
  // itself. Old and Middle English must stay apart, or the "warble from Old English" row further
  // down could not disagree while the Middle English one agrees.
  EXPECT_EQ(facts::compared_language("Late Latin"), "Latin");
  EXPECT_EQ(facts::compared_language("Old French"), "French");
  EXPECT_NE(facts::compared_language("Old English"), facts::compared_language("Middle English"));
}

TEST(FactCheck, RespellingsHaveExactlyOneSyllableInCapitals) {
  struct Case {
    const char* text;
    // The stressed syllable is an index from 0, so the second of "ih-PIF-uh-nee" is 1. It is -1
    // when there is no single capitalised syllable.
    int syllables, stressed;
  };
  // Syllables are the parts between hyphens. The last two rows both give -1 for opposite reasons:
  // "ab-skond" has no syllable in capitals and "KOW-TOW" has two.
  const Case cases[] = {
      {"KESS-trul", 2, 0}, {"ih-PIF-uh-nee", 4, 1}, {"GAF", 1, 0}, {"ab-skond", 2, -1}, {"KOW-TOW", 2, -1}};
  kt::each_case(cases, [](const Case& c) {
    const facts::Respelling r = facts::read_respelling(c.text);
    EXPECT_EQ(r.syllables, c.syllables);
    EXPECT_EQ(r.stressed, c.stressed);
  });
}

TEST(FactCheck, TheVowelsACapitalisedSyllableStandsFor) {
  struct Case {
    const char* text;
    // Vowels are written in the CMU dictionary's phoneme codes, without stress digits. A spelling
    // that can stand for more than one sound lists them all, and the comparison is of whole
    // vectors, so their order counts too.
    std::vector<std::string> vowels;
  };
  // The respelling's letters are not the phoneme codes, even where they look alike: OW in "GLOW"
  // gives the code AW, while the code OW comes from "SKOPE". An R after the vowel changes it as
  // well: "MUR" gives ER where "PLUM" gives AH or UH.
  const Case cases[] = {
      {"MAIR", {"EH", "AE"}},                                           // the vowel of "merry", as in GAIR-uh-lus
      {"VAR", {"AA"}},                                                  // the vowel of "car"
      {"MUR", {"ER"}},        {"TEER", {"IH", "IY"}}, {"RYE", {"AY"}},  // a final YE is a vowel
      {"YURN", {"ER"}},                                                 // a Y before a vowel is a consonant
      {"HYOO", {"UW", "UH"}}, {"GYLE", {"AY"}},                         // a silent final E makes the vowel long
      {"PINE", {"AY"}},       {"TIRE", {"AY"}},       {"SKOPE", {"OW"}},
      {"KWEL", {"EH"}},  // a W after a consonant is one too
      {"WOR", {"AO"}},        {"GLOW", {"AW"}},       {"SAYF", {"EY"}},
      {"LY", {"AY"}},         {"PLUM", {"AH", "UH"}}, {"KSS", {}},  // no vowel the key spells
  };
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(facts::respelled_vowels(c.text), c.vowels); });
  // The stressed text is the capitalised syllable itself, the form respelled_vowels takes in the
  // rows above. With two syllables in capitals there is no single stress, so it is empty.
  EXPECT_EQ(facts::read_respelling("tuh-MAIR-ih-tee").stressed_text, "MAIR");
  EXPECT_EQ(facts::read_respelling("KOW-TOW").stressed_text, "");
}

TEST(FactCheck, GcideEtymologiesAndTheirFirstLanguage) {
  struct Case {
    const char* label;
    const char* article;
    const char* language;
  };
  // Articles are in GCIDE's raw layout, where square brackets hold inflected forms, pronunciation
  // codes and comparatives as well as etymologies, and may run over a line break. In the warble
  // row the "[imp. & p. p. ...]" bracket has to be passed over before "[OE. werbelen" is read, and
  // GCIDE's OE. means Middle English, its AS. Old English.
  const Case cases[] = {
      {"forms come before the etymology",
       "Warble \\War\"ble\\, v. t. [imp. & p. p. {Warbled}; p. pr. & vb. n.\n   {Warbling}.] [OE. werbelen, OF. "
       "werbler.]\n   [1913 Webster]\n   1. To sing.",
       "Middle English"},
      {"Anglo-Saxon is Old English", "Wend \\Wend\\, v. i. [AS. wendan.]\n   1. To go.", "Old English"},
      {"accent codes are no etymology",
       "Caret \\Ca\"ret\\ (k[=a]\"r[e^]t), n. [L. caret\n   there is wanting.]\n   A mark [^] used.\n", "Latin"},
      {"a usage label is none", "Wry \\Wry\\, a. [Compar. {Wrier}.] [Akin to OE.\n   wrien, AS. wrigian.]\n",
       "Middle English"},
      {"a cross-reference names no language", "Kestrel \\Kes\"trel\\, n. [See {Castrel}.] (Zool.)\n   A hawk.", ""},
      {"a word in braces is no language", "Hoodwink \\Hood\"wink\\, v. t. [{Hood} + {wink}.]\n   1. To blind.", ""},
      {"a sense after the head is not read", "Gist \\Gist\\, n.\n   1. The main point [F. here].", ""},
  };
  // The two steps are tested as a chain: the first cuts the etymology out of the article, the
  // second names its first language. An empty result therefore covers both an article without an
  // etymology and an etymology that names no language.
  kt::each_case(cases, [](const Case& c) {
    EXPECT_EQ(facts::etymology_language(facts::article_etymology(c.article)), c.language);
  });
}

// One fact changed in entries of the bundled file, against the installed dictionaries.
struct Mutation {
  const char* label;
  // Has to be spelled exactly as the test compares it. Any other text runs no check and leaves the
  // default verdict, which is not_in_source.
  const char* source;  // WordNet, GCIDE or CMU
  // Filled by position: file, line, headword, respelling, part of speech, origin. The fields after
  // the origin are left empty in these rows.
  facts::Entry entry;
  Kind expected;
};

// Right and wrong entries stand side by side, so a check that gave one answer to everything would
// fail. The rows also fix the limits: epiphany has four syllables, three still agree and two do
// not. "Greek, then Latin" fails for abscond because only the first language counts. A headword
// WordNet lacks disagrees, while one CMU lacks is merely not_in_source.
const Mutation mutations[] = {
    {"kestrel as a noun", "WordNet", {"T", 1, "kestrel", "KESS-trul", "noun", "Middle English castrell"}, Kind::agrees},
    {"kestrel as a verb",
     "WordNet",
     {"T", 1, "kestrel", "KESS-trul", "verb", "Middle English castrell"},
     Kind::disagrees},
    {"a word that is none", "WordNet", {"T", 1, "kestrul", "KESS-trul", "noun", "Middle English"}, Kind::disagrees},
    {"abscond from Latin", "GCIDE", {"T", 1, "abscond", "ab-SKOND", "verb", "Latin abscondere"}, Kind::agrees},
    {"abscond from Greek", "GCIDE", {"T", 1, "abscond", "ab-SKOND", "verb", "Greek, then Latin"}, Kind::disagrees},
    {"warble from Middle English", "GCIDE", {"T", 1, "warble", "WOR-bul", "verb", "Late Middle English"}, Kind::agrees},
    {"warble from Old English", "GCIDE", {"T", 1, "warble", "WOR-bul", "verb", "Old English"}, Kind::disagrees},
    {"an origin that names no language", "GCIDE", {"T", 1, "abscond", "ab-SKOND", "verb", "unknown"}, Kind::disagrees},
    {"epiphany stressed on the second", "CMU", {"T", 1, "epiphany", "ih-PIF-uh-nee", "noun", "Greek"}, Kind::agrees},
    {"a reduced vowel fewer", "CMU", {"T", 1, "epiphany", "ih-PIF-nee", "noun", "Greek"}, Kind::agrees},
    {"epiphany stressed on the first", "CMU", {"T", 1, "epiphany", "IH-pif-uh-nee", "noun", "Greek"}, Kind::disagrees},
    {"two syllables too few", "CMU", {"T", 1, "epiphany", "ih-PIF", "noun", "Greek"}, Kind::disagrees},
    {"no syllable in capitals", "CMU", {"T", 1, "epiphany", "ih-pif-uh-nee", "noun", "Greek"}, Kind::disagrees},
    {"a word CMU lacks", "CMU", {"T", 1, "xeric", "ZEER-ik", "adjective", "Greek"}, Kind::not_in_source},
    // A wrong vowel under the right stress.
    {"temerity with the vowel of merry", "CMU", {"T", 1, "temerity", "tuh-MAIR-ih-tee", "noun", "Latin"}, Kind::agrees},
    {"temerity with the vowel of fur", "CMU", {"T", 1, "temerity", "tuh-MUR-ih-tee", "noun", "Latin"}, Kind::disagrees},
    {"prevaricate with the vowel of merry",
     "CMU",
     {"T", 1, "prevaricate", "prih-VAIR-ih-kayt", "verb", "Latin"},
     Kind::agrees},
    {"prevaricate with the vowel of car",
     "CMU",
     {"T", 1, "prevaricate", "prih-VAR-ih-kayt", "verb", "Latin"},
     Kind::disagrees},
    {"banal with the vowel of cat", "CMU", {"T", 1, "banal", "buh-NAL", "adjective", "French"}, Kind::disagrees},
    {"epiphany with the vowel of pot", "CMU", {"T", 1, "epiphany", "ih-POF-uh-nee", "noun", "Greek"}, Kind::disagrees},
    {"hubris with the vowel of hub", "CMU", {"T", 1, "hubris", "HUB-ris", "noun", "Greek"}, Kind::disagrees},
    {"hubris with the vowel of you", "CMU", {"T", 1, "hubris", "HYOO-bris", "noun", "Greek"}, Kind::agrees},
    {"wry said as ray", "CMU", {"T", 1, "wry", "RAY", "adjective", "Old English"}, Kind::disagrees},
    {"a spelling the key lacks", "CMU", {"T", 1, "wry", "RHH", "adjective", "Old English"}, Kind::disagrees},
    // Two primary stresses: either syllable may be the capitalised one, with its own vowel.
    {"forthwith on its second", "CMU", {"T", 1, "forthwith", "forth-WITH", "adverb", "English"}, Kind::agrees},
    {"forthwith with the wrong second vowel",
     "CMU",
     {"T", 1, "forthwith", "forth-WAYTH", "adverb", "English"},
     Kind::disagrees},
};

// One fact of a definition, a part of speech or an origin changed, as a reviewer would catch it,
// beside the true entry, against the installed dictionaries. The entries are the bundled ones
// (harangue, jinx, nadir, hubris) or made for the case.
struct Planted {
  const char* label;
  const char* check;  // "Part of speech", "Definition" or "Origin"
  facts::Entry entry;
  Kind expected;
};

// The definition comes before the origin in the parameters but after it in the entry, so the two
// change places in the initialiser. "X" fills the respelling, which the part-of-speech and
// definition checks do not read.
facts::Entry entry_of(const char* headword, const char* part, const char* definition, const char* origin) {
  return {"T", 1, headword, "X", part, origin, definition, ""};
}

// For "The highest point of anything." the content words are "highest" and "point". Against a
// best-matching sense that says "lowest point", the base form "low" has the antonym "high", and
// both have "point" as a neighbour, so the entry disagrees. The cheese row disagrees earlier,
// because no content word is shared at all. Kestrel is not judged, having one part of speech in
// WordNet.
const Planted planted[] = {
    {"harangue as a noun", "Part of speech",
     entry_of("harangue", "noun", "A long, loud and aggressive speech.", "French"), Kind::agrees},
    {"harangue relabelled a verb", "Part of speech",
     entry_of("harangue", "verb", "A long, loud and aggressive speech.", "French"), Kind::disagrees},
    {"jinx as a noun", "Part of speech",
     entry_of("jinx", "noun", "A person or thing believed to bring bad luck.", "American English"), Kind::agrees},
    {"jinx relabelled a verb", "Part of speech",
     entry_of("jinx", "verb", "A person or thing believed to bring bad luck.", "American English"), Kind::disagrees},
    {"jinx as a verb, defined as one", "Part of speech",
     entry_of("jinx", "verb", "To foredoom a plan to failure.", "American English"), Kind::agrees},
    // Both parts of speech share as many words; the definition's "To" makes it a verb's.
    {"demur as a verb", "Part of speech",
     entry_of("demur", "verb", "To raise doubts or objections; to show reluctance to agree.", "French"), Kind::agrees},
    {"demur relabelled a noun", "Part of speech",
     entry_of("demur", "noun", "To raise doubts or objections; to show reluctance to agree.", "French"),
     Kind::disagrees},
    {"a word with one part of speech is not judged", "Part of speech",
     entry_of("kestrel", "noun", "A small falcon.", "Middle English"), Kind::not_in_source},
    {"nadir, the lowest point", "Definition",
     entry_of("nadir", "noun", "The lowest point of anything, such as a career or a mood.", "Arabic"), Kind::agrees},
    {"nadir, the highest point", "Definition", entry_of("nadir", "noun", "The highest point of anything.", "Arabic"),
     Kind::disagrees},
    {"ephemeral, lasting a short time", "Definition",
     entry_of("ephemeral", "adjective", "Lasting for a very short time.", "Greek"), Kind::agrees},
    {"ephemeral, lasting a long time", "Definition",
     entry_of("ephemeral", "adjective", "Lasting for a very long time.", "Greek"), Kind::disagrees},
    {"a definition of another word", "Definition",
     entry_of("kestrel", "noun", "A soft cheese made from goats' milk.", "Middle English"), Kind::disagrees},
    {"meticulously, through its adjective", "Definition",
     entry_of("meticulously", "adverb", "With great care over every small detail.", "Latin"), Kind::agrees},
    {"hubris from Greek", "Origin", entry_of("hubris", "noun", "", "Greek hybris, \"insolence\"."), Kind::agrees},
    {"hubris from Latin", "Origin", entry_of("hubris", "noun", "", "Latin hubris, \"insolence\"."), Kind::disagrees},
    {"meticulously through its root word, from Latin", "Origin",
     entry_of("meticulously", "adverb", "", "Latin meticulosus."), Kind::agrees},
    {"meticulously through its root word, from Greek", "Origin",
     entry_of("meticulously", "adverb", "", "Greek, with the ending -ly."), Kind::disagrees},
    {"jauntily through jaunty, from French", "Origin",
     entry_of("jauntily", "adverb", "", "English jaunty, with -ly; from French gentil."), Kind::agrees},
    {"jauntily through jaunty, not from Dutch", "Origin",
     entry_of("jauntily", "adverb", "", "English jaunty, with -ly; from Dutch."), Kind::disagrees},
};

TEST(FactCheck, EachCheckCatchesItsPlantedFaultsAndPassesTheTrueEntries) {
  facts::WordNet wordnet;
  facts::Gcide gcide;
  std::string error;
  // Needs the dictionaries installed on the machine. A failed load ends the test here, with the
  // package to install in the message, since each row below depends on the data.
  ASSERT_TRUE(wordnet.load("/usr/share/wordnet", error)) << error << "; apt install wordnet-base";
  ASSERT_TRUE(gcide.open("/usr/share/dictd/gcide.index", error)) << error << "; apt install dict-gcide";
  std::vector<std::string> problems;
  const auto listed = facts::exception_lines(KESTRAVO_SOURCE_DIR "/data/fact-exceptions.txt", problems);
  kt::each_case(planted, [&](const Planted& p) {
    // Made a std::string so that the comparisons below compare text and not the addresses of two
    // literals.
    const std::string check = p.check;
    std::vector<std::vector<std::string>> articles;
    // The call takes a list of headwords and fills one list of articles for each, hence
    // articles[0] for the single one asked. ASSERT_TRUE inside the lambda returns from the lambda
    // only.
    ASSERT_TRUE(gcide.articles({p.entry.headword}, articles, error)) << error;
    facts::Verdict verdict;
    if (check == "Part of speech") verdict = facts::part_of_speech_check(wordnet, articles[0], p.entry);
    if (check == "Definition")
      verdict = facts::definition_check(
          wordnet, facts::senses_of(wordnet, articles[0], p.entry.headword, p.entry.part_of_speech), p.entry);
    // GCIDE checks origins in batches, so one entry goes in and one verdict is expected back;
    // at(0) throws if none came.
    if (check == "Origin") {
      std::vector<facts::Verdict> verdicts;
      ASSERT_TRUE(gcide.check({p.entry}, verdicts, error)) << error;
      verdict = verdicts.at(0);
      // What GCIDE cannot check, the exceptions file's line does, as the check of the bundled data reads it.
      const auto line = listed.find({p.entry.headword, "origin"});
      // Only a not_in_source verdict gives way to the listed line. Where GCIDE itself agrees or
      // disagrees, its answer stands, so a listed line cannot cover up a disagreement.
      if (verdict.kind == Kind::not_in_source && line != listed.end())
        verdict = facts::listed_origin(p.entry, line->second);
    }
    EXPECT_EQ(verdict.kind, p.expected) << "entry says " << verdict.entry_says << ", " << check << " says "
                                        << verdict.dictionary_says << " (" << verdict.note << ")";
  });
}

TEST(FactCheck, EachCheckFailsOnOneWrongFactAndPassesTheRightOne) {
  facts::WordNet wordnet;
  facts::Gcide gcide;
  facts::Cmu cmu;
  std::string error;
  ASSERT_TRUE(wordnet.load("/usr/share/wordnet", error)) << error << "; apt install wordnet-base";
  ASSERT_TRUE(gcide.open("/usr/share/dictd/gcide.index", error)) << error << "; apt install dict-gcide";
  // The CMU index is not a system package: its path is set by the build, and the script named in
  // the message is what to run when it is missing.
  ASSERT_TRUE(cmu.load(KESTRAVO_CMU_INDEX, error)) << error << "; bash scripts/setup-npm " KESTRAVO_BINARY_DIR;
  // The dictionaries are loaded once and captured by reference, so all rows share them. Each row
  // goes to the one source it names, and the other two are not asked.
  kt::each_case(mutations, [&](const Mutation& m) {
    const std::string source = m.source;
    facts::Verdict verdict;
    if (source == "WordNet") verdict = wordnet.check(m.entry);
    if (source == "CMU") verdict = cmu.check(m.entry);
    if (source == "GCIDE") {
      std::vector<facts::Verdict> verdicts;
      ASSERT_TRUE(gcide.check({m.entry}, verdicts, error)) << error;
      verdict = verdicts.at(0);
    }
    EXPECT_EQ(verdict.kind, m.expected) << "entry says " << verdict.entry_says << ", " << source << " says "
                                        << verdict.dictionary_says;
    // A disagreement has to carry both sides, what the entry says and what the dictionary says, or
    // a report of it would not show what to correct. The other verdicts are not held to this.
    if (m.expected == Kind::disagrees) {
      EXPECT_NE(verdict.entry_says, "");
      EXPECT_NE(verdict.dictionary_says, "");
    }
  });
}

}  // namespace
