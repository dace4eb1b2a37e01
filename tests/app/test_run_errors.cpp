// Whole runs that end with a fatal message: each message, its exit status, the cursor shape
// given back, and the configuration file as the run left it.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>

#include "platform/dos_file.h"
#include "tests/app/test_run_fixture.h"
#include "tests/support/bytes_read.h"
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

// Only the unsanitized builds run the test that needs it.
#if !defined(__SANITIZE_ADDRESS__)
// The size of this process's address space now (the kernel's count).
std::uint64_t address_space_now() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE));
}
#endif

// 1 GiB of zeros at the stored position (sparse, so it takes no disk), in a process whose
// address space has 256 MiB to spare: the run ends with its own message and status 1, its heap
// full long before the memory is, having read a small part of the zeros.
TEST_F(FatalTest, ADataFileOfNoEntryEndsWithinTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's shadow memory does not live under an address space limit";
#else
  constexpr off_t gib = off_t{1} << 30;
  const std::string path = path_of("SAMPLE-A.DAY");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string head = "# t\r\nh\r\n";
  ASSERT_EQ(::write(fd, head.data(), head.size()), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, gib), 0);
  ::close(fd);
  write_file("KESTRAVO.CFG", "20260301\r\n8\r\n8\r\nSAMPLE-A.DAY\r\n");
  const std::string message = "Error reading data file " + path_of("SAMPLE-A.DAY") + ".";
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit room{address_space_now() + (256u << 20), RLIM_INFINITY};
    if (::setrlimit(RLIMIT_AS, &room) != 0) ::_exit(90);
    const std::uint64_t before = kt::bytes_read_so_far();
    try {
      const RunResult r = run(2026, 3, 2, "\\r");
      if (r.status != 1) ::_exit(91);
      if (r.err != message) ::_exit(92);
    } catch (...) {
      ::_exit(93);  // an exception out of the run: the machine's memory ran out first
    }
    ::_exit(kt::bytes_read_so_far() - before < (32u << 20) ? 0 : 94);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "status " << status << " (91: not status 1, 92: not the message, 93: an exception, 94: read too much)";
#endif
}

}  // namespace
