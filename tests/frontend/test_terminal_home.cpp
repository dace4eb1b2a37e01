// The real kestravo on a pseudo-terminal, run by a user with a fresh home: the data files only
// in a data directory, no configuration beside the program. The first run shows the first entry
// and keeps its configuration in the user's XDG state directory, made under the user's umask;
// a run with /S goes on to the entry whose screen image is found beside the data; a state
// directory that cannot be made is named on standard error, with exit status 1. Every wait is
// for the terminal's output or the program's end, with a deadline.
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/frontend/vterm_screen.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/table.h"

namespace {

namespace fs = std::filesystem;

constexpr int rows = 25, cols = 80;

// When the terminal shows text, the key is typed ("": none).
struct Step {
  const char* text;
  const char* key;
};

struct PtyRun {
  int status = -1;        // the exit status; -1 when the program did not end in time
  std::string output;     // every byte the program wrote to the terminal
  std::string screen;     // the terminal at the end, row by row (other than ASCII as '?')
  std::size_t steps = 0;  // how many steps' texts showed
};

std::string terminal_text(const VtScreen& vt) {
  std::string text;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < cols; ++c) {
      const char32_t ch = vt.cell(r, c).ch;
      text += ch < 0x80 ? static_cast<char>(ch) : '?';
    }
    text += '\n';
  }
  return text;
}

std::vector<char*> c_strings(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Runs the program on an 80 x 25 pseudo-terminal with only the environment given, from the
// directory cwd, typing each step's key once its text shows.
PtyRun run_on_pty(std::vector<std::string> argv, std::vector<std::string> env, const std::string& cwd,
                  const std::vector<Step>& steps) {
  winsize size{};
  size.ws_row = rows;
  size.ws_col = cols;
  int master = -1;
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) return {};
  if (pid == 0) {
    ::umask(022);  // the state directory is the user's alone whatever the umask
    if (::chdir(cwd.c_str()) != 0) ::_exit(126);
    ::execve(argv[0].c_str(), c_strings(argv).data(), c_strings(env).data());
    ::_exit(127);
  }
  PtyRun run;
  VtScreen vt(rows, cols);
  int status = 0;
  bool ended = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd fd{master, POLLIN, 0};
    char buffer[4096];
    const ssize_t got = ::poll(&fd, 1, 100) > 0 ? ::read(master, buffer, sizeof buffer) : 0;
    if (got > 0) {
      run.output.append(buffer, static_cast<std::size_t>(got));
      vt.feed(std::string(buffer, static_cast<std::size_t>(got)));
    }
    if (run.steps < steps.size() && terminal_text(vt).find(steps[run.steps].text) != std::string::npos) {
      const std::string key = steps[run.steps++].key;
      if (!key.empty() && ::write(master, key.data(), key.size()) < 0) break;
    }
    if (!ended) ended = ::waitpid(pid, &status, WNOHANG) == pid;
    if (ended && got <= 0) break;  // gone, and all it wrote has been read
  }
  if (!ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    run.status = WEXITSTATUS(status);
  }
  ::close(master);
  run.screen = terminal_text(vt);
  return run;
}

class TerminalHome : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(root() / "home");
    fs::create_directories(root() / "bin");
    fs::create_directories(root() / "share" / "kestravo");
    fs::copy_file(KESTRAVO_BINARY_DIR "/kestravo", root() / "bin" / "kestravo");
    for (const char* name : {"SAMPLE-A.DAY", "KESTREL.SCR"})
      fs::copy_file(fs::path(KESTRAVO_BINARY_DIR) / name, root() / "share" / "kestravo" / name);
  }
  const fs::path& root() const { return scratch.path(); }
  // A run with HOME (unless the environment given names one) and more of the environment.
  PtyRun run(const std::vector<std::string>& switches, const std::vector<Step>& steps,
             std::vector<std::string> more_env = {}) const {
    std::vector<std::string> argv{(root() / "bin" / "kestravo").string()};
    argv.insert(argv.end(), switches.begin(), switches.end());
    std::vector<std::string> env = {"TERM=xterm", "LC_ALL=C.UTF-8", "SDL_AUDIODRIVER=dummy",
                                    "XDG_DATA_DIRS=" + (root() / "share").string()};
    bool home_given = false;
    for (const std::string& e : more_env) home_given = home_given || e.starts_with("HOME=");
    if (!home_given) env.push_back("HOME=" + (root() / "home").string());
    env.insert(env.end(), more_env.begin(), more_env.end());
    return run_on_pty(argv, env, root().string(), steps);
  }
  fs::path state_dir() const { return root() / "home" / ".local" / "state" / "kestravo"; }

  kt::ScratchDir scratch{"kestravo-home"};
};

