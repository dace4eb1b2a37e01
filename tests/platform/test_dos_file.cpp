#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

using DosFileTest = PlatformTest;

std::string read_text(pc::DosFile& f) {
  std::string text;
  for (int b = f.getc(); b >= 0; b = f.getc()) text += static_cast<char>(b);
  return text;
}

TEST_F(DosFileTest, TextReadingDropsCarriageReturnsAndPositionsAreStoredOffsets) {
  const std::string path = write_file("A.DAY", "ab\r\ncd\r\nef");
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::read_text));
  char line[80];
  ASSERT_NE(f.gets(line, sizeof line), nullptr);
  EXPECT_STREQ(line, "ab\n");
  EXPECT_EQ(f.tell(), 4);  // after the CR LF line: the raw offset
  ASSERT_TRUE(f.seek(5));  // into the middle of the second line
  EXPECT_EQ(read_text(f), "d\nef");
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(f.tell(), 10);
  ASSERT_TRUE(f.seek(0));
  EXPECT_EQ(f.getc(), 'a');
  EXPECT_FALSE(f.seek(-1));
  ASSERT_TRUE(f.seek(100));  // past the end: reading gives the end of the file
  EXPECT_EQ(f.getc(), -1);
  EXPECT_TRUE(f.close());
}

TEST_F(DosFileTest, StoredCtrlZEndsTheFileInTextModeOnly) {
  const std::string path = write_file("Z.DAY", "one\r\n\x1Atwo\r\n");
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::read_text));
  EXPECT_EQ(read_text(f), "one\n");
  EXPECT_EQ(f.getc(), -1);  // stays ended
  EXPECT_EQ(f.tell(), 5);
  pc::DosFile raw;
  ASSERT_TRUE(raw.open(path, pc::DosMode::read_binary));
  char bytes[64];
  EXPECT_EQ(raw.read(bytes, sizeof bytes), 11u);
  EXPECT_EQ(std::string(bytes, 11), "one\r\n\x1Atwo\r\n");
}

