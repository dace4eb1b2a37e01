#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "app/config.h"
#include "app/loader.h"
#include "list/list.h"
#include "platform/video.h"
#include "tests/app/loader_fixture.h"
#include "tests/support/table.h"

namespace {

using namespace loader_test;

// The worked example: a run at position 0 reads the header lines twice, stores start 0 and the
// position after the first entry, and finds a further entry; the next day's run reads that one
// and finds the data used up.
TEST_F(LoaderTest, WorkedExampleOverTwoDays) {
  write_data("SAMPLE-A.DAY", header + entry_1 + entry_2);
  const auto a = static_cast<std::int32_t>(encipher(header + entry_1).size());
  const auto b = static_cast<std::int32_t>(encipher(header + entry_1 + entry_2).size());

  int status = 0;
  std::int32_t position = read_config();  // created with its defaults
  EXPECT_EQ(load(position, status), lines_of(header + entry_1));
  EXPECT_EQ(status, -1);
  EXPECT_STREQ(file_title, "Sample words");
  EXPECT_EQ(data_exhausted, 0);
  EXPECT_EQ(config(), crlf({"20260105", "0", std::to_string(a), "SAMPLE-A.DAY"}));

  power_on(2026, 1, 6);
  position = read_config();
  EXPECT_EQ(position, a);
  EXPECT_EQ(load(position, status), lines_of(entry_2));
  EXPECT_EQ(data_exhausted, 1);
  EXPECT_EQ(config(), crlf({"20260106", std::to_string(a), std::to_string(b), "SAMPLE-A.DAY"}));
  EXPECT_EQ(err(), "");
}

TEST_F(LoaderTest, RunThatDoesNotAdvanceLeavesTheConfigurationButStillLooksAhead) {
  write_data("SAMPLE-A.DAY", header + entry_1 + "no further entry\n");
  const std::string stored = crlf({"20260105", "0", "99", "SAMPLE-A.DAY"});
  write_config_file(stored);
  use_data_file("SAMPLE-A.DAY", 0);
  int status = 0;
  EXPECT_EQ(load(0, status), lines_of(header + entry_1));
  EXPECT_EQ(config(), stored);
  EXPECT_EQ(data_exhausted, 1);
}

TEST_F(LoaderTest, LookAheadStopsAtAnyAtSign) {
  struct Case {
    std::string rest;
    int exhausted;
  };
  const std::vector<Case> cases = {
      {"", 1}, {"text only\nand more\n", 1}, {"mail me @ home\n", 0}, {"@@\n", 0}, {"\n\n@", 0}, {"\x1A@@\r\n", 1},
  };
  kt::each_case(cases, [&](const Case& c) {
    power_on();
    write_file("SAMPLE-A.DAY", encipher(header + entry_1) + c.rest);
    use_data_file("SAMPLE-A.DAY", 0);
    int status = 0;
    load(static_cast<std::int32_t>(encipher(header).size()), status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(data_exhausted, c.exhausted) << c.rest;
  });
}

TEST_F(LoaderTest, PositionInsideALineStartsWithItsRest) {
  write_data("SAMPLE-A.DAY", header + entry_1);
  use_data_file("SAMPLE-A.DAY", 0);
  int status = 0;
  const auto inside = static_cast<std::int32_t>(encipher(header + "@W[1]\n fir").size());
  EXPECT_EQ(load(inside, status), (std::vector<std::string>{"st entry\n", "@@\n"}));
}

// Only a line that is exactly "@@" and its line feed ends an entry.
TEST_F(LoaderTest, NearlyClosingLinesDoNotEndTheEntry) {
  write_data("SAMPLE-A.DAY", header + "@@ \n@@@\n@@\n");
  use_data_file("SAMPLE-A.DAY", 0);
  int status = 0;
  const auto start = static_cast<std::int32_t>(encipher(header).size());
  EXPECT_EQ(load(start, status), (std::vector<std::string>{"@@ \n", "@@@\n", "@@\n"}));

  write_file("SAMPLE-A.DAY", encipher(header + " text\n") + "@@");
  EXPECT_EQ(load(start, status), std::vector<std::string>{});
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "Error reading data file " + path_of("SAMPLE-A.DAY") + ".");
}

TEST_F(LoaderTest, TitleIsTheFirstLineFromItsThirdCharacter) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"@ Title words", "Title words"},
      {"", ""},
      {"x", ""},
      {"xy", ""},
      {"xyz", "z"},
      {std::string(78, 'T'), std::string(76, 'T')},
  };
  for (const auto& [line, title] : cases) {
    power_on();
    write_data("SAMPLE-A.DAY", line + "\nsecond\n@@\n");
    use_data_file("SAMPLE-A.DAY", 0);
    int status = 0;
    load(0, status);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(std::string(file_title), title) << line;
  }
}

