// A switched-on PC on the headless front end, and a scratch directory for files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "frontend/headless/headless.h"
#include "platform/machine.h"

class PlatformTest : public ::testing::Test {
 protected:
  void SetUp() override { power_on({}); }

  // May be called again within a test: the front end is new each time, so keys, clock and tones
  // set up on the earlier one are gone.
  void power_on(pc::MachineConfig config) {
    // The old machine is destroyed first, while the front end it was built on still exists.
    machine.reset();
    front = std::make_unique<pc::Headless>();
    machine.emplace(*front, config);
  }

  // A fresh directory per test, removed afterwards.
  std::filesystem::path scratch() {
    if (dir.empty()) {
      std::string pattern = (std::filesystem::temp_directory_path() / "kestravo-platform-XXXXXX").string();
      // mkdtemp writes the final name over the X's in place, hence the writable string.
      dir = mkdtemp(pattern.data());
    }
    return dir;
  }

  std::string write_file(const std::string& name, const std::string& bytes) {
    const auto path = scratch() / name;
    // The temporary stream closes at the end of this statement, so the bytes can be read once the
    // path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  static std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  void TearDown() override {
    machine.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  std::unique_ptr<pc::Headless> front;
  std::optional<pc::Machine> machine;
  std::filesystem::path dir;
};
