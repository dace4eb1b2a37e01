// Whole runs across days: the first run ever, the same day again, the next day, and the
// switches that change when a run moves on.
#include <filesystem>

#include "frontend/headless/screen_text.h"
#include "platform/memory_files.h"
#include "tests/app/test_run_fixture.h"

namespace {

// Three entries behind a title line that presents nothing and a second header line that
// presents as text when the first entry is read from position 0.
constexpr const char* three_words =
    "@ Test words\n"
    "Second header line\n"
    "alpha: the first word\n"
    "@@\n"
    "beta: the second word\n"
    "@@\n"
    "gamma: the third word\n"
    "@@\n";

class DaysTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    write_data("SAMPLE-A.DAY", three_words);
    const std::string stored = encipher(three_words);
    p1 = std::to_string(stored.find("@@\r\n") + 4);
    p2 = std::to_string(stored.find("@@\r\n", std::stoul(p1)) + 4);
  }

  static std::string cfg(const std::string& date, const std::string& start, const std::string& next,
                         const std::string& name = "SAMPLE-A.DAY") {
    return date + "\r\n" + start + "\r\n" + next + "\r\n" + name + "\r\n";
  }

  // The run reached its closing prompt with the word on the pop-up's second row (the first
  // after the header line) or its first row, and ended cleanly.
  static void expect_shown(const RunResult& r, const std::string& word) {
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_FALSE(r.waits.empty());
    EXPECT_TRUE(shows(r.waits.back(), word)) << pc::screen_text(r.waits.back());
    EXPECT_TRUE(shows(r.waits.back(), "any key to end...")) << pc::screen_text(r.waits.back());
    EXPECT_EQ(r.err, "");
  }

  std::string p1, p2;
};

TEST_F(DaysTest, FirstRunCreatesTheFilePresentsTheHeaderLinesAndRewritesIt) {
  ASSERT_FALSE(has_config());
  const RunResult r = run(2026, 3, 1, "\\r");
  expect_shown(r, "alpha: the first word");
  EXPECT_EQ(r.waits.size(), 1u);

  const pc::VideoState& prompt = r.waits.back();
  // The title window: banner, maker's notice, the data file's title and the maker's name.
  EXPECT_EQ(cells(prompt, 2, 2, 23), "  K E S T R A V O  v1.1");
  EXPECT_EQ(cells(prompt, 2, 38, 35), "A word a day, (c) the KESTRAVO team");
  EXPECT_EQ(cells(prompt, 3, 2, 23), "  Data File: Test words");
  EXPECT_EQ(cells(prompt, 3, 61, 19), "Kestravo Word Works");
  EXPECT_EQ(prompt.attr(1, 1), 0x70);
  // The pop-up: the title line presented nothing, the second header line shows as text.
  EXPECT_EQ(popup_row(prompt, 1), " Second header line");
  EXPECT_EQ(popup_row(prompt, 2), " alpha: the first word");
  EXPECT_NE(popup_row(prompt, 4).find(" any key to end..."), std::string::npos);
  EXPECT_NE(prompt.ch(4, 0), ' ');  // the border's corner on row 5

  EXPECT_EQ(config(), cfg("20260301", "0", p1));
  // The end: the pop-up gave back the blank screen, the cursor is on row 6 with its shape back.
  EXPECT_TRUE(blank_rows(r.last, 5, 25));
  EXPECT_EQ(cells(r.last, 2, 2, 23), "  K E S T R A V O  v1.1");
  EXPECT_EQ(r.last.cursor_row, 5);
  EXPECT_EQ(r.last.cursor_col, 0);
  EXPECT_FALSE(r.last.cursor_hidden());
}

TEST_F(DaysTest, SecondRunTheSameDayShowsTheSameEntryAndLeavesTheFile) {
  run(2026, 3, 1, "\\r");
  const std::string after_first = config();
  const RunResult r = run(2026, 3, 1, "\\r");
  expect_shown(r, "alpha: the first word");
  EXPECT_EQ(config(), after_first);
}

TEST_F(DaysTest, NextDayShowsTheNextEntryAndStoresWhereItBegan) {
  run(2026, 3, 1, "\\r");
  const RunResult r = run(2026, 3, 2, "\\r");
  expect_shown(r, "beta: the second word");
  EXPECT_EQ(popup_row(r.waits.back(), 1), " beta: the second word");
  EXPECT_EQ(config(), cfg("20260302", p1, p2));
  // An earlier clock shows that entry again and changes nothing.
  const RunResult earlier = run(2026, 2, 27, "\\r");
  expect_shown(earlier, "beta: the second word");
  EXPECT_EQ(config(), cfg("20260302", p1, p2));
}

