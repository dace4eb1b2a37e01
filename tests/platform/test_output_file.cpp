// The output writer's failures: each one leaves the old file as it was, says which file and
// why, and a link planted in a shared sticky folder is not followed.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/output_file.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;
using OutputFileTest = PlatformTest;

// Runs body in a child process and gives back its exit status (-1 when it did not exit).
template <typename Body>
int in_child(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(body());
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A file size limit stands in for a full disk: the write fails part way (EFBIG, as SIGXFSZ is
// ignored), the old content stays and no new file is left beside it.
TEST_F(OutputFileTest, AWriteThatFailsPartWayKeepsTheOldFile) {
  const std::string path = write_file("DAY.PNG", "old picture");
  const int status = in_child([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
    std::string error;
    if (pc::write_output(path, std::string(1000, 'x'), error)) return 11;
    return error == "cannot write " + path + ": File too large" ? 0 : 12;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(read_file(path), "old picture");
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch()), {}), 1);
}

// Each refusal names the file and the system's reason.
TEST_F(OutputFileTest, EveryFailureSaysWhichFileAndWhy) {
  struct Case {
    std::string path, error;
  };
  const std::string dir = scratch().string();
  const std::vector<Case> cases{
      {"/dev/full", "cannot write /dev/full: No space left on device"},
      {dir + "/nodir/x.wav", "cannot write " + dir + "/nodir/x.wav: No such file or directory"},
      {dir, "cannot write " + dir + ": Is a directory"}};
  kt::each_case(cases, [](const Case& c) {
    std::string error;
    EXPECT_FALSE(pc::write_output(c.path, "bytes", error));
    EXPECT_EQ(error, c.error);
  });
  pc::OutputFile out;
  ASSERT_TRUE(out.begin("/dev/full"));
  EXPECT_EQ(out.error(), "");
  EXPECT_FALSE(out.write("x"));
  EXPECT_FALSE(out.commit());
  EXPECT_EQ(out.error(), "cannot write /dev/full: No space left on device");
}

// A link in a sticky folder that anyone may write to, owned by neither the writer nor the
// folder's owner, is refused as the kernel refuses to follow it; its target keeps its bytes.
// One owned by the folder's owner is followed. Giving a link away takes root.
TEST_F(OutputFileTest, ALinkPlantedInASharedStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a link to another user takes root";
  const std::string victim = write_file("VICTIM", "keep");
  const fs::path shared = scratch() / "tmp";
  fs::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string planted = (shared / "out.cast").string();
  fs::create_symlink(victim, planted);
  ASSERT_EQ(::lchown(planted.c_str(), 4242, 4242), 0);
  std::string error;
  EXPECT_FALSE(pc::write_output(planted, "new", error));
  EXPECT_EQ(error, "cannot write " + planted + ": Permission denied");
  EXPECT_EQ(read_file(victim), "keep");

  ASSERT_EQ(::lchown(planted.c_str(), 0, 0), 0);  // the folder's owner's own link
  EXPECT_TRUE(pc::write_output(planted, "new", error)) << error;
  EXPECT_EQ(read_file(victim), "new");
  EXPECT_TRUE(fs::is_symlink(planted));
  // Outside a shared folder another user's link is followed.
  const std::string plain_link = (scratch() / "LINK").string();
  fs::create_symlink(victim, plain_link);
  ASSERT_EQ(::lchown(plain_link.c_str(), 4242, 4242), 0);
  EXPECT_TRUE(pc::write_output(plain_link, "newer", error)) << error;
  EXPECT_EQ(read_file(victim), "newer");
}

// Standard output that cannot take what a tool wrote: one message and status 1; output that
// got out keeps the tool's own status.
TEST_F(OutputFileTest, StandardOutputThatFailsEndsWithStatusOne) {
  struct Case {
    const char* device;
    int status;
    std::string message;
  };
  const std::vector<Case> cases{{"/dev/full", 1, "tool: cannot write standard output: No space left on device\n"},
                                {"/dev/null", 3, ""}};
  kt::each_case(cases, &Case::device, [&](const Case& c) {
    const std::string err_path = (scratch() / "err").string();
    const int status = in_child([&] {
      const int out = ::open(c.device, O_WRONLY);
      const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (out < 0 || err < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0) return 20;
      std::cout << "help text\n";
      return pc::finish_standard_output("tool", 3);
    });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(read_file(err_path), c.message);
  });
}

}  // namespace
