// Configuration writes whose file calls fail, one call at a time, and the order of the calls of
// a write that succeeds: the new file is synced before it is renamed over the old one, and the
// folder after the rename.
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "app/config.h"
#include "platform/replace_file.h"
#include "tests/app/faults/syscall_faults.h"
#include "tests/support/app_fixture.h"
#include "tests/support/table.h"

namespace {

class ConfigFaultTest : public AppTest {
 protected:
  void TearDown() override {
    kt::stop_watching();
    AppTest::TearDown();
  }
  // The names in the program directory other than the configuration itself.
  std::vector<std::string> others() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
      if (entry.path().filename() != "KESTRAVO.CFG") names.push_back(entry.path().filename().string());
    return names;
  }
  const std::string old_file = crlf({"20260104", "0", "55", "WORDS.DAY"});
};

TEST_F(ConfigFaultTest, AWriteSyncsTheNewFileBeforeTheRenameAndTheFolderAfter) {
  write_config_file(old_file);
  kt::watch_folder(dir.string());
  ASSERT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), -1) << err();
  kt::stop_watching();
  // The folder is opened first for the lock and closed last to let it go.
  EXPECT_EQ(kt::watched_calls(),
            (std::vector<std::string>{"open folder", "create", "write", "fsync", "close", "rename", "open folder",
                                      "fsync folder", "close folder", "close folder"}));
  EXPECT_EQ(config(), crlf({"20260105", "55", "99", "WORDS.DAY"}));
}

// Each call of the write failing in turn (after the folder is opened for the lock, which the
// ended run still holds): the run ends with status 1 and the message of a file
// that cannot be opened, the old file keeps every byte, and no new file is left beside it.
TEST_F(ConfigFaultTest, EachFailingCallEndsTheRunAndKeepsTheOldFile) {
  struct Case {
    const char* label;
    kt::Call call;
    int error;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"the new file cannot be made", kt::Call::create, EACCES, {"open folder", "create!"}},
      {"the disk is full", kt::Call::write, ENOSPC, {"open folder", "create", "write!", "close"}},
      {"the sync fails", kt::Call::fsync, EIO, {"open folder", "create", "write", "fsync!", "close"}},
      {"the close fails", kt::Call::close, EIO, {"open folder", "create", "write", "fsync", "close!"}},
      {"the rename fails", kt::Call::rename, EXDEV, {"open folder", "create", "write", "fsync", "close", "rename!"}},
  };
  kt::each_case(cases, [&](const Case& c) {
    power_on();
    write_config_file(old_file);
    kt::watch_folder(dir.string());
    kt::fail_next(c.call, c.error);
    EXPECT_EQ(exit_status([] { write_config("20260105", "55", "99", "WORDS.DAY"); }), 1);
    kt::stop_watching();
    EXPECT_EQ(err(), "\nError opening " + cfg_path + ".\n");
    EXPECT_EQ(config(), old_file);
    EXPECT_EQ(others(), std::vector<std::string>{});
    EXPECT_EQ(kt::watched_calls(), c.calls);
  });
}

// The same calls under pc::replace_file, the writer of every whole file: false, and the old
// file as it was.
TEST_F(ConfigFaultTest, ReplaceFileFailsAtEachCallAndKeepsTheOldFile) {
  const kt::Call calls[] = {kt::Call::create, kt::Call::write, kt::Call::fsync, kt::Call::close, kt::Call::rename};
  for (const kt::Call call : calls) {
    SCOPED_TRACE(static_cast<int>(call));
    write_file("NOTES.TXT", "the old notes\n");
    kt::watch_folder(dir.string());
    kt::fail_next(call, EIO);
    EXPECT_FALSE(pc::replace_file(path_of("NOTES.TXT"), "the new notes\n", 0644));
    kt::stop_watching();
    EXPECT_EQ(read_file("NOTES.TXT"), "the old notes\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "no new file left beside it";
  }
}

}  // namespace
