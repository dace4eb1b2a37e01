// A data file made by kestravo-pack from a plain source, read by the program day after day:
// the entries come in order, and the configuration file goes through its life.
#include <string>
#include <vector>

#include "app/config.h"
#include "app/loader.h"
#include "list/list.h"
#include "tests/support/app_fixture.h"
#include "tools/pack/pack.h"

namespace {

const std::string title = "@ Three words \u2500 for testing\n";
const std::string second = "@H made by kestravo-pack\n";
const std::vector<std::string> entries = {
    "@W[1]\n ^Bcaf\u00e9^b      noun\n A small restaurant.\n@@\n",
    " ^Bzenith^b\n\n The highest point: 90\u00b0 above the horizon.\n@S[2][880]\n@@\n",
    "    ^Bquay^b   KEY   noun\n ~TIT[ last ]A landing place, 1 of 3.\n@@\n",
};

class PackDaysTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    std::string source = title + second;
    for (const std::string& entry : entries) source += entry;
    std::string stored;
    std::vector<pack::Problem> problems;
    ASSERT_TRUE(pack::encode_source(source, false, stored, problems));
    write_file("SAMPLE-A.DAY", stored);
    // Where each entry ends in the stored file: the positions the configuration will hold.
    std::string so_far = title + second;
    for (const std::string& entry : entries) {
      so_far += entry;
      std::string part;
      ASSERT_TRUE(pack::encode_source(so_far, false, part, problems));
      ends.push_back(std::to_string(part.size()));
    }
  }

  // One run of the phases that read and move on, on the date, as a fresh process: the entry's
  // lines as the source spells them (UTF-8), or nothing when the run ended (status holds it).
  std::vector<std::string> run_day(int year, int month, int day, int& status, bool once = false) {
    power_on(year, month, day);
    once_per_day = once ? 1 : 0;
    std::vector<std::string> lines;
    status = exit_status([&] {
      list_node* entry = load_entry(read_config());
      while (auto* line = static_cast<char*>(list_pop(entry))) {
        std::string text;
        for (const char* p = line; *p != '\0'; ++p) text += pack::source_spelling(static_cast<unsigned char>(*p));
        lines.push_back(text);
        dos_free(line);
      }
    });
    return lines;
  }
  static std::string cfg(const std::string& date, const std::string& start, const std::string& next) {
    return date + "\r\n" + start + "\r\n" + next + "\r\nSAMPLE-A.DAY\r\n";
  }

  std::vector<std::string> ends;
};

TEST_F(PackDaysTest, EntriesComeDayByDayAndTheConfigurationFollows) {
  int status = 0;
  ASSERT_FALSE(exists("KESTRAVO.CFG"));

  // Day 1: the file is created and the first entry comes with the header lines before it.
  EXPECT_EQ(run_day(2026, 2, 1, status), lines_of(title + second + entries[0]));
  EXPECT_EQ(status, -1);
  EXPECT_STREQ(file_title, "Three words \xC4 for testing");
  EXPECT_EQ(data_exhausted, 0);
  EXPECT_EQ(config(), cfg("20260201", "0", ends[0]));

  // Again on day 1: the same entry; the file stays as it is.
  EXPECT_EQ(run_day(2026, 2, 1, status), lines_of(title + second + entries[0]));
  EXPECT_EQ(config(), cfg("20260201", "0", ends[0]));

  // Day 2 and day 4 (a day without a run between them): the next entries in turn.
  EXPECT_EQ(run_day(2026, 2, 2, status), lines_of(entries[1]));
  EXPECT_EQ(config(), cfg("20260202", ends[0], ends[1]));
  EXPECT_EQ(data_exhausted, 0);

  // A clock set back shows day 2's entry again and leaves the file alone.
  EXPECT_EQ(run_day(2026, 1, 20, status), lines_of(entries[1]));
  EXPECT_EQ(config(), cfg("20260202", ends[0], ends[1]));

  EXPECT_EQ(run_day(2026, 2, 4, status), lines_of(entries[2]));
  EXPECT_EQ(config(), cfg("20260204", ends[1], ends[2]));
  EXPECT_EQ(data_exhausted, 1);

  // "/O" on the day that already had its run stops at once.
  EXPECT_EQ(run_day(2026, 2, 4, status, true), std::vector<std::string>{});
  EXPECT_EQ(status, 0);
  EXPECT_EQ(err(), "\nKESTRAVO has been run today.\n");
  EXPECT_EQ(config(), cfg("20260204", ends[1], ends[2]));

  // The run of day 4 ended before its dialog (run_day shows no presentation): the next day
  // finds the file used up and asks for a new one at once.
  power_on(2026, 2, 5);
  front->add_keys("sample-a\r");
  status = exit_status([&] { EXPECT_EQ(load_entry(read_config()), nullptr); });
  EXPECT_EQ(status, -1) << err();
  EXPECT_EQ(config(), cfg("20260205", "0", "0"));
}

}  // namespace
