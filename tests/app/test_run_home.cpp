// Whole runs in a Linux home: the configuration in the user's state directory, the data files
// in the data directories behind it, two users of one machine, and the messages that name each
// file where it really is.
#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/home.h"
#include "platform/video.h"
#include "tests/app/test_run_fixture.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;

// Runs the whole program as different users of one machine, each test checking the screens, the
// error text and the files left behind. The fixture lays out homes and a shared data directory in
// the scratch folder, and be() points run_config.home and program at one user, so every later
// run() is that user's until be() is called again. State is read back per user, which lets a test
// look at ann's file after bob has run. The entry texts differ in their first lines, so the
// pop-up's first row tells which file was opened.
constexpr const char* words = "@ Words\n@H\none: the first\n@@\ntwo: the second\n@@\nthree\n@@\n";
constexpr const char* own_words = "@ Own words\n@H\nmine: the user's own\n@@\nmore\n@@\n";
constexpr const char* other_words = "@ Other words\n@H\nuno: the other file's first\n@@\ndos\n@@\n";

// Users' homes in the scratch folder ("ann", "bob"), each seeing the system's data in
// "sys/kestravo" through XDG_DATA_DIRS, behind "none", which is never made; the users' own data
// directories exist only where a test makes them.
class HomeRunTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    fs::create_directories(dir / "sys" / "kestravo");
    write_data("sys/kestravo/SAMPLE-A.DAY", words);
    be("ann");
  }
  // The write permission that a read-only case took away is given back before the base class's
  // teardown runs.
  void TearDown() override {
    ::chmod(state_dir("ann").c_str(), 0755);
    RunTest::TearDown();
  }

  // The next runs are the user's: the home as the terminal program works it out and makes it.
  void be(const std::string& user) {
    const std::map<std::string, std::string> env = {{"HOME", path_of(user)},
                                                    {"XDG_DATA_DIRS", path_of("none") + ":" + path_of("sys")}};
    // The lambda holds env by reference, so sources may be used only inside this function. A name
    // outside the map gives a null pointer, as getenv does for an unset variable, and the real
    // environment of the test process stays out of it.
    const pc::HomeSources sources{[&env](const char* name) {
                                    const auto it = env.find(name);
                                    return it == env.end() ? nullptr : it->second.c_str();
                                  },
                                  path_of("bin/kestravo"), ""};
    std::string problem;
    // A failed ASSERT returns from be() only, not from the test that called it, and program then
    // still names the previous user's path.
    ASSERT_TRUE(pc::find_program_home(sources, run_config.home, problem)) << problem;
    ASSERT_TRUE(pc::make_program_dir(run_config.home.program_dir, problem)) << problem;
    // Plain concatenation, so program_dir has to end with a slash. run() passes this path as the
    // program's first argument.
    program = run_config.home.program_dir + "kestravo";
  }
  std::string state_dir(const std::string& user) const { return path_of(user + "/.local/state/kestravo/"); }
  std::string state_of(const std::string& user) const {
    return read_file(user + "/.local/state/kestravo/KESTRAVO.CFG");
  }
  void write_state(const std::string& user, const std::string& bytes) const {
    write_file(user + "/.local/state/kestravo/KESTRAVO.CFG", bytes);
  }
  void write_own_data(const std::string& user, const std::string& name, const std::string& plain) const {
    fs::create_directories(dir / user / ".local/share/kestravo");
    write_data(user + "/.local/share/kestravo/" + name, plain);
  }
  // The position is taken in the enciphered text, since the configuration stores offsets into the
  // file as it lies on the disk. The 4 steps over "@@" and its CR LF to the next entry's first
  // byte. The text must hold that marker: without it, npos + 4 wraps round to 3.
  std::string after_first_entry(const std::string& plain) const {
    return std::to_string(encipher(plain).find("@@\r\n") + 4);
  }
};

