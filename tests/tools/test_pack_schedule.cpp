// kestravo-pack schedule: the calendar of the bundled data file, day by day, through a leap
// year, from a user's configuration, and the headword each day shows.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/pack/schedule.h"

namespace {

// The bundled file day by day: one entry a day from the first, then where it runs out.
TEST(PackScheduleTest, BundledDataFileDayByDay) {
  pack::ScheduleOptions options;
  options.from = "2026-02-27";
  std::ostringstream out, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", options, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  // One day an entry, as many as the source has "@@" lines, then the line that says it ran out.
  int entries = 0;
  std::istringstream source(kt::ScratchDir::read_path(KESTRAVO_SOURCE_DIR "/data/SAMPLE-A.txt"));
  for (std::string line; std::getline(source, line);) entries += line == "@@" ? 1 : 0;
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(entries) + 1) << out.str();
  EXPECT_EQ(lines[0], "2026-02-27 Fri    1  epiphany");
  EXPECT_EQ(lines[1], "2026-02-28 Sat    2  kestrel");
  EXPECT_EQ(lines[2], "2026-03-01 Sun    3  ephemeral");
  EXPECT_EQ(lines[5], "2026-03-04 Wed    6  na\u00efve");
  char last[16];
  std::snprintf(last, sizeof last, "%4d  ", entries);
  EXPECT_NE(lines[lines.size() - 2].find(last), std::string::npos) << lines[lines.size() - 2];
  const std::string last_day = lines[lines.size() - 2].substr(0, 10);
  EXPECT_EQ(lines.back(),
            "The data file is used up after " + last_day + ": that run ends by asking for another data file.");
}

// A leap year from its first day: the bundled file lasts to its last day, 29 February included.
TEST(PackScheduleTest, BundledDataFileLastsALeapYear) {
  pack::ScheduleOptions options;
  options.from = "2028-01-01";
  std::ostringstream out, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", options, out, err), 0) << err.str();
  std::vector<std::string> lines;
  std::istringstream in(out.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 367u) << out.str();
  EXPECT_EQ(lines[59], "2028-02-29 Tue   60  ruefully");
  EXPECT_EQ(lines[365], "2028-12-31 Sun  366  zeitgeist");
  EXPECT_EQ(lines[366], "The data file is used up after 2028-12-31: that run ends by asking for another data file.");
}

// A user's configuration: a run already made today shows the same entry again today, and the
// days after go on from there; --days stops early.
TEST(PackScheduleTest, StartsFromAUsersConfiguration) {
  kt::ScratchDir dir{"kestravo-schedule"};
  pack::ScheduleOptions first;
  first.from = "2026-03-01";
  first.days = 2;
  std::ostringstream two, err;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", first, two, err), 0) << err.str();
  EXPECT_EQ(two.str(), "2026-03-01 Sun    1  epiphany\n2026-03-02 Mon    2  kestrel\n");

  // Where a first run on 2026-03-01 left the configuration: entry 1 shown, entry 2 next.
  std::ostringstream cfg_out;
  const std::string cfg = dir.write("KESTRAVO.CFG", "20260301\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");
  pack::ScheduleOptions from_config;
  from_config.from = "2026-03-01";
  from_config.days = 2;
  from_config.config = cfg;
  ASSERT_EQ(pack::schedule_command(KESTRAVO_BINARY_DIR "/SAMPLE-A.DAY", from_config, cfg_out, err), 0);
  EXPECT_EQ(cfg_out.str(), "2026-03-01 Sun    1  epiphany\n2026-03-02 Mon    1  epiphany\n");
  EXPECT_EQ(dir.read("KESTRAVO.CFG"), "20260301\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");  // the user's is untouched
}

TEST(PackScheduleTest, HeadwordIsTheFirstBrightWordElseTheFirstTextLine) {
  EXPECT_EQ(pack::entry_headword({"@ Title\n", "@H\n", " ^Bkestrel^b   KESS-trul\n"}), "kestrel");
  EXPECT_EQ(pack::entry_headword({"@C\n", " ~TIT[x]  plain ^gwords^ first\n", " ^Blater^b\n"}), "later");
  EXPECT_EQ(pack::entry_headword({"@C\n", " ~TIT[x]  plain ~CELwords\n"}), "plain words");
  EXPECT_EQ(pack::entry_headword({"@W[1]\n", "@@\n"}), "(no text)");
  // The text as the screen shows it: "^^" and "~~" one sign each, a '^' that is no code as
  // written, a comment left out.
  EXPECT_EQ(pack::entry_headword({" the ^^ sign and ~~tilde~~ marks\n"}), "the ^ sign and ~tilde~ marks");
  EXPECT_EQ(pack::entry_headword({" E = mc^2 ~COM a note~holds\n"}), "E = mc^2 holds");
  int y = 0, m = 0, d = 0;
  EXPECT_TRUE(pack::parse_date("2028-02-29", y, m, d));
  EXPECT_FALSE(pack::parse_date("2026-02-29", y, m, d));
  EXPECT_FALSE(pack::parse_date("2026-3-01", y, m, d));
}

}  // namespace