TEST_F(LoaderTest, NamesOpenWithoutRegardToCase) {
  write_data("Words.day", header + entry_1);
  use_data_file("WORDS.DAY", 0);
  int status = 0;
  EXPECT_EQ(load(0, status).size(), 5u);
}

struct Failure {
  const char* name;
  std::string data;
  std::int32_t position;
  int status;
  std::string message;  // with NAME where the data file's path stands
};

TEST_F(LoaderTest, FailuresEndTheRunWithTheirMessages) {
  const std::string stored = encipher(header + entry_1);
  const std::vector<Failure> cases = {
      {"beyond the end", stored, 100000, 1, "Error reading data file NAME."},
      {"one past the end", stored, static_cast<std::int32_t>(stored.size()) + 1, 1, "Error reading data file NAME."},
      // The end of the data, but the line before is no closing line: the file is not used up.
      {"at the end behind a text line", encipher(header + entry_1 + " text\n"),
       static_cast<std::int32_t>(encipher(header + entry_1 + " text\n").size()), 1, "Error reading data file NAME."},
      {"at the end of an unfinished closing line", encipher(header + " text\n@@"),
       static_cast<std::int32_t>(encipher(header + " text\n@@").size()), 1, "Error reading data file NAME."},
      {"inside the closing line's line end", stored, static_cast<std::int32_t>(stored.size()) - 1, 1,
       "Error reading data file NAME."},
      {"a negative position", stored, -5, 1, "Seek error."},
      {"no closing line", encipher(header + " text\n"), 0, 1, "Error reading data file NAME."},
      {"an empty file", "", 0, 1, "Error reading data file NAME."},
  };
  kt::each_case(cases, [&](const Failure& c) {
    power_on();
    write_config_file(crlf({"20260101", "0", "0", "SAMPLE-A.DAY"}));
    const std::string before = config();
    write_file("SAMPLE-A.DAY", c.data);
    use_data_file("SAMPLE-A.DAY", 1);
    int status = 0;
    load(c.position, status);
    std::string message = c.message;
    if (const auto at = message.find("NAME"); at != std::string::npos) message.replace(at, 4, path_of("SAMPLE-A.DAY"));
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(err(), message) << c.name;
    EXPECT_EQ(config(), before) << c.name;
  });
}

TEST_F(LoaderTest, ReadErrorInsideTheEntryEndsWithStatus16) {
  write_data("SAMPLE-A.DAY", header + entry_1);
  power_on(2026, 1, 5, {.read_errors = {{"/SAMPLE-A.DAY", static_cast<std::int32_t>(encipher(header).size())}}});
  use_data_file("SAMPLE-A.DAY", 1);
  int status = 0;
  load(static_cast<std::int32_t>(encipher(header).size()), status);
  EXPECT_EQ(status, 16);
  EXPECT_EQ(err(), "Error reading data file.");
}

