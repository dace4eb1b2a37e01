// Replacing a file: the new content takes the old one's place whole or not at all, and the
// file written on the way is the replacer's own.
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "platform/replace_file.h"
#include "tests/support/platform_fixture.h"

namespace {

using ReplaceFileTest = PlatformTest;

std::size_t entries(const std::filesystem::path& dir) {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(dir), {}));
}

mode_t permissions(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST_F(ReplaceFileTest, NewContentTakesThePlaceWithTheModeAsked) {
  const std::string path = write_file("DATA.DAY", "old");
  pc::FileReplacement replacement;
  ASSERT_TRUE(replacement.begin(path, 0640));
  ASSERT_TRUE(replacement.write("ne", 2));
  ASSERT_TRUE(replacement.write("w", 1));
  EXPECT_EQ(read_file(path), "old");  // nothing shows before the commit
  ASSERT_TRUE(replacement.commit());
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(permissions(path), 0640u);
  EXPECT_EQ(entries(scratch()), 1u);

  ASSERT_TRUE(pc::replace_file((scratch() / "FRESH.DAY").string(), "fresh"));
  EXPECT_EQ(read_file((scratch() / "FRESH.DAY").string()), "fresh");
  EXPECT_EQ(permissions((scratch() / "FRESH.DAY").string()), pc::new_file_mode());
}

TEST_F(ReplaceFileTest, AnAbandonedReplacementLeavesTheOldFileAndNoLitter) {
  const std::string path = write_file("DATA.DAY", "old");
  {
    pc::FileReplacement replacement;
    ASSERT_TRUE(replacement.begin(path, 0644));
    ASSERT_TRUE(replacement.write("half", 4));
  }
  EXPECT_EQ(read_file(path), "old");
  EXPECT_EQ(entries(scratch()), 1u);
}

// The rename fails (a directory stands where the file should go): the new content is gone and
// the directory is as it was. A folder that does not exist gives no replacement at all.
TEST_F(ReplaceFileTest, ARefusedRenameOrAMissingFolderFailsCleanly) {
  std::filesystem::create_directory(scratch() / "DIR.DAY");
  EXPECT_FALSE(pc::replace_file((scratch() / "DIR.DAY").string(), "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(scratch() / "DIR.DAY"));
  EXPECT_EQ(entries(scratch()), 1u);
  EXPECT_FALSE(pc::replace_file((scratch() / "none" / "X.DAY").string(), "bytes"));
  pc::FileReplacement never_begun;
  EXPECT_FALSE(never_begun.write("x", 1));
  EXPECT_FALSE(never_begun.commit());
}

// A link planted under the name a naive replacer would write to (TARGET.new) is neither
// followed nor replaced: the replacer's file is one it created itself.
TEST_F(ReplaceFileTest, APlantedLinkBesideTheTargetIsNotFollowed) {
  const std::string victim = write_file("VICTIM", "keep");
  const std::string path = write_file("DATA.DAY", "old");
  std::filesystem::create_symlink(victim, path + ".new");
  ASSERT_TRUE(pc::replace_file(path, "new"));
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(read_file(victim), "keep");
  EXPECT_TRUE(std::filesystem::is_symlink(path + ".new"));
  EXPECT_EQ(entries(scratch()), 3u);
}

// A moved replacement is the one that commits; the one moved from has nothing left to do.
TEST_F(ReplaceFileTest, AMovedReplacementCarriesItsFile) {
  const std::string path = write_file("DATA.DAY", "old");
  pc::FileReplacement first;
  ASSERT_TRUE(first.begin(path, 0644));
  pc::FileReplacement second = std::move(first);
  EXPECT_FALSE(first.commit());  // NOLINT(bugprone-use-after-move): that is the point
  ASSERT_TRUE(second.write("moved", 5));
  ASSERT_TRUE(second.commit());
  EXPECT_EQ(read_file(path), "moved");
  EXPECT_EQ(entries(scratch()), 1u);
}

}  // namespace
