// Files in memory in place of the disk: the directories read off the paths, and DOS files, the
// directory search, the true names and the lock of a machine running on them, which must act
// as they do on the disk and leave the disk alone.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos_dir.h"
#include "platform/dos_file.h"
#include "platform/file_lock.h"
#include "platform/memory_files.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

TEST(MemoryFilesTest, DirectoriesAreWhatFilesLieUnder) {
  pc::MemoryFiles files;
  files.put("/pc/A", "");
  files.put("/pc/A.B", "");
  files.put("/pc/A/x", "");
  files.put("/pc/sub/deep/f", "");
  files.put("REL.TXT", "");
  struct Case {
    const char* label;
    const char* dir;
    std::vector<std::string> names;
  };
  const Case cases[] = {
      // "A.B" sorts between "A" and "A/x": A is listed once all the same.
      {"a directory and a file of one name", "/pc/", {"A", "A.B", "sub"}},
      {"without the slash", "/pc", {"A", "A.B", "sub"}},
      {"the root", "/", {"pc"}},
      {"the current directory holds the relative names", "", {"REL.TXT"}},
      {"dot is the current directory", ".", {"REL.TXT"}},
      {"a prefix of a name is no directory", "/p", {}},
      {"a file is no directory", "/pc/A.B", {}},
  };
  kt::each_case(cases, [&](const Case& c) { EXPECT_EQ(files.names_in(c.dir), c.names); });
  EXPECT_TRUE(files.is_directory("/pc/sub/deep/"));
  EXPECT_FALSE(files.is_directory("/pc/su"));
  EXPECT_TRUE(files.is_file("/pc/A"));
  EXPECT_FALSE(files.is_file("/pc/sub"));
  EXPECT_EQ(files.content("/pc/none"), nullptr);
}

class MemoryMachineTest : public PlatformTest {
 protected:
  void SetUp() override {
    files.put("/pc/SAMPLE-A.DAY", "ab\r\ncd\r\n\x1Atail");
    files.put("/pc/latin.day", "x");
    files.put("/pc/NOTES.TXT", "");
    files.put("/pc/DIR.DAY/inner", "");
    power_on({.read_errors = {{"ERR.DAY", 2}}, .files = &files});
  }

  pc::MemoryFiles files;
};

TEST_F(MemoryMachineTest, TextReadingDropsCarriageReturnsAndStopsAtCtrlZ) {
  pc::DosFile file;
  ASSERT_TRUE(file.open("/pc/sample-a.day", pc::DosMode::read_text));  // any case, as on DOS
  std::string text;
  for (int b = file.getc(); b >= 0; b = file.getc()) text += static_cast<char>(b);
  EXPECT_EQ(text, "ab\ncd\n");
  EXPECT_TRUE(file.eof());
  ASSERT_TRUE(file.seek(4));  // the stored offset of "cd"
  EXPECT_EQ(file.getc(), 'c');
  EXPECT_EQ(file.tell(), 5);
  EXPECT_FALSE(file.open("/pc/NONE.DAY", pc::DosMode::read_text));
  EXPECT_FALSE(file.open("/pc/DIR.DAY", pc::DosMode::read_text));
}

TEST_F(MemoryMachineTest, WritingReplacesAtCloseWithCrLfAndLeavesTheDiskAlone) {
  const std::string on_disk = (scratch() / "KESTRAVO.CFG").string();
  pc::DosFile reader;
  files.put("/pc/KESTRAVO.CFG", "old\r\n");
  ASSERT_TRUE(reader.open("/pc/KESTRAVO.CFG", pc::DosMode::update_text));
  pc::DosFile file;
  ASSERT_TRUE(file.open("/pc/KESTRAVO.CFG", pc::DosMode::write_text));
  EXPECT_TRUE(file.printf("%s\n%d\n", "20260301", 7));
  EXPECT_EQ(*files.content("/pc/KESTRAVO.CFG"), "old\r\n");  // nothing replaced before close
  EXPECT_TRUE(file.close());
  EXPECT_EQ(*files.content("/pc/KESTRAVO.CFG"), "20260301\r\n7\r\n");
  EXPECT_EQ(reader.getc(), 'o');  // a reader keeps what it opened, as after a rename

  files.put((scratch() / "SAMPLE-A.DAY").string(), "");  // the scratch folder, in memory too
  pc::DosFile elsewhere;
  ASSERT_TRUE(elsewhere.open(on_disk, pc::DosMode::write_text));
  EXPECT_TRUE(elsewhere.close());
  EXPECT_FALSE(std::filesystem::exists(on_disk));
  EXPECT_FALSE(elsewhere.open("/pc/NO-DIR/NEW.CFG", pc::DosMode::write_text));
  EXPECT_FALSE(elsewhere.open("/pc/DIR.DAY", pc::DosMode::write_text));
  EXPECT_TRUE(pc::lock_file("/pc/KESTRAVO.CFG"));  // no other process can hold it
}

TEST_F(MemoryMachineTest, SearchAndTrueNamesSeeTheMemoryFiles) {
  EXPECT_EQ(pc::find_files("/pc/*.DAY"), (std::vector<std::string>{"SAMPLE-A.DAY", "latin.day"}));
  EXPECT_EQ(pc::true_name("/pc/LATIN.DAY"), "/pc/latin.day");
  EXPECT_EQ(pc::true_name("/PC/notes.txt"), "/pc/NOTES.TXT");
}

TEST_F(MemoryMachineTest, InjectedReadErrorsStillApply) {
  files.put("/pc/ERR.DAY", "abcd");
  pc::DosFile file;
  ASSERT_TRUE(file.open("/pc/ERR.DAY", pc::DosMode::read_binary));
  char bytes[4] = {};
  EXPECT_EQ(file.read(bytes, 4), 4u);
  EXPECT_TRUE(file.error());
}

}  // namespace
