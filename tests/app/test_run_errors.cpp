// Whole runs that end with a fatal message: each message, its exit status, the cursor shape
// given back, and the configuration file as the run left it.
#include "platform/dos_file.h"
#include "tests/app/test_run_fixture.h"
#include "tests/support/table.h"

namespace {

constexpr const char* words = "@ Words\n@H\nfirst entry line\nsecond entry line\n@@\nnext\n@@\n";

struct FatalCase {
  const char* what;
  const char* config;   // the file before the run ("" for none)
  std::string message;  // the standard error text; "PATH" stands for the data file's path
  int status;
};

class FatalTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    write_data("SAMPLE-A.DAY", words);
  }
  void expect_fatal(const RunResult& r, const std::string& message, int status) {
    EXPECT_EQ(r.status, status);
    EXPECT_FALSE(r.keys_ran_out);
    EXPECT_EQ(r.err, message);
    EXPECT_FALSE(r.last.cursor_hidden());  // the exit routine ran
  }
};

TEST_F(FatalTest, ConfigurationAndDataFileFailures) {
  const std::vector<FatalCase> cases = {
      {"three lines", "20260301\r\n0\r\n0\r\n", "Error reading data file.\n", 1},
      {"negative position", "20260301\r\n0\r\n-5\r\nSAMPLE-A.DAY\r\n", "Seek error.", 1},
      {"position past the data", "20260301\r\n0\r\n99999\r\nSAMPLE-A.DAY\r\n", "Error reading data file PATH.", 1},
  };
  kt::each_case(cases, &FatalCase::what, [&](const FatalCase& c) {
    write_file("KESTRAVO.CFG", c.config);
    const RunResult r = run(2026, 3, 2, "\\r");
    std::string message = c.message;
    if (const auto at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, path_of("SAMPLE-A.DAY"));
    expect_fatal(r, message, c.status);
    EXPECT_EQ(config(), c.config);  // nothing was rewritten
  });
}

TEST_F(FatalTest, ConfigurationThatCannotBeCreated) {
  program = (dir / "missing" / "kestravo").string();
  const RunResult r = run(2026, 3, 2, "\\r");
  expect_fatal(r, "\nError opening " + (dir / "missing" / "KESTRAVO.CFG").string() + ".\n", 1);
  EXPECT_TRUE(r.waits.empty());
  EXPECT_FALSE(has_config());
}

TEST_F(FatalTest, EntryCutShortByTheEndOfTheFile) {
  write_data("SAMPLE-A.DAY", "@ Words\n@H\nan entry without its end\n");
  const RunResult r = run(2026, 3, 2, "\\r");
  expect_fatal(r, "Error reading data file " + path_of("SAMPLE-A.DAY") + ".", 1);
  EXPECT_EQ(config(), "00000000\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");  // created, never advanced
}

TEST_F(FatalTest, ReadErrorAfterADecodedLineEndsWithStatus16) {
  // The error comes with the entry's second line, after its first line was read cleanly.
  const std::string stored = encipher(words);
  std::size_t second_line = 0;
  for (int i = 0; i < 3; ++i) second_line = stored.find("\r\n", second_line) + 2;
  run_config.read_errors = {{"SAMPLE-A.DAY", static_cast<std::int32_t>(second_line)}};
  const RunResult r = run(2026, 3, 2, "\\r");
  expect_fatal(r, "Error reading data file.", 16);
  EXPECT_EQ(config(), "00000000\r\n0\r\n0\r\nSAMPLE-A.DAY\r\n");  // created, never advanced
}

}  // namespace
