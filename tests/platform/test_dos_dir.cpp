// The directory search and the program directory seen through the data directories behind it:
// which directory a read comes from, the one list a search gives, the true names the messages
// use, and writes that never leave the program directory.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos_dir.h"
#include "platform/dos_file.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;

using DosDirTest = PlatformTest;

TEST_F(DosDirTest, FindsNormalDayFilesOnly) {
  write_file("SAMPLE-A.DAY", "");
  write_file("latin.day", "");
  write_file("A.DAYS", "");
  write_file("NOTES.TXT", "");
  write_file(".HIDDEN.DAY", "");
  std::filesystem::create_directory(scratch() / "DIR.DAY");
  const auto found = pc::find_files((scratch() / "*.DAY").string());
  EXPECT_EQ(found, (std::vector<std::string>{"SAMPLE-A.DAY", "latin.day"}));
  EXPECT_TRUE(pc::find_files((scratch() / "none" / "*.DAY").string()).empty());
}

// The program directory "prog" with the data directories "user", "missing" (never made) and
// "sys" behind it. Each file holds the name of the directory it is in.
class ViewTest : public PlatformTest {
 protected:
  void SetUp() override {
    make_layers();
    power_on({.home = {dir_of("prog"), {dir_of("user"), dir_of("missing"), dir_of("sys")}}});
  }
  void make_layers() const {
    for (const char* layer : {"prog", "user", "sys", "elsewhere"}) {
      fs::remove_all(scratch() / layer);
      fs::create_directory(scratch() / layer);
    }
  }
  std::string dir_of(const std::string& layer) const { return (scratch() / layer).string() + "/"; }
  // "layer/name" as a path in the scratch folder; a name ending in '/' is made a folder.
  void put(const std::string& layer, const std::string& name) const {
    const fs::path path = scratch() / layer / name;
    if (name.back() == '/') return static_cast<void>(fs::create_directories(path));
    fs::create_directories(path.parent_path());
    write_file(layer + "/" + name, layer);
  }
  // The file's whole content, or "" when it does not open.
  static std::string contents(const std::string& path, pc::DosMode mode) {
    pc::DosFile file;
    if (!file.open(path, mode)) return "";
    std::string text;
    for (int b = file.getc(); b >= 0; b = file.getc()) text += static_cast<char>(b);
    return text;
  }
};

TEST_F(ViewTest, ReadsComeFromTheFirstDirectoryThatHasTheFile) {
  struct Case {
    const char* label;
    std::vector<std::pair<const char*, const char*>> files;  // directory, name
    const char* open_in;                                     // the directory the path names ("" for a relative name)
    const char* name;
    pc::DosMode mode;
    const char* read_from;  // the directory whose file is read; "" when the open fails
    const char* true_name;  // directory/name
  };
  const std::vector<Case> cases = {
      {"only the system's", {{"sys", "A.DAY"}}, "prog", "A.DAY", pc::DosMode::read_text, "sys", "sys/A.DAY"},
      {"the user's before the system's",
       {{"user", "A.DAY"}, {"sys", "A.DAY"}},
       "prog",
       "A.DAY",
       pc::DosMode::read_text,
       "user",
       "user/A.DAY"},
      {"the program directory's own first",
       {{"prog", "A.DAY"}, {"user", "A.DAY"}},
       "prog",
       "A.DAY",
       pc::DosMode::read_text,
       "prog",
       "prog/A.DAY"},
      {"a name in another case",
       {{"sys", "latin.day"}},
       "prog",
       "LATIN.DAY",
       pc::DosMode::read_text,
       "sys",
       "sys/latin.day"},
      {"a relative name, as images are opened",
       {{"sys", "PIC.SCR"}},
       "",
       "PIC.SCR",
       pc::DosMode::read_binary,
       "sys",
       "sys/PIC.SCR"},
      {"a name with a folder",
       {{"user", "week/ONE.DAY"}},
       "prog",
       "WEEK/ONE.DAY",
       pc::DosMode::read_text,
       "user",
       "user/week/ONE.DAY"},
      {"a folder of that name is no file",
       {{"prog", "A.DAY/"}, {"sys", "A.DAY"}},
       "prog",
       "A.DAY",
       pc::DosMode::read_text,
       "sys",
       "sys/A.DAY"},
      {"found nowhere: named where the user would put it",
       {},
       "prog",
       "NONE.DAY",
       pc::DosMode::read_text,
       "",
       "user/NONE.DAY"},
      {"the configuration is updated only in the program directory",
       {{"user", "KESTRAVO.CFG"}},
       "prog",
       "KESTRAVO.CFG",
       pc::DosMode::update_text,
       "",
       "user/KESTRAVO.CFG"},
      {"a path outside the program directory",
       {{"user", "A.DAY"}},
       "elsewhere",
       "A.DAY",
       pc::DosMode::read_text,
       "",
       "elsewhere/A.DAY"},
  };
  kt::each_case(cases, [&](const Case& c) {
    make_layers();
    for (const auto& [layer, name] : c.files) put(layer, name);
    const std::string path = *c.open_in == '\0' ? std::string(c.name) : dir_of(c.open_in) + c.name;
    EXPECT_EQ(contents(path, c.mode), c.read_from);
    EXPECT_EQ(pc::true_name(path), (scratch() / c.true_name).string());
  });
}

TEST_F(ViewTest, WritesLandInTheProgramDirectoryOnly) {
  put("user", "KESTRAVO.CFG");
  put("sys", "A.DAY");
  for (const char* name : {"KESTRAVO.CFG", "A.DAY"}) {
    SCOPED_TRACE(name);
    pc::DosFile file;
    ASSERT_TRUE(file.open(dir_of("prog") + name, pc::DosMode::write_text));
    ASSERT_TRUE(file.printf("mine\n"));
    ASSERT_TRUE(file.close());
    EXPECT_EQ(read_file(dir_of("prog") + name), "mine\r\n");
  }
  EXPECT_EQ(read_file(dir_of("user") + "KESTRAVO.CFG"), "user");
  EXPECT_EQ(read_file(dir_of("sys") + "A.DAY"), "sys");
}

TEST_F(ViewTest, SearchListsEachNameOnceInNameOrder) {
  for (const char* name : {"B.DAY", "E.DAY", "e.day"}) put("prog", name);
  for (const char* name : {"a.day", "B.DAY"}) put("user", name);
  for (const char* name : {"A.DAY", "C.DAY", "NOTES.TXT"}) put("sys", name);
  // The user's a.day hides the system's A.DAY; the program directory's own two names stand.
  EXPECT_EQ(pc::find_files(dir_of("prog") + "*.DAY"),
            (std::vector<std::string>{"B.DAY", "C.DAY", "E.DAY", "a.day", "e.day"}));
  EXPECT_EQ(pc::find_files(dir_of("elsewhere") + "*.DAY"), std::vector<std::string>{});

  power_on({});  // the view is the machine's: without one, the program directory alone
  EXPECT_EQ(pc::find_files(dir_of("prog") + "*.DAY"), (std::vector<std::string>{"B.DAY", "E.DAY", "e.day"}));
  EXPECT_EQ(contents(dir_of("prog") + "C.DAY", pc::DosMode::read_text), "");
}

}  // namespace