// The fuzzers' way of running: the same days on files in memory, and nothing on the disk.
TEST_F(DaysTest, FilesInMemoryRunTheDaysAsTheDiskDoes) {
  pc::MemoryFiles files;
  files.put((dir / "SAMPLE-A.DAY").string(), read_file("SAMPLE-A.DAY"));
  std::filesystem::remove(dir / "SAMPLE-A.DAY");
  run_config.files = &files;
  expect_shown(run(2026, 3, 1, "\\r"), "alpha: the first word");
  EXPECT_EQ(*files.content((dir / "KESTRAVO.CFG").string()), cfg("20260301", "0", p1));
  expect_shown(run(2026, 3, 2, "\\r"), "beta: the second word");
  EXPECT_EQ(*files.content((dir / "KESTRAVO.CFG").string()), cfg("20260302", p1, p2));
  EXPECT_FALSE(has_config());
}

TEST_F(DaysTest, RepeatSwitchOffAdvancesEveryRunInEitherCase) {
  run(2026, 3, 1, "\\r", {"/S"});
  const RunResult second = run(2026, 3, 1, "\\r", {"/s"});
  expect_shown(second, "beta: the second word");
  EXPECT_EQ(config(), cfg("20260301", p1, p2));
}

TEST_F(DaysTest, OncePerDayEndsARunOnTheStoredDate) {
  run(2026, 3, 1, "\\r");
  const std::string stored = config();
  // "/O" is tested before "/S", whatever their order and case.
  for (const std::vector<std::string>& switches : {std::vector<std::string>{"/O"}, {"/o", "/S"}, {"/S", "/O"}}) {
    const RunResult r = run(2026, 3, 1, "", switches);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.keys_ran_out);
    EXPECT_EQ(r.err, "\nKESTRAVO has been run today.\n");
    EXPECT_TRUE(r.waits.empty());
    EXPECT_FALSE(r.last.cursor_hidden());
    EXPECT_EQ(config(), stored);
  }
  // The next day "/O" does not stop the run.
  const RunResult next = run(2026, 3, 2, "\\r", {"/O"});
  expect_shown(next, "beta: the second word");
}

TEST_F(DaysTest, ArgumentsThatAreNotWholeSwitchesAreIgnored) {
  run(2026, 3, 1, "\\r");
  const RunResult r = run(2026, 3, 1, "\\r", {"/S/O", "-S", "S", "/SX", "extra"});
  expect_shown(r, "alpha: the first word");
}

TEST_F(DaysTest, ResetSwitchRewritesTheFileAndTheDialogStartsAgain) {
  run(2026, 3, 1, "\\r");
  run(2026, 3, 2, "\\r");
  // "/F" with "/O": the date is reset first, so the run is not stopped. No file ".DAY"
  // exists, so the dialog asks at once; the answer starts that file from its beginning.
  const RunResult r = run(2026, 3, 2, "sample-a\\r\\r", {"/f", "/O"});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_EQ(r.waits.size(), 10u);  // nine typed keys, then the closing prompt
  EXPECT_TRUE(shows(r.waits.front(), "You have reached the end of the data file."));
  EXPECT_FALSE(shows(r.waits.front(), "K E S T R A V O"));  // the dialog comes before the title
  EXPECT_EQ(popup_row(r.waits.back(), 1), " Second header line");
  EXPECT_EQ(config(), cfg("20260302", "0", p1, "SAMPLE-A.DAY"));
}

TEST_F(DaysTest, ProgramDirectoryLongerThanSeventyNineCharactersIsKeptWhole) {
  const std::filesystem::path deep = dir / std::string(90, 'd');
  std::filesystem::create_directory(deep);
  std::filesystem::copy_file(dir / "SAMPLE-A.DAY", deep / "SAMPLE-A.DAY");
  program = (deep / "kestravo").string();
  expect_shown(run(2026, 3, 1, "\\r"), "alpha: the first word");
  EXPECT_TRUE(std::filesystem::exists(deep / "KESTRAVO.CFG"));
  EXPECT_FALSE(has_config());
}

TEST_F(DaysTest, QuietSwitchSilencesTheSoundDirective) {
  write_data("SAMPLE-A.DAY", "@ Sounds\n@H\nbeep:\n@S[1][440]\n@@\nmore\n@@\n");
  const RunResult loud = run(2026, 3, 1, "\\r");
  EXPECT_EQ(loud.tones, (std::vector<pc::ToneEvent>{{0, 1193181 / 440}, {25, 0}}));
  const RunResult quiet = run(2026, 3, 1, "\\r", {"/q"});  // the same entry again
  expect_shown(quiet, "beep:");
  EXPECT_TRUE(quiet.tones.empty());
}

}  // namespace