// A line that was read but finds no room in the list ends the run as a line that could not be
// read; the entry never goes on with a line missing.
TEST_F(LoaderTest, NoMemoryForTheListEndsTheRun) {
  // The name block, the list head, then the first line (3 bytes with its zero) and its node, the
  // second line (6 bytes) and no room for its node.
  const std::size_t heap = 80 + sizeof(list_node) + 3 + sizeof(list_node) + 6 + sizeof(list_node) - 1;
  power_on(2026, 1, 5, pc::MachineConfig{false, heap});
  write_data("SAMPLE-A.DAY", ":\n::::\n@@\n");
  use_data_file("SAMPLE-A.DAY", 0);
  int status = 0;
  load(0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "Error reading data file " + path_of("SAMPLE-A.DAY") + ".");
}

// A missing data file: the dialog asks for another, which is stored and read from its start,
// whatever position the configuration gave.
TEST_F(LoaderTest, MissingDataFileAsksForAnotherAndStartsItAtZero) {
  write_data("LATIN.DAY", header + entry_1 + entry_2);
  const auto a = static_cast<std::int32_t>(encipher(header + entry_1).size());
  use_data_file("SAMPLE-A.DAY", 1);
  front->add_keys("latin\r");
  int status = 0;
  EXPECT_EQ(load(777, status), lines_of(header + entry_1));
  EXPECT_EQ(status, -1);
  EXPECT_STREQ(data_file_name, "LATIN.DAY");
  EXPECT_EQ(config(), crlf({"20260105", "0", std::to_string(a), "LATIN.DAY"}));
  EXPECT_EQ(data_exhausted, 0);
}

// A stored position exactly at the end of the data, behind a closing line: the run that stored
// it ended before its dialog was answered. The file is used up, so the dialog comes now, as it
// would have at the end of that presentation, and there is no entry to show.
TEST_F(LoaderTest, PositionAtTheEndOfAUsedUpFileShowsTheDialog) {
  struct Case {
    const char* name;
    std::string data;  // stored bytes
    std::int32_t position;
  };
  const std::string crlf_data = encipher(header + entry_1);
  const std::string lf_data = "# title\nsecond\n text\n@@\n";
  const std::vector<Case> cases = {
      {"CR LF line ends", crlf_data, static_cast<std::int32_t>(crlf_data.size())},
      {"line feeds alone", lf_data, static_cast<std::int32_t>(lf_data.size())},
      {"a Ctrl-Z behind the end", crlf_data + "\x1a", static_cast<std::int32_t>(crlf_data.size())},
      {"a closing line that is the whole file", "@@\r\n", 4},
  };
  kt::each_case(cases, [&](const Case& c) {
    SCOPED_TRACE(c.name);
    power_on();
    write_config_file(crlf({"20260104", "0", std::to_string(c.position), "SAMPLE-A.DAY"}));
    write_file("SAMPLE-A.DAY", c.data);
    use_data_file("SAMPLE-A.DAY", 1);
    front->add_keys("latin\r");
    int status = 0;
    EXPECT_EQ(load(c.position, status), std::vector<std::string>{});
    EXPECT_EQ(status, -1) << err();
    EXPECT_EQ(front->keys_left(), 0U) << "the dialog took the name";
    EXPECT_STREQ(data_file_name, "LATIN.DAY");
    EXPECT_EQ(config(), crlf({"20260105", "0", "0", "LATIN.DAY"}));
  });
}

TEST_F(LoaderTest, NewDataFileMissingTooClearsTheScreenAndEnds) {
  use_data_file("SAMPLE-A.DAY", 1);
  front->add_keys("nothing\r");
  int status = 0;
  load(0, status);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err(), "Error opening " + path_of("NOTHING.DAY") + ".");
  EXPECT_FALSE(exists("KESTRAVO.CFG")) << "nothing is stored for a name that did not open";
  // The dialog's windows are gone and the message is wiped with the rest of the screen.
  for (int r = 0; r < pc::screen_rows; ++r)
    for (int c = 0; c < pc::screen_cols; ++c) ASSERT_EQ(machine->video().ch(r, c), ' ') << r << "," << c;
}

}  // namespace
