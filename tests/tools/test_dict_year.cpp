// A year of words from each real dictionary that scripts/setup-debian installs: kestravo-dict
// makes the data file, and kestravo-sim shows it day after day, as a user would see it. A
// dictionary that is not installed fails the test with the command that installs it.
#include <gtest/gtest.h>

#include <filesystem>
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
