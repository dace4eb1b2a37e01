#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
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

// Each line is taken without its line end, whatever it is, the last one too.
TEST_F(ConfigTest, EveryLineEndIsDroppedAndNothingElse) {
  struct Case {
    const char* name;
    std::string bytes;
    const char* data_file;
  };
  const std::vector<Case> cases = {
      {"CR LF", "20260104\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n", "SAMPLE-A.DAY"},
      {"LF", "20260104\n0\n0\nSAMPLE-A.DAY\n", "SAMPLE-A.DAY"},
      {"none at the end of the file", "20260104\r\n0\r\n0\r\nSAMPLE-A.DAY", "SAMPLE-A.DAY"},
      {"LF lines, none at the end", "20260104\n0\n0\nX", "X"},
      {"an empty last line", "20260104\r\n0\r\n0\r\n\r\n", ""},
  };
  kt::each_case(cases, [&](const Case& c) {
    write_config_file(c.bytes);
    int status = 0;
    read(status);
    EXPECT_STREQ(data_file_name, c.data_file);
  });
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
      {"\v\f\r 9", 9},  // white space from tab to carriage return goes
      {"\x08"
       "9",
       0},  // the byte below tab is none
      {"\x0E"
       "9",
       0},  // nor the byte above carriage return
  };
  kt::each_case(cases, [&](const std::pair<std::string, std::int32_t>& c) {
    const auto& [text, number] = c;
    EXPECT_EQ(text_number(text.c_str()), number) << '"' << text << '"';
    write_config_file(crlf({"20260104", "0", text, "X.DAY"}));
    int status = 0;
    EXPECT_EQ(read(status), number) << '"' << text << '"';
  });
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

// Users keep state files in dotfile repositories: a linked configuration stays a link, and the
// file it names gets the new content; a dangling link's file is made.
TEST_F(ConfigTest, ALinkedConfigurationStaysALink) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool target_exists;
  };
  const Case cases[] = {{"a link to a file", true}, {"a dangling link", false}};
  kt::each_case(cases, [&](const Case& c) {
    fs::remove_all(dir / "dotfiles");
    fs::remove(path_of("KESTRAVO.CFG"));
    fs::create_directory(dir / "dotfiles");
    if (c.target_exists) write_file("dotfiles/kestravo.cfg", crlf({"20260104", "0", "55", "WORDS.DAY"}));
    fs::create_symlink("dotfiles/kestravo.cfg", path_of("KESTRAVO.CFG"));
    ASSERT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), -1) << err();
    EXPECT_TRUE(fs::is_symlink(path_of("KESTRAVO.CFG")));
    EXPECT_EQ(read_file("dotfiles/kestravo.cfg"), crlf({"20260105", "55", "99", "WORDS.DAY"}));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "dotfiles"), {}), 1) << "no new file left beside it";
  });
}

// The new files of writers that were killed go with the next write; other files stay.
TEST_F(ConfigTest, WritingClearsTheNewFilesOfKilledWriters) {
  write_config_file(crlf({"20260104", "0", "55", "WORDS.DAY"}));
  write_file("KESTRAVO.CFG.new-Ab12Cd", "20260104\r\n0\r\n");
  write_file("KESTRAVO.CFG.new-zzzzzz", "");
  write_file("NOTES.TXT", "mine");
  ASSERT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), -1);
  EXPECT_FALSE(exists("KESTRAVO.CFG.new-Ab12Cd"));
  EXPECT_FALSE(exists("KESTRAVO.CFG.new-zzzzzz"));
  EXPECT_TRUE(exists("NOTES.TXT"));
  EXPECT_EQ(config(), crlf({"20260105", "55", "99", "WORDS.DAY"}));
}

// A file system that keeps no locks (ENOLCK): the run still writes its configuration, and
// a new file beside it may be another run's at work, so it stays.
TEST_F(ConfigTest, WithoutALockAnotherRunsNewFileStays) {
  power_on(2026, 1, 5, {.lock_error = ENOLCK});
  write_config_file(crlf({"20260104", "0", "55", "WORDS.DAY"}));
  write_file("KESTRAVO.CFG.new-Ab12Cd", "20260104\r\n0\r\n");
  ASSERT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), -1);
  EXPECT_TRUE(exists("KESTRAVO.CFG.new-Ab12Cd"));
  EXPECT_EQ(config(), crlf({"20260105", "55", "99", "WORDS.DAY"}));
}

// Another process holds the configuration's lock for longer than the run waits: the run says
// so and ends, and the file is untouched; once the lock is free the run reads as ever.
TEST_F(ConfigTest, ALockHeldElsewhereGivesAClearMessage) {
  const std::string stored = crlf({"20260104", "0", "55", "WORDS.DAY"});
  write_config_file(stored);
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
    const bool held = fd >= 0 && ::flock(fd, LOCK_EX) == 0;
    char byte = held ? 'y' : 'n';
    if (::write(ready[1], &byte, 1) != 1 || ::read(release[0], &byte, 1) < 0) ::_exit(2);
    ::_exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 'y');

  power_on(2026, 1, 5, {.lock_wait_ms = 0});
  int status = 0;
  read(status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "\nConfiguration file " + cfg_path + " is in use by another run.\n");
  EXPECT_EQ(config(), stored);

  ASSERT_EQ(::write(release[1], "x", 1), 1);
  int holder_status = 0;
  ASSERT_EQ(::waitpid(holder, &holder_status, 0), holder);
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  power_on(2026, 1, 5, {.lock_wait_ms = 0});
  EXPECT_EQ(read(status), 55);
  EXPECT_EQ(status, -1);
}

}  // namespace
