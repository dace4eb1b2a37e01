// Whole runs that need another data file: the data used up at the end of a run, and a data
// file that cannot be opened at the start.
#include <filesystem>

#include "tests/app/test_run_fixture.h"
#include "tests/support/table.h"

namespace {

constexpr const char* two_words = "@ Two words\n@H\none: the first\n@@\ntwo: the last\n@@\n";
constexpr const char* other_words = "@ Other words\n@H\nuno: the other file's first\n@@\ndos\n@@\n";

class RunDataFileTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    write_data("SAMPLE-A.DAY", two_words);
    write_data("OTHER.DAY", other_words);
    const std::string stored = encipher(other_words);
    other_p1 = std::to_string(stored.find("@@\r\n") + 4);
  }
  std::string other_p1;
};

TEST_F(RunDataFileTest, UsedUpDataEndsWithTheDialogAndTheNextRunStartsTheNewFile) {
  run(2026, 3, 1, "\\r");
  const RunResult r = run(2026, 3, 2, "\\rother\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  ASSERT_EQ(r.waits.size(), 7u);  // the closing prompt, then six typed keys
  // The closing prompt comes first, with no dialog yet.
  EXPECT_EQ(popup_row(r.waits[0], 1), " two: the last");
  EXPECT_FALSE(shows(r.waits[0], "You have reached"));
  // Then the dialog over the pop-up, listing the directory's data files.
  const pc::VideoState& dialog = r.waits[1];
  EXPECT_TRUE(shows(dialog, " You have reached the end of the data file.  Please enter a"));
  EXPECT_TRUE(shows(dialog, "Available"));
  EXPECT_EQ(cells(dialog, 2, 66, 10), " OTHER.DAY");
  EXPECT_EQ(cells(dialog, 3, 66, 13), " SAMPLE-A.DAY");
  // Both gone at the end; the next runs start at the new file's beginning.
  EXPECT_TRUE(blank_rows(r.last, 5, 25));
  EXPECT_EQ(config(), "20260302\r\n0\r\n0\r\nOTHER.DAY\r\n");

  const RunResult same_day = run(2026, 3, 2, "\\r");
  EXPECT_EQ(popup_row(same_day.waits.back(), 1), " uno: the other file's first");
  EXPECT_EQ(cells(same_day.waits.back(), 3, 2, 24), "  Data File: Other words");
  EXPECT_EQ(config(), "20260302\r\n0\r\n0\r\nOTHER.DAY\r\n");

  const RunResult next_day = run(2026, 3, 3, "\\r");
  EXPECT_EQ(popup_row(next_day.waits.back(), 1), " uno: the other file's first");
  EXPECT_EQ(config(), "20260303\r\n0\r\n" + other_p1 + "\r\nOTHER.DAY\r\n");
}

TEST_F(RunDataFileTest, MissingDataFileAtStartAsksFirstThenShowsTheNewFile) {
  write_file("KESTRAVO.CFG", "20260301\r\n0\r\n0\r\nGONE.DAY\r\n");
  const RunResult r = run(2026, 3, 2, "Other\\r\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(shows(r.waits.front(), "new data filename:"));
  EXPECT_FALSE(shows(r.waits.front(), "K E S T R A V O"));
  EXPECT_EQ(popup_row(r.waits.back(), 1), " uno: the other file's first");
  EXPECT_EQ(config(), "20260302\r\n0\r\n" + other_p1 + "\r\nOTHER.DAY\r\n");
  EXPECT_EQ(r.err, "");
}

TEST_F(RunDataFileTest, NewDataFileMissingTooEndsTheRunOnAClearedScreen) {
  write_file("KESTRAVO.CFG", "20260301\r\n0\r\n0\r\nGONE.DAY\r\n");
  const RunResult r = run(2026, 3, 2, "nothere\\r");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Error opening " + path_of("NOTHERE.DAY") + ".");
  EXPECT_TRUE(blank_rows(r.last, 1, 25));
  EXPECT_FALSE(r.last.cursor_hidden());
  EXPECT_EQ(config(), "20260301\r\n0\r\n0\r\nGONE.DAY\r\n") << "the stored place stays";
}

// The data missing at the start (a folder removed, a disk not mounted), and the name chosen
// cannot be opened either: the configuration keeps every byte, so that the day the data is
// back goes on where the user was.
TEST_F(RunDataFileTest, AFailedChoiceKeepsTheStoredPlaceForTheDataToComeBack) {
  struct Case {
    const char* label;
    const char* keys;
    const char* opened;  // the name the message gives
  };
  const Case cases[] = {
      {"Enter at once", "\\r", ".DAY"},
      {"a typo", "sampel-a\\r", "SAMPEL-A.DAY"},
      {"the same name, still missing", "sample-a\\r", "SAMPLE-A.DAY"},
  };
  constexpr const char* three_words = "@ Three words\n@H\none: the first\n@@\ntwo: the next\n@@\nthree\n@@\n";
  const std::string stored = encipher(three_words);
  const std::string p1 = std::to_string(stored.find("@@\r\n") + 4);
  // Not the usual line ends, and a last line without one: kept as they are.
  const std::string place = "20260301\n0\n" + p1 + "\r\nSAMPLE-A.DAY";
  kt::each_case(cases, [&](const Case& c) {
    write_config_file(place);
    std::filesystem::remove(dir / "SAMPLE-A.DAY");
    const RunResult r = run(2026, 3, 2, c.keys);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Error opening " + path_of(c.opened) + ".");
    EXPECT_EQ(config(), place);
    write_data("SAMPLE-A.DAY", three_words);  // the data is back
    const RunResult back = run(2026, 3, 3, "\\r");
    ASSERT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(popup_row(back.waits.front(), 1), " two: the next");
    EXPECT_EQ(config().substr(0, 9), "20260303\r") << "and moves on from there";
  });
}

}  // namespace
