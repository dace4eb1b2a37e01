// Scratch directories: gone when their owner goes, whether it ends normally or by a signal.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/temp_dir.h"
#include "tests/support/platform_fixture.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;
using TempDirTest = PlatformTest;

// A child makes its directory under the scratch folder (TMPDIR), puts a file in it, tells the
// parent through a pipe and waits; the parent sends the signal. The child ends by that signal
// and leaves nothing behind; a signal the child ignores leaves it running and its folder there.
TEST_F(TempDirTest, ASignalRemovesTheDirectoryAndEndsTheProcess) {
  struct Case {
    const char* name;
    int number;
  };
  const std::vector<Case> cases{{"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};
  kt::each_case(cases, [&](const Case& c) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::signal(c.number, SIG_DFL);  // a shell's background job has SIGINT ignored, which stays so
      ::setenv("TMPDIR", scratch().c_str(), 1);
      pc::TempDir dir;
      std::string error;
      if (!dir.make("kestravo-test", error)) ::_exit(10);
      std::ofstream(dir.path() + "/DATA.DAY") << "bytes";
      std::ofstream(dir.path() + "/KESTRAVO.CFG") << "cfg";
      ::write(ready[1], "r", 1);
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch()), {}), 1);
    ::kill(child, c.number);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.number) << status;
    EXPECT_EQ(std::distance(fs::directory_iterator(scratch()), {}), 0);
  });
}

TEST_F(TempDirTest, AnIgnoredSignalStaysIgnored) {
  int ready[2], go[2];  // one pipe each way: a process must not read back its own byte
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGHUP, SIG_IGN);  // as nohup starts it
    ::setenv("TMPDIR", scratch().c_str(), 1);
    pc::TempDir dir;
    std::string error;
    if (!dir.make("kestravo-test", error)) ::_exit(10);
    ::write(ready[1], "r", 1);
    char got = 0;
    ::read(go[0], &got, 1);  // the parent's go, after its SIGHUP
    ::_exit(got == 'g' ? 0 : 11);
  }
  ::close(ready[1]);
  ::close(go[0]);
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ::kill(child, SIGHUP);
  EXPECT_EQ(std::distance(fs::directory_iterator(scratch()), {}), 1);
  ASSERT_EQ(::write(go[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  ::close(ready[0]);
  ::close(go[1]);
}

TEST_F(TempDirTest, TheDirectoryGoesWithItsOwnerAndAMissingFolderIsSaid) {
  ::setenv("TMPDIR", scratch().c_str(), 1);
  std::string path;
  {
    pc::TempDir dir;
    std::string error;
    ASSERT_TRUE(dir.make("kestravo-test", error)) << error;
    path = dir.path();
    EXPECT_EQ(path.rfind((scratch() / "kestravo-test-").string(), 0), 0u) << path;
    std::ofstream(path + "/FILE") << "x";
  }
  EXPECT_FALSE(fs::exists(path));
  ::setenv("TMPDIR", (scratch() / "none").c_str(), 1);
  pc::TempDir dir;
  std::string error;
  EXPECT_FALSE(dir.make("kestravo-test", error));
  ::unsetenv("TMPDIR");
  EXPECT_FALSE(error.empty());
}

}  // namespace
