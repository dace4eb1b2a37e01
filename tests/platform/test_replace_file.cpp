// Replacing a file: the new content takes the old one's place whole or not at all, and the
// file written on the way is the replacer's own.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "platform/replace_file.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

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

  // A new file gets what the creation mask leaves of 0666.
  const mode_t mask = umask(002);
  const bool replaced = pc::replace_file((scratch() / "FRESH.DAY").string(), "fresh");
  umask(mask);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(read_file((scratch() / "FRESH.DAY").string()), "fresh");
  EXPECT_EQ(permissions((scratch() / "FRESH.DAY").string()), 0664u);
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

// A link named as the file to replace stays a link: the file at the end of its chain gets the
// content, replaced in its own directory; a dangling link's target is created. A loop fails
// and touches nothing.
TEST_F(ReplaceFileTest, ALinkStaysALinkAndItsTargetIsReplaced) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it points to
    std::string final_file;  // under the scratch folder; empty: the replacement must fail
    bool exists_before;
  };
  const std::vector<Case> cases = {
      {"an absolute link", {{"CFG", "ABS"}}, "dotfiles/REAL", true},
      {"a relative link", {{"CFG", "dotfiles/REAL"}}, "dotfiles/REAL", true},
      {"a chain of two, the second relative to its own folder",
       {{"CFG", "dotfiles/HOP"}, {"dotfiles/HOP", "REAL"}},
       "dotfiles/REAL",
       true},
      {"a dangling link", {{"CFG", "dotfiles/NEW"}}, "dotfiles/NEW", false},
      {"a loop", {{"CFG", "LOOP"}, {"LOOP", "CFG"}}, "", false},
  };
  kt::each_case(cases, [&](const Case& c) {
    fs::remove_all(scratch());
    fs::create_directories(scratch() / "dotfiles");
    write_file("dotfiles/REAL", "old");
    for (const auto& [link, to] : c.links)
      fs::create_symlink(to == "ABS" ? (scratch() / "dotfiles/REAL").string() : to, scratch() / link);
    const std::string cfg = (scratch() / "CFG").string();
    if (c.final_file.empty()) {
      EXPECT_FALSE(pc::replace_file(cfg, "new"));
      EXPECT_TRUE(fs::is_symlink(cfg));
      return;
    }
    ASSERT_TRUE(pc::replace_file(cfg, "new"));
    EXPECT_TRUE(fs::is_symlink(cfg)) << "the link is kept";
    EXPECT_EQ(read_file((scratch() / c.final_file).string()), "new");
    EXPECT_EQ(read_file(cfg), "new");
    EXPECT_EQ(entries(scratch() / "dotfiles"), c.exists_before ? 1u + (c.links.size() > 1 ? 1u : 0u) : 2u)
        << "no replacement file left behind";
  });
}

// Replacing a file that is not the writer's own: its owner and group stay (root may give them
// back; a user, a group of their own), so does its mode; a file of several hard links is
// written in place, every name seeing the new content, and leaves no file beside it.
TEST_F(ReplaceFileTest, OwnerGroupModeAndHardLinksStay) {
  const std::string path = write_file("KESTRAVO.CFG", "old");
  ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
  }
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(pc::replace_file(path, "new", permissions(path)));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(read_file(path), "new");
  EXPECT_EQ(after.st_mode & 07777, 0604u);
  EXPECT_EQ(after.st_gid, before.st_gid);
  if (root) {
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 8765u);
  }

  const std::string other = (scratch() / "SAVED.CFG").string();
  ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
  ASSERT_TRUE(pc::replace_file(path, "newer, and longer", permissions(path)));
  ASSERT_TRUE(pc::replace_file(path, "short", permissions(path)));
  struct stat linked {};
  ASSERT_EQ(::stat(other.c_str(), &linked), 0);
  EXPECT_EQ(read_file(other), "short") << "the other name is the same file";
  EXPECT_EQ(linked.st_nlink, 2u);
  EXPECT_EQ(linked.st_ino, after.st_ino);
  EXPECT_EQ(entries(scratch()), 2u) << "no new file left beside it";
}

