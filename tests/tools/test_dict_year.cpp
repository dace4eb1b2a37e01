// A year of words from each real dictionary that scripts/setup-debian installs: kestravo-dict
// makes the data file, and kestravo-sim shows it day after day, as a user would see it. A
// dictionary that is not installed fails the test with the command that installs it.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/sim_days.h"
#include "tests/support/tool_fixture.h"

namespace {

constexpr int days = 365;

struct Year {
  const char* dictionary;
  const char* package;
  const char* installed;  // a file the package puts in place
};

void PrintTo(const Year& year, std::ostream* out) { *out << year.dictionary; }

const Year years[] = {
    {"freedict-fra-eng", "dict-freedict-fra-eng", "/usr/share/dictd/freedict-fra-eng.index"},
    {"freedict-deu-eng", "dict-freedict-deu-eng", "/usr/share/dictd/freedict-deu-eng.index"},
    {"freedict-eng-rus", "dict-freedict-eng-rus", "/usr/share/dictd/freedict-eng-rus.index"},  // into Cyrillic
    {"gcide", "dict-gcide", "/usr/share/dictd/gcide.index"},
    {"wordnet", "wordnet-base", "/usr/share/wordnet/index.noun"},
};

class DictYearTest : public ToolTest, public ::testing::WithParamInterface<Year> {};

std::string lower(std::string text) {
  for (char& c : text) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return text;
}

// A headword as dictd's index may write it: lower case, without blanks, hyphens or apostrophes
// ("rondpoint" for rond-point).
std::string key(const std::string& headword) {
  std::string out = lower(headword);
  std::erase_if(out, [](char c) { return c == ' ' || c == '-' || c == '\'' || c == '_'; });
  // The ligatures code page 437 lacks are written as their two letters (mœlleux as moelleux).
  for (const auto& [ligature, letters] : {std::pair{"œ", "oe"}, std::pair{"Œ", "oe"}, std::pair{"æ", "ae"}})
    for (std::size_t at = out.find(ligature); at != std::string::npos; at = out.find(ligature, at))
      out.replace(at, std::string_view(ligature).size(), letters);
  return out;
}

// The dictionary's own articles by lower-cased headword, read here without kestravo-dict: a
// dictd index and its text (gunzipped whole), or WordNet's data lines by each word they hold.
std::map<std::string, std::string> own_articles(const Year& year) {
  std::map<std::string, std::string> articles;
  const std::string index_path = year.installed;
  if (std::string(year.dictionary) == "wordnet") {
    for (const char* part : {"noun", "verb", "adj", "adv"}) {
      std::ifstream data(std::string("/usr/share/wordnet/data.") + part);
      for (std::string line; std::getline(data, line);) {
        if (line.empty() || line[0] == ' ') continue;
        std::istringstream fields(line);
        std::string offset, file, type, count_hex;
        fields >> offset >> file >> type >> count_hex;
        const long count = std::strtol(count_hex.c_str(), nullptr, 16);
        for (long i = 0; i < count; ++i) {
          std::string word, lex_id;
          fields >> word >> lex_id;
          word = lower(word.substr(0, word.find('(')));
          std::replace(word.begin(), word.end(), '_', ' ');
          articles[key(word)] += line + "\n";
        }
      }
    }
    return articles;
  }
  const std::string base = index_path.substr(0, index_path.size() - std::string(".index").size());
  std::string text;
  gzFile packed = gzopen((base + ".dict.dz").c_str(), "rb");
  for (char buffer[1 << 16]; packed != nullptr;) {
    const int got = gzread(packed, buffer, sizeof buffer);
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  if (packed != nullptr) gzclose(packed);
  const auto base64 = [](const std::string& digits) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::uint64_t value = 0;
    for (const char c : digits) value = value * 64 + alphabet.find(c);
    return value;
  };
  std::ifstream index(index_path);
  for (std::string line; std::getline(index, line);) {
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) continue;
    const std::uint64_t at = base64(line.substr(tab1 + 1, tab2 - tab1 - 1));
    const std::uint64_t length = base64(line.substr(tab2 + 1));
    if (at < text.size()) articles[key(line.substr(0, tab1))] += text.substr(at, length) + "\n";
  }
  return articles;
}

// The words of ASCII letters only, three letters or more, in lower case.
std::vector<std::string> plain_words(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t i = 0; i <= text.size(); ++i) {
    const char c = i < text.size() ? text[i] : ' ';
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      word += c;
      continue;
    }
    if (word.size() >= 3 && (c == ' ' || c == ',' || c == ';' || c == '.' || c == ')' || c == ':'))
      words.push_back(lower(word));
    word.clear();
  }
  return words;
}

