// Bounded on any input: a line is held up to source_line_bytes_max and reported past it, the
// problems kept stop at problems_max, and whole-file reads refuse what is no file to read.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"
#include "tools/pack/files.h"
#include "tools/pack/pack.h"

namespace {

const std::string overlong = "line of more than 4096 bytes; at most 78 characters fit before the line feed";

// The problems of the source fed in pieces of the given size, as "LINE:COL: reason".
std::vector<std::string> problems_of(const std::string& source, std::size_t piece) {
  pack::Encoder encoder(false);
  std::string stored;
  for (std::size_t at = 0; at < source.size(); at += piece)
    encoder.feed(std::string_view(source).substr(at, piece), stored);
  encoder.finish(stored);
  std::vector<std::string> seen;
  for (const pack::Problem& p : encoder.problems())
    seen.push_back(std::to_string(p.line) + ":" + std::to_string(p.column) + ": " + p.reason);
  return seen;
}

TEST(PackBounds, ALineLongerThanTheCapIsReportedAtItsLine) {
  struct Case {
    std::string name, source;
    std::vector<std::string> problems;
  };
  const std::vector<Case> cases = {
      {"at the cap",
       std::string(4096, 'a') + "\nok\n",
       {"1:79: line of 4096 characters; at most 78 fit before the line feed"}},
      {"one past it", std::string(4097, 'a') + "\nok\n", {"1:79: " + overlong}},
      {"far past it, then a bad line",
       "ok\n" + std::string(100000, 'a') + "\n\x07\n",
       {"2:79: " + overlong,
        "3:1: \"\u2022\" (U+2022) is stored as byte 7, which the program reads as a blank-run code; it cannot be "
        "shown"}},
      {"the last line, without a line feed", "ok\n" + std::string(9000, ' '), {"2:79: " + overlong}},
  };
  kt::each_case(cases, [](const Case& c) {
    for (const std::size_t piece : {std::size_t{1000}, std::size_t{4096}, std::size_t{1} << 20})
      EXPECT_EQ(problems_of(c.source, piece), c.problems) << "pieces of " << piece;
  });
}

// A byte the program misreads is found wherever it stands in a line, which is tested eight
// bytes at a time: at every place of the first 20 bytes of a line, each at its column.
TEST(PackBounds, AMisreadByteIsFoundAtEveryPlaceOfALine) {
  struct Case {
    std::string name;
    char byte;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"NUL", '\0', "NUL byte: it ends the line's text"},
      {"unit separator", '\x1f',
       "control character U+001F stands for byte 31, which a source writes as its glyph \u25bc"},
      {"CR", '\r', "carriage return: it is dropped on reading"},
      {"DEL", '\x7f', "control character U+007F stands for byte 127, which a source writes as its glyph \u2302"},
      {"a lone UTF-8 lead byte", '\xc3', "malformed UTF-8"},
  };
  kt::each_case(cases, [](const Case& c) {
    for (std::size_t at = 0; at < 20; ++at) {
      std::string line(20, 'a');
      line[at] = c.byte;
      const std::vector<std::string> seen = problems_of(line + "z\n", 4096);  // a CR stays inside
      ASSERT_FALSE(seen.empty()) << "at " << at;
      EXPECT_EQ(seen[0], "1:" + std::to_string(at + 1) + ": " + c.reason);
    }
  });
}

TEST(PackBounds, TheProblemsKeptStopAtTheirCap) {
  std::string source;
  for (int i = 0; i < 1500; ++i) source += "\x07\n";
  const std::vector<std::string> seen = problems_of(source, 4096);
  ASSERT_EQ(seen.size(), 1001u);
  EXPECT_EQ(seen[999],
            "1000:1: \"\u2022\" (U+2022) is stored as byte 7, which the program reads as a blank-run code; it cannot "
            "be shown");
  EXPECT_EQ(seen[1000], "1001:0: more problems follow; the first 1000 are shown");
}

// A 512 MiB sparse file, one line of zero bytes, encoded in a child whose address space is
// limited to 256 MiB more than it has: the encoder reports the line instead of holding it.
// (Sanitizers reserve far more address space than any limit here: they skip it.)
TEST(PackBounds, AHugeSingleLineIsEncodedInBoundedMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "an address-space limit and AddressSanitizer do not mix";
#endif
#endif
  kt::ScratchDir dir("kestravo-bounds");
  const std::string path = dir.path_of("huge.txt");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, off_t{512} << 20), 0);
  ::close(fd);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_AS, &limit);
    std::FILE* status = std::fopen("/proc/self/statm", "r");
    unsigned long pages = 0;
    if (status == nullptr || std::fscanf(status, "%lu", &pages) != 1) ::_exit(10);
    std::fclose(status);
    limit.rlim_cur = pages * static_cast<unsigned long>(::sysconf(_SC_PAGESIZE)) + (std::size_t{256} << 20);
    if (::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(11);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    std::vector<pack::Problem> problems;
    std::string error;
    std::size_t written = 0;
    const bool ok = pack::encode_stream(
        in, false, [&](std::string_view bytes) { return (written += bytes.size()) > 0; }, problems, error);
    const bool as_expected = !ok && problems.size() == 2 && problems[0].reason == overlong &&
        problems[1].reason == "NUL byte: it ends the line's text";
    ::_exit(as_expected ? 0 : 12);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST(PackBounds, WholeFileReadsRefuseWhatIsNoFileToRead) {
  kt::ScratchDir dir("kestravo-bounds");
  const std::string big = dir.write("big.txt", std::string(5000, 'x'));
  struct Case {
    std::string path;
    std::size_t max_bytes;
    std::string error;
  };
  const std::vector<Case> cases = {
      {dir.path().string(), pack::whole_file_bytes_max, "cannot read " + dir.path().string() + ": Is a directory"},
      {"/proc/self/mem", pack::whole_file_bytes_max, "cannot read /proc/self/mem: Input/output error"},
      {big, 4096, "cannot read " + big + ": larger than 0 MiB"},
  };
  kt::each_case(cases, &Case::path, [](const Case& c) {
    std::string bytes = "stale", error;
    EXPECT_FALSE(pack::read_whole(c.path, bytes, error, c.max_bytes));
    EXPECT_EQ(error, c.error);
    EXPECT_EQ(bytes, "");
  });
  std::string bytes, error;
  EXPECT_TRUE(pack::read_whole(big, bytes, error, 5000)) << error;
  EXPECT_EQ(bytes.size(), 5000u);
}

TEST(PackBounds, AConfigurationIsReadByItsFirstLinesEachCut) {
  kt::ScratchDir dir("kestravo-bounds");
  const std::string path = dir.write("KESTRAVO.CFG", std::string(100000, '9') + "\r\n0\r\n16\nW.DAY\r\nmore\n");
  const std::vector<std::string> lines = pack::read_head_lines(path, 4);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0], std::string(4096, '9'));
  EXPECT_EQ(lines[1], "0");
  EXPECT_EQ(lines[2], "16");
  EXPECT_EQ(lines[3], "W.DAY");
  EXPECT_EQ(pack::read_head_lines(dir.write("SHORT.CFG", "a\nb"), 4), (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(pack::read_head_lines(dir.path_of("none"), 4).empty());
}

}  // namespace