// The new files of killed writers, by the exact names the replacer makes, go; anything else,
// a link among them, stays.
TEST_F(ReplaceFileTest, LeftoverReplacementsOfTheFileAreRemoved) {
  const std::string path = write_file("KESTRAVO.CFG", "cfg");
  const std::vector<std::string> leftovers = {"KESTRAVO.CFG.new-a1B2c3", "KESTRAVO.CFG.new-XXXXXX"};
  const std::vector<std::string> others = {"KESTRAVO.CFG.new-abc", "KESTRAVO.CFG.new-abcdefg", "OTHER.CFG.new-a1B2c3",
                                           "KESTRAVO.CFG.new", "KESTRAVO.CFG.old-a1B2c3"};
  for (const std::string& name : leftovers) write_file(name, "partial");
  for (const std::string& name : others) write_file(name, "keep");
  const std::string victim = write_file("VICTIM", "keep");
  std::filesystem::create_symlink(victim, scratch() / "KESTRAVO.CFG.new-LiNk01");
  pc::remove_leftover_replacements(path);
  for (const std::string& name : leftovers) EXPECT_FALSE(std::filesystem::exists(scratch() / name)) << name;
  for (const std::string& name : others) EXPECT_TRUE(std::filesystem::exists(scratch() / name)) << name;
  EXPECT_TRUE(std::filesystem::is_symlink(scratch() / "KESTRAVO.CFG.new-LiNk01"));
  EXPECT_EQ(read_file(victim), "keep");
  EXPECT_EQ(read_file(path), "cfg");
}

// An output by its kind: a regular file (or none yet) is replaced whole, keeping its mode; a
// device or a FIFO is written into and stays what it was; a link keeps being a link.
TEST_F(ReplaceFileTest, OutputsAreWrittenAsWhatTheyAre) {
  namespace fs = std::filesystem;
  // A regular file, its mode kept.
  const std::string regular = write_file("OUT.DAY", "old");
  ::chmod(regular.c_str(), 0640);
  ASSERT_TRUE(pc::write_output(regular, "new"));
  EXPECT_EQ(read_file(regular), "new");
  EXPECT_EQ(permissions(regular), 0640u);
  // A file not there yet.
  const std::string fresh = (scratch() / "FRESH.DAY").string();
  ASSERT_TRUE(pc::write_output(fresh, "made"));
  EXPECT_EQ(read_file(fresh), "made");
  // A character device: written into, never replaced.
  ASSERT_TRUE(pc::write_output("/dev/null", "gone"));
  struct stat st {};
  ASSERT_EQ(::stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // A link to a device: the link stays, the device takes the bytes.
  const std::string device_link = (scratch() / "NULL-LINK").string();
  fs::create_symlink("/dev/null", device_link);
  ASSERT_TRUE(pc::write_output(device_link, "gone"));
  EXPECT_TRUE(fs::is_symlink(device_link));
  // A FIFO: its reader gets the bytes, and it stays a FIFO.
  const std::string fifo = (scratch() / "PIPE").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const pid_t reader = ::fork();
  ASSERT_GE(reader, 0);
  if (reader == 0) {
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    char got[16] = {};
    const ssize_t n = fd >= 0 ? ::read(fd, got, sizeof got) : -1;
    ::_exit(n == 4 && std::string(got, 4) == "pipe" ? 0 : 1);
  }
  EXPECT_TRUE(pc::write_output(fifo, "pipe"));
  int status = 0;
  ASSERT_EQ(::waitpid(reader, &status, 0), reader);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the reader got the bytes";
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // A directory is refused.
  EXPECT_FALSE(pc::write_output(scratch().string(), "x"));
}

}  // namespace
