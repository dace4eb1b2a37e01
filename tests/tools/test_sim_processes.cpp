// The built kestravo-sim as many processes at once on one program directory: runs killed at
// random moments never leave a configuration that is neither the old nor a new one, nor a new
// file behind once a run has finished; runs started together each see the other's result.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Three entries: the cipher leaves '?', '@' and the line ends as they are. The entries end at
// 16, 24 and 32, the end of the file.
constexpr const char* data_file = "# t\r\nh\r\n ?\r\n@@\r\n ?\r\n@@\r\n ?\r\n@@\r\n";

std::string cfg(const std::string& date, const std::string& start, const std::string& next) {
  return date + "\r\n" + start + "\r\n" + next + "\r\nSAMPLE-A.DAY\r\n";
}

class SimProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "kestravo-procs-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    std::ofstream(dir / "SAMPLE-A.DAY", std::ios::binary) << data_file;
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void write_config(const std::string& bytes) const { std::ofstream(dir / "KESTRAVO.CFG", std::ios::binary) << bytes; }
  int new_files_left() const {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.path().filename().string().rfind("KESTRAVO.CFG.new-", 0) == 0) ++count;
    return count;
  }

  // Starts kestravo-sim on the directory with the switch, its output into out (or nowhere).
  // With a gate (a pipe), the child waits until the parent closes the gate's write end, so
  // that several start at the same moment.
  pid_t start(const std::string& sim_switch, const std::string& out, const int* gate = nullptr) const {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    if (gate != nullptr) {
      ::close(gate[1]);
      char byte = 0;
      while (::read(gate[0], &byte, 1) > 0) {
      }
    }
    const int fd = ::open(out.empty() ? "/dev/null" : out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) ::_exit(120);
    const std::string dir_text = dir.string();
    // The prompt takes the Ctrl-U, which the dialog (when there is one) takes as "erase".
    ::execl(KESTRAVO_SIM, KESTRAVO_SIM, "--dir", dir_text.c_str(), "--now", "2026-03-01 10:00:00", "--keys",
            "\\x15SAMPLE-A\\r", sim_switch.c_str(), static_cast<char*>(nullptr));
    ::_exit(121);
  }

  fs::path dir;
};

// 1000 runs that advance ("/S": every run writes the configuration), killed with SIGKILL at
// whatever moment each has reached: up to eight run at once, and each new start kills one of
// them, chosen at random, so the kills land before, inside and after the write. The file is
// always one that a run wrote whole; after a run that ends normally no new file is left.
TEST_F(SimProcessTest, KilledRunsLeaveTheOldOrTheNewConfiguration) {
  const std::string first = cfg("20260228", "0", "0");
  write_config(first);
  const std::set<std::string> whole = {first, cfg("20260301", "0", "16"), cfg("20260301", "16", "24"),
                                       cfg("20260301", "24", "32"), cfg("20260301", "0", "0")};
  std::mt19937 random(18);
  std::vector<pid_t> running;
  int kills = 0, finished = 0, seen_left = 0;
  while (kills < 1000) {
    running.push_back(start("/S", ""));
    ASSERT_GT(running.back(), 0);
    for (auto it = running.begin(); it != running.end();) {  // runs that ended by themselves
      int status = 0;
      if (::waitpid(*it, &status, WNOHANG) == *it) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        ++finished;
        it = running.erase(it);
      } else {
        ++it;
      }
    }
    if (running.size() < 8) continue;
    const std::size_t victim = random() % running.size();
    ::kill(running[victim], SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(running[victim], &status, 0), running[victim]);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(victim));
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++kills;
    const std::string now = read("KESTRAVO.CFG");
    ASSERT_TRUE(whole.count(now) == 1) << "after kill " << kills << ": \"" << now << "\"";
    if (new_files_left() > 0) ++seen_left;
  }
  for (const pid_t pid : running) {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }
  std::cout << kills << " runs killed, " << finished << " ended by themselves, new files left after " << seen_left
            << " kills\n";

  const pid_t last = start("/S", "");
  int status = 0;
  ASSERT_EQ(::waitpid(last, &status, 0), last);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(whole.count(read("KESTRAVO.CFG")), 1U) << read("KESTRAVO.CFG");
  EXPECT_EQ(new_files_left(), 0) << "the run that ended normally cleared what killed runs left";
}

// 50 pairs of runs with "/O", each pair started at the same moment on a configuration of the
// day before: in every pair exactly one shows the entry; the other finds it has been run today.
TEST_F(SimProcessTest, TwoRunsAtOnceWithOnceADaySeeEachOther) {
  for (int pair = 0; pair < 50; ++pair) {
    SCOPED_TRACE("pair " + std::to_string(pair));
    write_config(cfg("20260228", "0", "16"));
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const std::string out_a = (dir / "a.txt").string(), out_b = (dir / "b.txt").string();
    const pid_t a = start("/O", out_a, gate);
    const pid_t b = start("/O", out_b, gate);
    ::close(gate[0]);
    ::close(gate[1]);  // both go now
    int status_a = 0, status_b = 0;
    ASSERT_EQ(::waitpid(a, &status_a, 0), a);
    ASSERT_EQ(::waitpid(b, &status_b, 0), b);
    EXPECT_TRUE(WIFEXITED(status_a) && WEXITSTATUS(status_a) == 0);
    EXPECT_TRUE(WIFEXITED(status_b) && WEXITSTATUS(status_b) == 0);
    const bool a_refused = read("a.txt").find("KESTRAVO has been run today.") != std::string::npos;
    const bool b_refused = read("b.txt").find("KESTRAVO has been run today.") != std::string::npos;
    EXPECT_NE(a_refused, b_refused) << "exactly one of the two shows the entry";
    EXPECT_EQ(read("KESTRAVO.CFG"), cfg("20260301", "16", "24"));
  }
}

}  // namespace
