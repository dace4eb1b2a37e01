// kestravo-dict on the dictionaries as Debian installs them (scripts/setup-debian): the main
// meaning of common words comes first, and no markup of any article reaches an entry. A
// dictionary that is not installed fails the test with the command that installs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <unordered_set>
#include <vector>

#include "tests/support/table.h"
#include "tools/dict/build.h"
#include "tools/dict/dict_index.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/inflection.h"

namespace {

struct Installed {
  const char* dictionary;
  const char* package;
  const char* file;  // a file the package puts in place
};

const Installed gcide = {"gcide", "dict-gcide", "/usr/share/dictd/gcide.index"};
const Installed wordnet = {"wordnet", "wordnet-base", "/usr/share/wordnet/index.noun"};
const Installed freedicts[] = {
    {"freedict-fra-eng", "dict-freedict-fra-eng", "/usr/share/dictd/freedict-fra-eng.index"},
    {"freedict-deu-eng", "dict-freedict-deu-eng", "/usr/share/dictd/freedict-deu-eng.index"},
    {"freedict-eng-rus", "dict-freedict-eng-rus", "/usr/share/dictd/freedict-eng-rus.index"},
};

bool installed(const Installed& dictionary) {
  if (std::filesystem::exists(dictionary.file)) return true;
  ADD_FAILURE() << dictionary.package << " is not installed; install it with: apt install " << dictionary.package
                << " (bash scripts/setup-debian installs every package the tests need)";
  return false;
}

// The entries of a source: for each, its headline and the lines after it.
std::vector<std::vector<std::string>> entries_of(const std::string& source) {
  std::vector<std::vector<std::string>> entries;
  std::size_t from = 0;
  while (from < source.size()) {
    const std::size_t end = std::min(source.find('\n', from), source.size());
    const std::string line = source.substr(from, end - from);
    from = end + 1;
    if (line.starts_with("@H ") && line.size() > 3 && line[3] >= '0' && line[3] <= '9') entries.emplace_back();
    else if (!line.starts_with("@") && !entries.empty()) entries.back().push_back(line);
  }
  return entries;
}

std::string built(const std::string& dictionary, const std::vector<std::string>& words, bool all_there = false) {
  dict::Request request;
  request.dictionary = dictionary;
  request.words = words;
  dict::Outcome outcome;
  std::string error;
  EXPECT_TRUE(dict::build_source(request, outcome, error)) << dictionary << ": " << error;
  if (all_there) {
    EXPECT_TRUE(outcome.missing.empty()) << dictionary << ": " << outcome.missing.front();
  }
  return outcome.source;
}

// Each word's first sense, as the entry shows it, must hold a phrase of its main meaning: the
// dictionary's own article of the word before a variant, a cross-reference or an obsolete one.
TEST(RealDictionaries, CommonWordsShowTheirMainMeaningFirst) {
  struct Case {
    const char* word;
    const char* in_gcide;    // a phrase of the first sense GCIDE's entry shows
    const char* in_wordnet;  // and WordNet's
  };
  const Case cases[] = {
      {"river", "stream", "stream"},
      {"letter", "character", "written message"},
      {"power", "ability to act", "controlling influence"},
      {"gold", "metallic element", "gold"},
      {"school", "instruction", "educational"},
      {"money", "coined", "medium of exchange"},
      {"head", "brain", "upper part"},
      {"time", "duration", "occasion"},
      {"truth", "true", "fact"},
      {"dream", "sleep", "mental images"},
      {"water", "fluid", "compound"},
      {"house", "habitation", "dwelling"},
      {"fire", "combustion", "burning"},
      {"light", "agent", "radiation"},
      {"hand", "wrist", "extremity"},
      {"eye", "organ of sight", "organ of sight"},
      {"heart", "organ", "feelings"},
      {"book", "sheets", "written work"},
      {"word", "spoken sign", "unit of language"},
      {"love", "attachment", "affection"},
      {"day", "time of light", "rotation"},
      {"night", "horizon", "after sunset"},
      {"year", "revolution", "365"},
      {"city", "town", "urban"},
      {"king", "ruler", "sovereign"},
      {"horse", "quadruped", "quadruped"},
      {"tree", "woody plant", "woody plant"},
      {"stone", "mineral", "mineral"},
      {"bread", "flour", "dough"},
      {"milk", "mammary", "liquid"},
      {"sun", "orb", "star"},
      {"moon", "earth", "satellite"},
      {"star", "luminous", "celestial"},
      {"wind", "air", "air"},
      {"rain", "water falling", "water falling"},
      {"road", "open way", "open way"},
      {"door", "opening", "barrier"},
      {"window", "light", "glass"},
      {"table", "flat surface", "rows"},
      {"child", "son or a daughter", "young person"},
      {"friend", "esteem", "know well"},
      {"voice", "sound", "pitch"},
      {"music", "tones", "auditory"},
      {"game", "sport", "contest"},
      {"ship", "vessel", "vessel"},
      {"iron", "metallic element", "metallic element"},
      {"salt", "sodium", "hydrogen"},
      {"mother", "female parent", "given birth"},
      {"father", "begotten", "male parent"},
      {"sea", "salt water", "salt water"},
      {"land", "solid part", "real estate"},
      {"song", "sung", "musical composition"},
      {"fish", "animals", "aquatic vertebrates"},
      {"dog", "canis", "canis"},
  };
  for (const auto& [dictionary, in_gcide] : {std::pair{gcide, true}, std::pair{wordnet, false}}) {
    if (!installed(dictionary)) continue;
    std::vector<std::string> words;
    for (const Case& c : cases) words.push_back(c.word);
    const std::vector<std::vector<std::string>> entries = entries_of(built(dictionary.dictionary, words, true));
    ASSERT_EQ(entries.size(), std::size(cases)) << dictionary.dictionary;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::vector<std::string>& lines = entries[i];
      ASSERT_GE(lines.size(), 3u) << cases[i].word;
      // The headline, a blank line, then the first sense over one or more lines.
      std::string first = lines[2];
      for (std::size_t l = 3; l < lines.size() && lines[l].starts_with("    "); ++l) first += lines[l].substr(3);
      const std::string phrase = in_gcide ? cases[i].in_gcide : cases[i].in_wordnet;
      EXPECT_NE(dict::lower_ascii(first).find(phrase), std::string::npos)
          << dictionary.dictionary << ": " << cases[i].word << ": " << first;
    }
  }
}

