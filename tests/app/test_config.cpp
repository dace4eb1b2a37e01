#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/config.h"
#include "platform/dos_file.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"

namespace {

// Configuration files in the program directory; the clock reads 2026-01-05 unless set.
class ConfigTest : public AppTest {
 protected:
  // read_config's result, or the exit status it ended the program with in status.
  std::int32_t read(int& status) {
    std::int32_t position = -1;
    status = exit_status([&] { position = read_config(); });
    return position;
  }
};

TEST_F(ConfigTest, TodayStampIsYearMonthDay) {
  EXPECT_STREQ(today_stamp(), "20260105");
  power_on(2027, 11, 30);
  EXPECT_STREQ(today_stamp(), "20271130");
  const char* first = today_stamp();
  power_on(1999, 3, 9);
  EXPECT_STREQ(today_stamp(), "19990309");
  EXPECT_EQ(first, today_stamp());  // one buffer, overwritten by each call
}

TEST_F(ConfigTest, WriteConfigReplacesTheWholeFileWithCrLfLines) {
  write_config_file("older and much longer content\r\nthat must go\r\n\r\n\r\n\r\n");
  EXPECT_EQ(write_config("20260105", "120", "4711", "WORDS.DAY"), 1);
  EXPECT_EQ(config(), "20260105\r\n120\r\n4711\r\nWORDS.DAY\r\n");
  EXPECT_EQ(write_default_config(), 1);
  EXPECT_EQ(config(), crlf({"00000000", "0", "0", "SAMPLE-A.DAY"}));
}

struct Decision {
  const char* name;
  const char* stored_date;
  int once;
  int repeat;
  int status;  // -1: read_config returned
  std::int32_t result;
  int advance;
};

// The configuration holds start 120 and next 4711; today is 2026-01-05.
TEST_F(ConfigTest, DecisionTable) {
  const std::vector<Decision> rows = {
      {"equal, once per day", "20260105", 1, 1, 0, -1, 0},
      {"equal, once per day, every run advances", "20260105", 1, 0, 0, -1, 0},
      {"later", "20260104", 0, 1, -1, 4711, 1},
      {"later, once per day", "20251231", 1, 0, -1, 4711, 1},
      {"equal, same day repeats", "20260105", 0, 1, -1, 120, 0},
      {"equal, every run advances", "20260105", 0, 0, -1, 4711, 1},
      {"earlier, same day repeats", "20260106", 0, 1, -1, 120, 0},
      {"earlier, once per day, same day repeats", "20270101", 1, 1, -1, 120, 0},
      {"earlier, every run advances", "20260106", 1, 0, -1, 4711, 1},
  };
  kt::each_case(rows, [&](const Decision& row) {
    power_on();
    const std::string stored = crlf({row.stored_date, "120", "4711", "WORDS.DAY"});
    write_config_file(stored);
    once_per_day = row.once;
    same_day_repeat = row.repeat;
    int status = 0;
    const std::int32_t position = read(status);
    EXPECT_EQ(status, row.status);
    if (row.status == -1) {
      EXPECT_EQ(position, row.result);
      EXPECT_EQ(advance, row.advance);
      EXPECT_STREQ(data_file_name, "WORDS.DAY");
      EXPECT_EQ(err(), "");
    } else {
      EXPECT_EQ(err(), "\nKESTRAVO has been run today.\n");
    }
    EXPECT_EQ(config(), stored);  // reading never rewrites the file
  });
}

TEST_F(ConfigTest, MissingFileIsCreatedWithTheDefaults) {
  int status = 0;
  EXPECT_EQ(read(status), 0);
  EXPECT_EQ(status, -1);
  EXPECT_EQ(advance, 1);
  EXPECT_STREQ(data_file_name, "SAMPLE-A.DAY");
  EXPECT_EQ(config(), crlf({"00000000", "0", "0", "SAMPLE-A.DAY"}));
}

TEST_F(ConfigTest, LineFeedsAloneReadLikeCrLf) {
  write_config_file("20260104\n7\n99\nWORDS.DAY\n");
  int status = 0;
  EXPECT_EQ(read(status), 99);
  EXPECT_STREQ(data_file_name, "WORDS.DAY");
  write_config_file("20260105\r\n7\r\n99\nWORDS.DAY\r\n");
  EXPECT_EQ(read(status), 7);
  EXPECT_STREQ(data_file_name, "WORDS.DAY");
}

TEST_F(ConfigTest, LastLineLosesItsLastCharacterAndAnEmptyNameStaysEmpty) {
  write_config_file("20260104\r\n0\r\n0\r\nSAMPLE-A.DAY");
  int status = 0;
  read(status);
  EXPECT_STREQ(data_file_name, "SAMPLE-A.DA");
  write_config_file("20260104\r\n0\r\n0\r\n\r\n");
  read(status);
  EXPECT_STREQ(data_file_name, "");
}

TEST_F(ConfigTest, PositionsConvertAsDecimalText) {
  const std::vector<std::pair<std::string, std::int32_t>> cases = {
      {"  \t+42", 42},
      {"-7", -7},
      {"abc", 0},
      {"", 0},
      {"12abc", 12},
      {" 0042 9", 42},
      {"2147483647", 2147483647},
      {"99999999999", INT32_MAX},
      {"-2147483648", INT32_MIN},
      {"-99999999999", INT32_MIN},
  };
  for (const auto& [text, number] : cases) {
    EXPECT_EQ(text_number(text.c_str()), number) << '"' << text << '"';
    write_config_file(crlf({"20260104", "0", text, "X.DAY"}));
    int status = 0;
    EXPECT_EQ(read(status), number) << '"' << text << '"';
  }
}

TEST_F(ConfigTest, LongLineGoesOnAsTheNextLine) {
  write_file("LONG.CFG", std::string(79, '1') + "234\r\nsecond\r\n");
  pc::DosFile file;
  ASSERT_TRUE(file.open(path_of("LONG.CFG"), pc::DosMode::read_text));
  EXPECT_EQ(std::string(read_config_line(file)), std::string(78, '1'));  // the 79th is lost
  EXPECT_EQ(std::string(read_config_line(file)), "234");
  EXPECT_EQ(std::string(read_config_line(file)), "second");
}

TEST_F(ConfigTest, FewerThanFourLinesEndTheRun) {
  write_config_file(crlf({"20260104", "0", "0"}));
  int status = 0;
  read(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "Error reading data file.\n");
}

// A file whose owner-write bit is clear counts as read-only, as the DOS attribute does: it is
// taken as missing, and creating it fails. The old content stays.
TEST_F(ConfigTest, ReadOnlyFileEndsTheRunAndKeepsItsContent) {
  const std::string stored = crlf({"20260104", "0", "55", "WORDS.DAY"});
  write_config_file(stored);
  chmod(path_of("KESTRAVO.CFG").c_str(), 0444);
  int status = 0;
  read(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "\nError opening " + cfg_path + ".\n");
  EXPECT_EQ(config(), stored);
}

TEST_F(ConfigTest, ReadOnlyDirectoryCannotTakeTheNewFile) {
  chmod(dir.c_str(), 0555);
  int status = 0;
  read(status);
  chmod(dir.c_str(), 0755);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "\nError opening " + cfg_path + ".\n");
  EXPECT_FALSE(exists("KESTRAVO.CFG"));
}

TEST_F(ConfigTest, WritingIntoAReadOnlyFileKeepsTheOldOne) {
  const std::string stored = crlf({"20260104", "0", "55", "WORDS.DAY"});
  write_config_file(stored);
  chmod(path_of("KESTRAVO.CFG").c_str(), 0444);
  EXPECT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), 1);
  EXPECT_EQ(err(), "\nError opening " + cfg_path + ".\n");
  EXPECT_EQ(config(), stored);
}

// A file that was created but comes out without owner-write permission (the creation mask
// takes it away) cannot be opened for updating.
TEST_F(ConfigTest, CreatedFileThatCannotBeOpenedEndsTheRun) {
  const mode_t mask = umask(0277);
  int status = 0;
  read(status);
  umask(mask);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "\nUnable to open program configuration file.\n");
  EXPECT_EQ(config(), crlf({"00000000", "0", "0", "SAMPLE-A.DAY"}));
}

}  // namespace
