// Loading from data files far larger than what a run reads: only the entry and its look-ahead
// are read, wherever they stand.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/config.h"
#include "tests/app/loader_fixture.h"
#include "tests/support/bytes_read.h"
#include "tests/support/table.h"

namespace {

using namespace loader_test;

// Data files far larger than what a run reads: the entry is read where it stands and the file
// is never taken in whole. The files are sparse: the holes between the pieces cost no disk.
struct LargeFile {
  const char* name;
  std::int64_t entry_at;  // where entry_1 (and a further entry after it) is stored
  std::int64_t size;      // the file's size, holes included
  int status;             // -1: loaded
  const char* message;
};

TEST_F(LoaderTest, LargeFilesAreReadOnlyWhereTheEntryStands) {
  constexpr std::int64_t gib = std::int64_t{1} << 30;
  const std::string stored = encipher(entry_1 + entry_2);
  const std::vector<LargeFile> cases = {
      // A size that wraps to a few bytes in 32 bits: the entry is still found, not "beyond the end".
      {"over 4 GiB, entry near the start", 1000, 4 * gib + 10, -1, ""},
      {"over 4 GiB, entry at the last 32-bit positions", 2 * gib - 4096, 4 * gib + 4096, -1, ""},
      // The position after the entry does not fit the configuration's 32 bits.
      {"entry ending past 2 GiB", 2 * gib - 10, 2 * gib + 4096, 1, "Error reading file position."},
  };
  kt::each_case(cases, [&](const LargeFile& c) {
    power_on();
    write_config_file(crlf({"20260101", "0", "0", "SAMPLE-A.DAY"}));
    write_data("SAMPLE-A.DAY", header);
    {
      std::fstream file(path_of("SAMPLE-A.DAY"), std::ios::in | std::ios::out | std::ios::binary);
      file.seekp(c.entry_at);
      file << stored;
    }
    std::filesystem::resize_file(path_of("SAMPLE-A.DAY"), static_cast<std::uintmax_t>(c.size));
    use_data_file("SAMPLE-A.DAY", 1);
    int status = 0;
    const auto lines = load(static_cast<std::int32_t>(c.entry_at), status);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(err(), c.message) << c.name;
    if (c.status != -1) return;
    EXPECT_EQ(lines, lines_of(entry_1)) << c.name;
    EXPECT_EQ(data_exhausted, 0) << c.name;
    const std::int64_t next = c.entry_at + static_cast<std::int64_t>(encipher(entry_1).size());
    EXPECT_EQ(config(), crlf({"20260105", std::to_string(c.entry_at), std::to_string(next), "SAMPLE-A.DAY"})) << c.name;
  });
}

// A position far into a big file reads the header, the entry and the look-ahead, nothing of
// what lies before or after them: the file here is 256 MiB (sparse, so it takes no disk).
TEST_F(LoaderTest, AFarPositionReadsOnlyTheEntryAndItsLookAhead) {
  constexpr std::int32_t position = 200 * 1024 * 1024;
  constexpr off_t size = 256 * 1024 * 1024;
  const std::string entry = " ?!\r\n@@\r\n";  // no letters or digits: the cipher leaves them
  const std::string path = path_of("SAMPLE-A.DAY");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string head = "# t\r\nh\r\n";
  const std::string at_entry = entry + "@";
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::pwrite(fd, at_entry.data(), at_entry.size(), position), static_cast<ssize_t>(at_entry.size()));
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
  use_data_file("SAMPLE-A.DAY", 1);
  const std::uint64_t before = kt::bytes_read_so_far();
  ASSERT_NE(before, 0U) << "the kernel counts the bytes read";
  int status = 0;
  EXPECT_EQ(load(position, status), (std::vector<std::string>{" ?!\n", "@@\n"}));
  EXPECT_EQ(status, -1) << err();
  EXPECT_EQ(data_exhausted, 0);
  EXPECT_EQ(config(), crlf({"20260105", std::to_string(position), std::to_string(position + 9), "SAMPLE-A.DAY"}));
  EXPECT_LT(kt::bytes_read_so_far() - before, 1024U * 1024U) << "read far more than the entry";
}

// After the entry, a tail without any '@' as long as the file allows (256 MiB of zeros here,
// sparse): the look-ahead stops within the 4 MiB that any entry of the program must fit in,
// and finds no further entry.
TEST_F(LoaderTest, TheLookAheadStopsWhereNoEntryCouldFit) {
  constexpr off_t size = 256 * 1024 * 1024;
  const std::string path = path_of("SAMPLE-A.DAY");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  const std::string head = "# t\r\nh\r\n ?!\r\n@@\r\n";
  ASSERT_EQ(::pwrite(fd, head.data(), head.size(), 0), static_cast<ssize_t>(head.size()));
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ::close(fd);
  use_data_file("SAMPLE-A.DAY", 1);
  const std::uint64_t before = kt::bytes_read_so_far();
  int status = 0;
  EXPECT_EQ(load(8, status), (std::vector<std::string>{" ?!\n", "@@\n"}));
  EXPECT_EQ(status, -1) << err();
  EXPECT_EQ(data_exhausted, 1);
  EXPECT_LT(kt::bytes_read_so_far() - before, 5U * 1024U * 1024U) << "the look-ahead read on past its bound";
}

}  // namespace