// Each entry of the year is checked against the dictionary's own article for its headword: the
// headword is one of the dictionary's, and the first words of its first sense are the article's
// (for a dictionary into another script, the article is in that script and the sense in Latin
// letters).
void expect_entries_from_their_articles(const Year& year, const std::string& source) {
  const std::map<std::string, std::string> articles = own_articles(year);
  const bool other_script = std::string(year.dictionary) == "freedict-eng-rus";
  int entries = 0;
  for (std::size_t at = source.find("\n@H 1. "); at != std::string::npos; at = source.find("\n@H ", at + 1)) {
    at = source.find('\n', at + 1);  // the headline after the entry's "@H N. " line
    ++entries;
    const std::string headword = source.substr(at + 4, source.find("^b", at) - at - 4);
    const auto article = articles.find(key(headword));
    if (article == articles.end()) {
      // GCIDE's index writes an accent as an apostrophe ("Caf'e" for Café).
      EXPECT_TRUE(
          std::any_of(headword.begin(), headword.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
          << year.dictionary << ": " << headword << " is no headword of it";
      continue;
    }
    // The first sense: after the headline and a blank line, up to the next unindented line.
    std::size_t from = source.find("\n\n", at) + 2;
    std::string sense;
    for (std::size_t end; from < source.size() && source[from] == ' ' && source.compare(from, 4, " ^BE") != 0;
         from = end + 1) {
      end = source.find('\n', from);
      const std::string line = source.substr(from, end - from);
      if (!sense.empty() && !line.starts_with("    ")) break;
      sense += line + " ";
    }
    ASSERT_FALSE(sense.empty()) << year.dictionary << ": " << headword;
    // The article's text without GCIDE's stress and syllable marks, so that a derived word the
    // entry writes plain ("Telegraphically") is found in it.
    std::string own = lower(article->second);
    std::erase_if(own, [](char c) { return c == '*' || c == '"' || c == '`'; });
    // A usage label the tool spells out ("[Scot.]" as "(Scottish)") is not the article's wording.
    for (std::size_t open = sense.find('('); open != std::string::npos; open = sense.find('(', open))
      sense.erase(open,
                  sense.find(')', open) == std::string::npos ? std::string::npos : sense.find(')', open) - open + 1);
    const std::size_t text_at = sense.find_first_not_of(" 0123456789.");
    std::vector<std::string> words = plain_words(text_at == std::string::npos ? "" : sense.substr(text_at));
    if (other_script) {
      EXPECT_NE(sense.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << headword << ": " << sense;
      EXPECT_NE(own.find_first_of("\xD0\xD1"), std::string::npos) << headword << ": no Cyrillic in " << own;
      continue;
    }
    if (words.size() > 3) words.resize(3);
    for (const std::string& word : words)
      EXPECT_NE(own.find(word), std::string::npos)
          << year.dictionary << ": " << headword << ": \"" << word << "\" of its first sense\n"
          << sense << "\nis not in\n"
          << own;
  }
  EXPECT_EQ(entries, days) << year.dictionary;
}

TEST_P(DictYearTest, AYearOfEntriesShowsDayAfterDayWithoutAnError) {
  const Year& year = GetParam();
  if (!std::filesystem::exists(year.installed))
    FAIL() << year.package << " is not installed; install it with: apt install " << year.package
           << " (bash scripts/setup-debian installs every package the tests need)";
  const Ran made =
      run_program(KESTRAVO_DICT, "--pick=365 --seed=2027 -o " + quoted(path("WORDS.DAY")) + " " + year.dictionary,
                  "-u WNSEARCHDIR");
  ASSERT_EQ(made.status, 0) << made.err;
  const Ran source =
      run_program(KESTRAVO_DICT, "--pick=365 --seed=2027 " + std::string(year.dictionary), "-u WNSEARCHDIR");
  ASSERT_EQ(source.status, 0) << source.err;
  expect_entries_from_their_articles(year, source.out);
  std::string previous;
  for (int day = 0; day < days; ++day) {
    // The first run asks for the data file (the configured one is missing); the last one asks
    // again when the year is used up.
    const std::string keys = day == 0 ? "WORDS.DAY\\r\\r" : "\\rWORDS.DAY\\r";
    const Ran ran = run_program(
        KESTRAVO_SIM,
        "--dir " + quoted(dir.string()) + " --now '" + kt::date_of(day) + " 08:00:00' --keys '" + keys + "'");
    const std::string what = std::string(year.dictionary) + " on " + kt::date_of(day);
    ASSERT_EQ(ran.status, 0) << what << ran.out << ran.err;
    ASSERT_EQ(ran.out.find("=== stderr"), std::string::npos) << what << ran.out;
    const std::vector<std::string> screen = kt::closing_screen(ran.out);
    kt::expect_fits_popup(screen, what + ran.out);
    if (screen.empty()) return;
    EXPECT_NE(screen[kt::popup_first_row - 1], previous) << what << ": the same entry as the day before";
    previous = screen[kt::popup_first_row - 1];
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, DictYearTest, ::testing::ValuesIn(years),
                         [](const ::testing::TestParamInfo<Year>& info) {
                           std::string name = info.param.dictionary;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
