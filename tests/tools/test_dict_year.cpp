// A year of words from each real dictionary that scripts/setup-debian installs: kestravo-dict
// makes the data file, and kestravo-sim shows it day after day, as a user would see it. A
// dictionary that is not installed fails the test with the command that installs it.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/tool_fixture.h"

namespace {

constexpr int days = 365;
constexpr int screen_rows = 25;
constexpr int popup_first_row = 6;  // inside the border, 1-based
constexpr int popup_last_row = 24;
constexpr int popup_last_column = 79;

struct Year {
  const char* dictionary;
  const char* package;
  const char* installed;  // a file the package puts in place
};

void PrintTo(const Year& year, std::ostream* out) { *out << year.dictionary; }

const Year years[] = {
    {"freedict-fra-eng", "dict-freedict-fra-eng", "/usr/share/dictd/freedict-fra-eng.index"},
    {"freedict-deu-eng", "dict-freedict-deu-eng", "/usr/share/dictd/freedict-deu-eng.index"},
    {"gcide", "dict-gcide", "/usr/share/dictd/gcide.index"},
    {"wordnet", "wordnet-base", "/usr/share/wordnet/index.noun"},
};

// The code points of a screen row, one string each.
std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  for (const char c : row) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out.emplace_back();
    out.back() += c;
  }
  return out;
}

// The screen of the snapshot that shows the closing prompt, as its 25 rows.
std::vector<std::string> closing_screen(const std::string& out) {
  std::size_t at = 0;
  for (std::size_t next; (next = out.find("\n=== ", at + 1)) != std::string::npos || at != std::string::npos;
       at = next) {
    const std::size_t start = out.find('\n', at + 1) + 1;
    const std::size_t end = std::min(out.find("\n===", start), out.size());
    const std::string screen = out.substr(start, end - start);
    if (screen.find("any key to end...") != std::string::npos) {
      std::vector<std::string> rows;
      for (std::size_t from = 0; from <= screen.size() && rows.size() < screen_rows;) {
        const std::size_t lf = std::min(screen.find('\n', from), screen.size());
        rows.push_back(screen.substr(from, lf - from));
        from = lf + 1;
      }
      return rows;
    }
    if (next == std::string::npos) break;
  }
  return {};
}

std::string date_of(int day) {
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mday = 1 + day;
  when.tm_hour = 12;
  std::mktime(&when);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &when);
  return text;
}

class DictYearTest : public ToolTest, public ::testing::WithParamInterface<Year> {};

TEST_P(DictYearTest, AYearOfEntriesShowsDayAfterDayWithoutAnError) {
  const Year& year = GetParam();
  if (!std::filesystem::exists(year.installed))
    FAIL() << year.package << " is not installed; install it with: apt install " << year.package
           << " (bash scripts/setup-debian installs every package the tests need)";
  const Ran made =
      run_program(KESTRAVO_DICT, "--pick=365 --seed=2027 -o " + quoted(path("WORDS.DAY")) + " " + year.dictionary,
                  "-u WNSEARCHDIR");
  ASSERT_EQ(made.status, 0) << made.err;
  std::string previous;
  for (int day = 0; day < days; ++day) {
    // The first run asks for the data file (the configured one is missing); the last one asks
    // again when the year is used up.
    const std::string keys = day == 0 ? "WORDS.DAY\\r\\r" : "\\rWORDS.DAY\\r";
    const Ran ran = run_program(
        KESTRAVO_SIM, "--dir " + quoted(dir.string()) + " --now '" + date_of(day) + " 08:00:00' --keys '" + keys + "'");
    const std::string what = std::string(year.dictionary) + " on " + date_of(day);
    ASSERT_EQ(ran.status, 0) << what << ran.out << ran.err;
    ASSERT_EQ(ran.out.find("=== stderr"), std::string::npos) << what << ran.out;
    const std::vector<std::string> screen = closing_screen(ran.out);
    ASSERT_EQ(screen.size(), static_cast<std::size_t>(screen_rows)) << what << ran.out;
    // The headword stands on the pop-up's first row, so nothing ran past the last row and
    // wrapped over it; and no line reached the last column, where it would wrap by itself.
    const std::vector<std::string> first = cells(screen[popup_first_row - 1]);
    ASSERT_GT(first.size(), 3u) << what;
    EXPECT_EQ(first[1] + first[2], "  ") << what << ran.out;
    EXPECT_NE(first[3], " ") << what << ran.out;
    for (int row = popup_first_row; row <= popup_last_row; ++row)
      EXPECT_EQ(cells(screen[row - 1])[popup_last_column - 1], " ") << what << " row " << row << ran.out;
    EXPECT_NE(screen[popup_first_row - 1], previous) << what << ": the same entry as the day before";
    previous = screen[popup_first_row - 1];
  }
}

INSTANTIATE_TEST_SUITE_P(Installed, DictYearTest, ::testing::ValuesIn(years),
                         [](const ::testing::TestParamInfo<Year>& info) {
                           std::string name = info.param.dictionary;
                           std::erase(name, '-');
                           return name;
                         });

}  // namespace
