// The built kestravo-pack when what it writes cannot be written or its memory runs out: one
// message and status 1, never a success and never an exception that ends the process.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/table.h"
#include "tests/support/tool_fixture.h"

namespace {

class PackFailureTest : public ToolTest {
 protected:
  Ran run(const std::string& args) const { return run_program(KESTRAVO_PACK, args, "", true); }
};

// Output that cannot be written: one message that names the file and says why, and status 1,
// whether it is a file, a device or standard output (a full disk: /dev/full), --help and
// --version included.
TEST_F(PackFailureTest, FailedWritesSayWhyAndEndWithStatusOne) {
  write("words.txt", "# t\nh\n word\n@@\n");
  ASSERT_EQ(run("encode words.txt WORDS.DAY").status, 0);
  struct Case {
    std::string args;
    std::string err;
  };
  const std::string full_out = "kestravo-pack: cannot write standard output: No space left on device\n";
  const std::vector<Case> cases = {
      {"--help", full_out},
      {"--version", full_out},
      {"check words.txt", full_out},
      {"schedule --from 2026-03-01 --days 2 WORDS.DAY", full_out},
      {"decode WORDS.DAY", full_out},
      {"encode words.txt -", full_out},
      {"decode WORDS.DAY /dev/full", "kestravo-pack: cannot write /dev/full: No space left on device\n"},
      {"encode words.txt nodir/X.DAY", "kestravo-pack: cannot write nodir/X.DAY: No such file or directory\n"},
  };
  kt::each_case(cases, &Case::args, [&](const Case& c) {
    // The outer redirection catches what a plain run would; the inner one sends the tool's
    // standard output to the full device.
    const Ran ran = run_program("sh -c '\"$0\" \"$@\" >/dev/full' " KESTRAVO_PACK, c.args, "", true);
    EXPECT_EQ(ran.status, 1);
    EXPECT_EQ(ran.err, c.err);
  });
  EXPECT_FALSE(std::filesystem::exists(dir / "nodir"));
}

// Memory that runs out is one message and status 1, not an exception that ends the process:
// a check of 60 MiB of one-letter lines under a limit of 256 MiB of address space.
TEST_F(PackFailureTest, MemoryThatRunsOutIsOneMessage) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
#endif
  std::string lines;
  for (int i = 0; i < (30 << 20); ++i) lines += "a\n";
  write("big.txt", lines);
  const Ran ran = run_program("sh -c 'ulimit -v 262144; exec \"$0\" \"$@\"' " KESTRAVO_PACK, "check big.txt", "", true);
  EXPECT_EQ(ran.status, 1);
  EXPECT_EQ(ran.err, "kestravo-pack: out of memory\n");
}

}  // namespace
