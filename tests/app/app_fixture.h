// A program directory of its own (a scratch folder), a switched-on PC on the headless front end
// and the run state of a fresh program start, with prog_dir and cfg_path in that folder. The
// clock reads 2026-01-05 10:00 until a test sets another date.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/datafile.h"
#include "app/run_state.h"
#include "frontend/headless/headless.h"
#include "platform/dos_file.h"
#include "platform/machine.h"
#include "screen/window_info.h"

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "kestravo-app-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    power_on();
  }

  void TearDown() override {
    machine.reset();
    run_state_reset();
    screen_reset();
    std::filesystem::remove_all(dir);
  }

  // A fresh process in the same program directory: the machine switched on anew (its heap
  // empty, the screen blank), every subsystem back at its start, the clock at the date.
  void power_on(int year = 2026, int month = 1, int day = 5, pc::MachineConfig config = {}) {
    machine.reset();
    front = std::make_unique<pc::Headless>();
    front->set_clock(pc::civil_ms(year, month, day, 10, 0, 0));
    machine.emplace(*front, config);
    run_state_reset();
    screen_reset();
    prog_dir = dir.string() + "/";
    cfg_path = prog_dir + "KESTRAVO.CFG";
  }

  // Runs a phase of the program as its runner does: the exit status that dos_exit ended it
  // with, or -1 when the phase returned.
  static int exit_status(const std::function<void()>& phase) {
    try {
      phase();
    } catch (const pc::ProgramExit& exit) {
      return exit.status;
    }
    return -1;
  }

  // The plain text as a data file stores it: letters and digits through the program's cipher,
  // each line feed as CR LF, everything else (blanks included) as it is.
  static std::string encipher(const std::string& plain) {
    std::string stored;
    for (const char c : plain) {
      if (c == '\n') stored += "\r\n";
      else stored += static_cast<char>(encipher_byte(static_cast<unsigned char>(c)));
    }
    return stored;
  }

  // The lines as a text file stores them, each ended by CR LF.
  static std::string crlf(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + "\r\n";
    return bytes;
  }
  // The lines of a text, each with its line feed (a last line without one is left out).
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t from = 0, lf = 0; (lf = text.find('\n', from)) != std::string::npos; from = lf + 1)
      lines.push_back(text.substr(from, lf + 1 - from));
    return lines;
  }

  std::string path_of(const std::string& name) const { return (dir / name).string(); }
  void write_file(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  void write_data(const std::string& name, const std::string& plain) const { write_file(name, encipher(plain)); }
  std::string read_file(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string config() const { return read_file("KESTRAVO.CFG"); }
  void write_config_file(const std::string& bytes) const { write_file("KESTRAVO.CFG", bytes); }
  std::string err() const { return front->err_text(); }

  std::filesystem::path dir;
  std::unique_ptr<pc::Headless> front;
  std::optional<pc::Machine> machine;
};