// Every headword of the dictionary once, in index order.
std::vector<std::string> every_headword(const std::string& index_path) {
  dict::DictIndex index;
  std::string error;
  EXPECT_TRUE(index.load(index_path, error)) << error;
  std::vector<std::string> words;
  std::unordered_set<std::string> seen;
  for (std::size_t i = 0; i < index.size(); ++i) {
    const std::string word(index.word(i));
    if (!word.starts_with("00") && seen.insert(dict::fold_headword(word)).second) words.push_back(word);
  }
  return words;
}

// The characters that only markup leaves: brackets of GCIDE's codes and tags, the backslashes
// around a pronunciation, its stress and syllable marks.
bool leaves_markup(std::string line) {
  for (const char* own : {"^B", "^b", "^R", "^r", "^^", "~~"})
    for (std::size_t at = line.find(own); at != std::string::npos; at = line.find(own, at)) line.erase(at, 2);
  return line.find_first_of("[\\`*") != std::string::npos;
}

TEST(RealDictionaries, NoMarkupIsLeftInAnyEntry) {
  struct Own {
    const char* dictionary;
    const char* headword;  // whose entry holds such a character as the dictionary's own text
  };
  const Own own_text[] = {
      {"gcide", "Star"},                 // the asterisk, and the many compounds whose index lines lead to it
      {"gcide", "Ellipsis"},             // three asterisks
      {"gcide", "Sextile"},              // a row of asterisks as a figure
      {"gcide", "Mohammedan calendar"},  // a table's footnote mark
      {"gcide", "firebush"},             // a misprint for a parenthesis
      {"freedict-deu-eng", "[sic]"},
      {"freedict-deu-eng", "Rückschrägstrick"},  // the backslash (the dictionary spells it so)
      {"freedict-deu-eng", "'Portnoys Beschwerden'"},
  };
  std::vector<Installed> all = {gcide};
  all.insert(all.end(), std::begin(freedicts), std::end(freedicts));
  for (const Installed& dictionary : all) {
    if (!installed(dictionary)) continue;
    const std::vector<std::string> words = every_headword(dictionary.file);
    constexpr std::size_t batch = 20000;  // a year's worth many times over, in bounded memory
    int leaks = 0;
    for (std::size_t from = 0; from < words.size(); from += batch) {
      const std::vector<std::string> part(
          words.begin() + static_cast<std::ptrdiff_t>(from),
          words.begin() + static_cast<std::ptrdiff_t>(std::min(words.size(), from + batch)));
      const std::vector<std::vector<std::string>> entries = entries_of(built(dictionary.dictionary, part));
      for (const std::vector<std::string>& entry : entries) {
        bool allowed = false;
        for (const Own& o : own_text)
          allowed = allowed ||
              (dictionary.dictionary == std::string(o.dictionary) &&
               entry[0].find("^B" + std::string(o.headword) + "^b") != std::string::npos);
        for (const std::string& line : entry)
          if (!allowed && leaves_markup(line) && ++leaks <= 20)
            ADD_FAILURE() << dictionary.dictionary << ": " << entry[0] << "\n" << line;
      }
    }
    EXPECT_EQ(leaks, 0) << dictionary.dictionary;
  }
}

// --list shows every dictionary installed for the tests, with dictd's own name beside the
// file's, its languages and its headwords.
TEST(RealDictionaries, TheListShowsEveryInstalledDictionary) {
  const std::vector<std::string> lines = dict::installed_dictionaries();
  struct Case {
    Installed dictionary;
    const char* starts;  // the line's beginning: the names, padded, and the languages
  };
  const Case cases[] = {
      {gcide, "gcide                           English"},
      {wordnet, "wordnet                         English"},
      {freedicts[0], "freedict-fra-eng (fd-fra-eng)   French to English"},
      {freedicts[2], "freedict-eng-rus (fd-eng-rus)   English to Russian"},
  };
  kt::each_case(cases, [&](const Case& c) {
    if (!installed(c.dictionary)) return;
    const auto line =
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.starts_with(c.starts); });
    ASSERT_NE(line, lines.end()) << c.starts;
    EXPECT_NE(line->find(" headwords  "), std::string::npos) << *line;
  });
}

}  // namespace
