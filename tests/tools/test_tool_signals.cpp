// The tools' scratch folders under $TMPDIR go when a run is ended by Ctrl-C, SIGTERM or a closed
// terminal. Each run is held at a FIFO while its folder is there, and then the signal comes:
// kestravo-sim --data writing its recording into a pipe buffer of one page, which the recording
// overfills (the test's poll returns once the first bytes are in), kestravo-pack schedule
// reading its --config (the test's open of the writing end returns once the tool has opened
// its own, and the tool then waits for bytes that never come).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;

struct Case {
  std::string name;
  int signal;
  std::vector<std::string> args;  // "FIFO" stands for the FIFO's path
  int fifo_mode;                  // the test's end of the FIFO: the other end of the tool's
};

TEST(ToolSignals, ScratchFoldersGoWhenARunIsEndedByASignal) {
  kt::ScratchDir work("kestravo-signals");
  const fs::path tmp = work.path() / "tmp";
  fs::create_directory(tmp);
  std::ofstream(work.path() / "words.txt") << "@ t\n@H\n first\n@@\n second\n@@\n";
  const std::string words = (work.path() / "words.txt").string();
  const std::string data = (work.path() / "WORDS.DAY").string();
  ASSERT_EQ(std::system(("'" KESTRAVO_PACK "' encode '" + words + "' '" + data + "'").c_str()), 0);
  const std::vector<Case> cases = {
      {"sim SIGINT", SIGINT, {KESTRAVO_SIM, "--data", words, "--cast", "FIFO"}, O_RDONLY},
      {"sim SIGTERM", SIGTERM, {KESTRAVO_SIM, "--data", words, "--cast", "FIFO"}, O_RDONLY},
      {"sim SIGHUP", SIGHUP, {KESTRAVO_SIM, "--data", words, "--cast", "FIFO"}, O_RDONLY},
      {"schedule SIGINT", SIGINT, {KESTRAVO_PACK, "schedule", "--config", "FIFO", data}, O_WRONLY},
      {"schedule SIGTERM", SIGTERM, {KESTRAVO_PACK, "schedule", "--config", "FIFO", data}, O_WRONLY},
      {"schedule SIGHUP", SIGHUP, {KESTRAVO_PACK, "schedule", "--config", "FIFO", data}, O_WRONLY},
  };
  kt::each_case(cases, [&](const Case& c) {
    const std::string fifo = (work.path() / "fifo").string();
    fs::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A shell starts a background job with SIGINT ignored, which the tools leave ignored.
      for (const int number : {SIGINT, SIGTERM, SIGHUP}) ::signal(number, SIG_DFL);
      ::setenv("TMPDIR", tmp.c_str(), 1);
      const int null = ::open("/dev/null", O_WRONLY);
      ::dup2(null, STDOUT_FILENO);
      std::vector<std::string> args = c.args;
      std::vector<char*> argv;
      for (std::string& arg : args) {
        if (arg == "FIFO") arg = fifo;
        argv.push_back(arg.data());
      }
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    int end = -1;
    if (c.fifo_mode == O_RDONLY) {
      end = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
      ASSERT_GE(end, 0);
      ASSERT_GT(::fcntl(end, F_SETPIPE_SZ, 4096), 0);
      pollfd readable{end, POLLIN, 0};
      ASSERT_EQ(::poll(&readable, 1, -1), 1);
    } else {
      end = ::open(fifo.c_str(), O_WRONLY);  // returns once the tool has opened its end
      ASSERT_GE(end, 0);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp), {}), 1) << "the tool's scratch folder";
    ::kill(child, c.signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(end);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    EXPECT_EQ(std::distance(fs::directory_iterator(tmp), {}), 0) << "the scratch folder is gone";
  });
}

}  // namespace