TEST_F(HomeRunTest, TheFirstRunReadsTheSystemsDataAndKeepsItsStateInTheUsersOwn) {
  const RunResult r = run(2026, 3, 2, "\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(popup_row(r.waits.back(), 1), " one: the first");
  // The four lines are the date, where the entry shown began, where the next one begins, and the
  // data file's name.
  EXPECT_EQ(state_of("ann"), "20260302\r\n0\r\n" + after_first_entry(words) + "\r\nSAMPLE-A.DAY\r\n");
  // Nothing was written anywhere else: not beside the data, nor in a data directory of ann's.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sys" / "kestravo"), {}), 1);
  EXPECT_FALSE(fs::exists(dir / "ann" / ".local" / "share"));
  EXPECT_FALSE(fs::exists(dir / "none"));
}

TEST_F(HomeRunTest, TheUsersOwnDataFileHidesTheSystems) {
  write_own_data("ann", "SAMPLE-A.DAY", own_words);
  const RunResult r = run(2026, 3, 2, "\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(popup_row(r.waits.back(), 1), " mine: the user's own");
}

TEST_F(HomeRunTest, TwoUsersKeepTheirOwnProgress) {
  run(2026, 3, 2, "\\r");
  // The stored date is a day behind, so this run moves on to the second entry and ann's place now
  // differs from the one bob will start with.
  const RunResult ann_next_day = run(2026, 3, 3, "\\r\\r");
  EXPECT_EQ(popup_row(ann_next_day.waits.front(), 1), " two: the second");
  be("bob");
  const RunResult bob_first = run(2026, 3, 3, "\\r");
  ASSERT_EQ(bob_first.status, 0) << bob_first.err;
  EXPECT_EQ(popup_row(bob_first.waits.back(), 1), " one: the first");
  const std::string stored = encipher(words);
  // The second search starts at p1, just past the first marker, so it finds the one that ends the
  // second entry.
  const std::string p1 = after_first_entry(words), p2 = std::to_string(stored.find("@@\r\n", stoi(p1)) + 4);
  EXPECT_EQ(state_of("bob"), "20260303\r\n0\r\n" + p1 + "\r\nSAMPLE-A.DAY\r\n");
  // Read only after bob's run, so this also shows that his progress did not touch ann's.
  EXPECT_EQ(state_of("ann"), "20260303\r\n" + p1 + "\r\n" + p2 + "\r\nSAMPLE-A.DAY\r\n");
}

TEST_F(HomeRunTest, TheDialogListsEachDataFileOnceAndTheChosenOneComesFromWhereItIs) {
  // GONE.DAY is in no data directory, so the run opens with the dialog and the first key wait
  // shows it.
  write_state("ann", "20260301\r\n0\r\n0\r\nGONE.DAY\r\n");
  write_data("sys/kestravo/OTHER.DAY", other_words);
  write_own_data("ann", "SAMPLE-A.DAY", own_words);
  write_own_data("ann", "own.day", own_words);
  const RunResult r = run(2026, 3, 2, "other\\r\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  const pc::VideoState& dialog = r.waits.front();
  // Fourteen cells hold a blank, a name of up to twelve characters and the padding after it, so
  // leftovers of a longer name would show.
  EXPECT_EQ(cells(dialog, 2, 66, 14), " OTHER.DAY    ");
  EXPECT_EQ(cells(dialog, 3, 66, 14), " SAMPLE-A.DAY ");
  EXPECT_EQ(cells(dialog, 4, 66, 14), " own.day      ");
  // SAMPLE-A.DAY lies in both directories; a second listing of it would push a name into this row.
  EXPECT_EQ(cells(dialog, 5, 66, 14), std::string(14, ' '));
  EXPECT_EQ(popup_row(r.waits.back(), 1), " uno: the other file's first");
  EXPECT_EQ(state_of("ann"), "20260302\r\n0\r\n" + after_first_entry(other_words) + "\r\nOTHER.DAY\r\n");
}

TEST_F(HomeRunTest, AScreenImageNamedByTheDataIsFoundThroughTheSameDirectories) {
  write_data("sys/kestravo/SAMPLE-A.DAY", "@ Pictures\n@H\n~RIF[PIC.SCR]~GUK\n@@\nmore\n@@\n");
  std::string image;
  // Two bytes a cell, the character and then its attribute, for the whole screen.
  for (int cell = 0; cell < pc::screen_rows * pc::screen_cols; ++cell) image += "K\x4E";
  write_file("sys/kestravo/PIC.SCR", image);
  const RunResult r = run(2026, 3, 2, "\\r\\r");
  ASSERT_EQ(r.status, 0) << r.err;
  const pc::VideoState& shown = r.waits.front();
  // The first cell, one in the middle and the last: an image that is shifted or cut short fails at
  // one of them.
  for (const auto& [row, col] : {std::pair{0, 0}, std::pair{12, 40}, std::pair{24, 79}}) {
    EXPECT_EQ(shown.ch(row, col), 'K') << row << "," << col;
    EXPECT_EQ(shown.attr(row, col), 0x4E) << row << "," << col;
  }
}

TEST_F(HomeRunTest, MessagesNameTheRealPathAndNothingIsLost) {
  struct Case {
    const char* label;
    std::string state;  // ann's configuration before the run ("" for none)
    std::string data;   // the system's SAMPLE-A.DAY
    const char* keys;
    bool read_only_state;
    std::string message;
  };
  const std::string sys_sample = path_of("sys/kestravo/SAMPLE-A.DAY");
  const std::vector<Case> cases = {
      {"a data file of the system's cut short", "", "@ Words\n@H\nan entry without its end\n", "\\r", false,
       "Error reading data file " + sys_sample + "."},
      {"a typed name found nowhere is named where ann would put it", "20260301\r\n0\r\n0\r\nGONE.DAY\r\n", words,
       "nothere\\r", false, "Error opening " + path_of("ann/.local/share/kestravo/NOTHERE.DAY") + "."},
      {"a read-only state directory", "20260301\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n", words, "\\r", true,
       "\nError opening " + state_dir("ann") + "KESTRAVO.CFG.\n"},
      {"a read-only state directory on the first run", "", words, "\\r", true,
       "\nError opening " + state_dir("ann") + "KESTRAVO.CFG.\n"},
  };
  kt::each_case(cases, [&](const Case& c) {
    ::chmod(state_dir("ann").c_str(), 0755);
    // The permission is restored first because removing a file needs write access to its
    // directory, which the case before may have taken away. Having no file to remove is not an
    // error.
    fs::remove(state_dir("ann") + "KESTRAVO.CFG");
    if (!c.state.empty()) write_state("ann", c.state);
    // Written anew for each case, as the first one leaves the system's file cut short.
    write_data("sys/kestravo/SAMPLE-A.DAY", c.data);
    // This has to follow write_state(), which creates the file in that same directory.
    if (c.read_only_state) ::chmod(state_dir("ann").c_str(), 0555);
    const RunResult r = run(2026, 3, 2, c.keys);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.message);
    if (c.read_only_state) {
      EXPECT_EQ(state_of("ann"), c.state) << "the configuration as it was";
    }
  });
}

}  // namespace