TEST_F(TerminalHome, AFreshHomeShowsTheFirstEntryAndKeepsTheStateInTheUsersDirectory) {
  const PtyRun first = run({}, {{"epiphany", ""}, {"to end...", " "}});
  EXPECT_EQ(first.steps, 2u) << first.screen;
  EXPECT_EQ(first.status, 0) << first.screen;
  EXPECT_NE(first.screen.find("K E S T R A V O"), std::string::npos) << first.screen;
  const std::string config = kt::ScratchDir::read_path((state_dir() / "KESTRAVO.CFG").string());
  EXPECT_TRUE(config.starts_with("20") && config.ends_with("\r\nSAMPLE-A.DAY\r\n")) << config;
  for (const fs::path& made : {root() / "home" / ".local", state_dir()}) {
    struct stat st {};
    ASSERT_EQ(::stat(made.c_str(), &st), 0) << made;
    EXPECT_EQ(st.st_mode & 0777, 0700u) << made << ": made for the user alone";
  }
  EXPECT_FALSE(fs::exists(root() / "bin" / "KESTRAVO.CFG"));
  EXPECT_EQ(std::distance(fs::directory_iterator(root() / "share" / "kestravo"), {}), 2);

  // The next entry's picture is KESTREL.SCR, a relative name found in the data directory.
  const PtyRun next = run({"/S"}, {{"to see one...", " "}, {"Falco tinnunculus", " "}, {"to end...", " "}});
  EXPECT_EQ(next.steps, 3u) << next.screen;
  EXPECT_EQ(next.status, 0) << next.screen;
}

TEST_F(TerminalHome, AStateDirectoryThatCannotBeMadeIsNamed) {
  fs::create_directories(root() / "home");
  std::ofstream(root() / "home" / ".local") << "a file where a folder should be";
  const PtyRun r = run({}, {});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "kestravo: cannot create the directory " + state_dir().string() + "/: Not a directory\r\n");
}

// A mistyped or relative KESTRAVO_HOME, or a HOME that is not there: one line that names it,
// exit status 1, and nothing made anywhere.
TEST_F(TerminalHome, AHomeThatIsNotThereIsRefusedBeforeAnythingIsWritten) {
  const std::string missing = (root() / "nothere").string();
  struct Case {
    const char* label;
    std::string env;
    std::string output;
  };
  const Case cases[] = {
      {"relative KESTRAVO_HOME", "KESTRAVO_HOME=mine", "kestravo: KESTRAVO_HOME must be an absolute path: mine\r\n"},
      {"mistyped KESTRAVO_HOME", "KESTRAVO_HOME=" + missing,
       "kestravo: KESTRAVO_HOME is not an existing directory: " + missing + ": No such file or directory\r\n"},
      {"HOME not there", "HOME=" + missing,
       "kestravo: HOME is not an existing directory: " + missing + ": No such file or directory\r\n"},
  };
  kt::each_case(cases, [&](const Case& c) {
    const PtyRun r = run({}, {}, {c.env});
    EXPECT_EQ(r.status, 1) << c.label;
    EXPECT_EQ(r.output, c.output) << c.label;
    EXPECT_FALSE(fs::exists(missing)) << c.label;
    EXPECT_FALSE(fs::exists(root() / "mine")) << c.label;
    EXPECT_FALSE(fs::exists(root() / "home" / ".local")) << c.label;
  });
}

}  // namespace