// The reader holds one block of the file at a time: seeks inside it, back before it and far
// past it, and a carriage return or Ctrl-Z on the edge between two blocks, read as in a file
// read whole.
TEST_F(DosFileTest, ReadingAcrossBlocksIsTheSameAsReadingTheWholeFile) {
  constexpr int size = 200'000;  // three blocks and a part
  std::string bytes(size, 'x');
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<char>('a' + i % 23);
  bytes[65'535] = '\r';     // the last byte of the first block
  bytes[131'072] = '\x1A';  // the first byte of the third block
  const std::string path = write_file("BIG.DAY", bytes);
  struct Seek {
    std::int32_t to;
    int want;            // the next byte read in text mode
    std::int32_t after;  // the position after reading it
  };
  const std::vector<Seek> seeks = {
      {65'534, 'a' + 65'534 % 23, 65'535},
      {65'535, 'a' + 65'536 % 23, 65'537},  // the CR is dropped
      {10, 'a' + 10 % 23, 11},
      {131'071, 'a' + 131'071 % 23, 131'072},
      {131'072, -1, 131'072},  // Ctrl-Z: the end of the file, the position stays on it
      {199'999, 'a' + 199'999 % 23, 200'000},
      {200'000, -1, 200'000},
      {65'536, 'a' + 65'536 % 23, 65'537},  // back into an earlier block
  };
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::read_text));
  kt::each_case(seeks, [&](const Seek& s) {
    ASSERT_TRUE(f.seek(s.to)) << s.to;
    EXPECT_EQ(f.getc(), s.want) << s.to;
    EXPECT_EQ(f.tell(), s.after) << s.to;
  });
  // Read straight through from the start: everything before the Ctrl-Z, less the CR.
  ASSERT_TRUE(f.seek(0));
  std::string want = bytes.substr(0, 131'072);
  want.erase(65'535, 1);
  EXPECT_EQ(read_text(f), want);
  pc::DosFile raw;
  ASSERT_TRUE(raw.open(path, pc::DosMode::read_binary));
  std::string all(size + 10, '\0');
  EXPECT_EQ(raw.read(all.data(), all.size()), static_cast<std::size_t>(size));
  EXPECT_EQ(all.substr(0, size), bytes);
}

TEST_F(DosFileTest, WritingTextWritesCrLfAndReplacesTheFileAtClose) {
  const std::string path = write_file("KESTRAVO.CFG", "old\r\n");
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::write_text));
  ASSERT_TRUE(f.printf("%s\n%d\n", "20260105", 42));
  EXPECT_EQ(read_file(path), "old\r\n");  // the old file stays until the new one is complete
  EXPECT_TRUE(f.close());
  EXPECT_EQ(read_file(path), "20260105\r\n42\r\n");
}

TEST_F(DosFileTest, AnAbandonedWriteLeavesTheOldFileAndNoLitter) {
  const std::string path = write_file("KESTRAVO.CFG", "old\r\n");
  {
    pc::DosFile f;
    ASSERT_TRUE(f.open(path, pc::DosMode::write_text));
    f.printf("half");
  }  // the program died before closing
  EXPECT_EQ(read_file(path), "old\r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch()), {}), 1);
}

TEST_F(DosFileTest, ReadOnlyFilesAndDirectoriesRefuseWriting) {
  const std::string path = write_file("KESTRAVO.CFG", "old\r\n");
  chmod(path.c_str(), 0444);
  pc::DosFile f;
  EXPECT_FALSE(f.open(path, pc::DosMode::write_text));
  EXPECT_FALSE(f.open(path, pc::DosMode::update_text));
  EXPECT_TRUE(f.open(path, pc::DosMode::read_text));
  chmod(path.c_str(), 0644);
  chmod(scratch().c_str(), 0555);
  EXPECT_FALSE(f.open((scratch() / "NEW.CFG").string(), pc::DosMode::write_text));
  chmod(scratch().c_str(), 0755);
  EXPECT_FALSE(f.open((scratch() / "MISSING.CFG").string(), pc::DosMode::update_text));
  EXPECT_FALSE(f.open(scratch().string(), pc::DosMode::read_text));  // a directory is no file
}

TEST_F(DosFileTest, NamesOpenWithoutRegardToCase) {
  write_file("latin.day", "x");
  pc::DosFile f;
  EXPECT_TRUE(f.open((scratch() / "LATIN.DAY").string(), pc::DosMode::read_text));
  EXPECT_EQ(f.getc(), 'x');
  ASSERT_TRUE(f.open((scratch() / "Latin.Day").string(), pc::DosMode::write_text));
  f.printf("y\n");
  ASSERT_TRUE(f.close());
  EXPECT_EQ(read_file((scratch() / "latin.day").string()), "y\r\n");  // the existing file was rewritten
  // A name with a directory part (a typed data file name is upper-cased): every part matches.
  std::filesystem::create_directories(scratch() / "words" / "latin");
  write_file("words/latin/week1.day", "w");
  EXPECT_TRUE(f.open((scratch() / "WORDS/Latin/WEEK1.DAY").string(), pc::DosMode::read_text));
  EXPECT_EQ(f.getc(), 'w');
  ASSERT_TRUE(f.open((scratch() / "WORDS/LATIN/NEW.CFG").string(), pc::DosMode::write_text));
  ASSERT_TRUE(f.close());
  EXPECT_TRUE(std::filesystem::exists(scratch() / "words" / "latin" / "NEW.CFG"));
}

TEST_F(DosFileTest, InjectedReadErrorIsReportedWhileBytesStillArrive) {
  const std::string path = write_file("ERR.DAY", "abc\r\ndef\r\n");
  power_on({.read_errors = {{"ERR.DAY", 5}}});
  pc::DosFile f;
  ASSERT_TRUE(f.open(path, pc::DosMode::read_text));
  power_on({});  // the error came with the file when it was opened, not with the machine now running
  char line[80];
  f.gets(line, sizeof line);
  EXPECT_FALSE(f.error());
  EXPECT_EQ(f.getc(), 'd');
  EXPECT_TRUE(f.error());
}

TEST_F(DosFileTest, OwnProgramPathIsTheRealExecutable) {
  const std::string self = pc::own_program_path();
  ASSERT_FALSE(self.empty());
  EXPECT_EQ(self.front(), '/');
  EXPECT_NE(self.find("test_platform"), std::string::npos);
}

}  // namespace
