// The app layer's fixture: a program directory of its own (a scratch folder), a switched-on PC
// on the headless front end and the run state of a fresh program start, with prog_dir and
// cfg_path in that folder. The clock reads 2026-01-05 10:00 until a test sets another date.
// Front is the front end the PC runs on (a headless one, or one that records more).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/datafile.h"
#include "app/run_state.h"
#include "platform/dos_file.h"
#include "screen/window_info.h"
#include "tests/support/machine_test.h"
#include "tests/support/scratch_dir.h"

template <class Front = pc::Headless>
class AppTestOn : public kt::MachineTest<Front> {
 protected:
  void SetUp() override { power_on(); }

  // A fresh process in the same program directory: the machine switched on anew (its heap
  // empty, the screen blank), every subsystem back at its start, the clock at the date.
  void power_on(int year = 2026, int month = 1, int day = 5, pc::MachineConfig config = {}) {
    this->switch_on(config, [&](Front& f) { f.set_clock(pc::civil_ms(year, month, day, 10, 0, 0)); });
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

  std::string path_of(const std::string& name) const { return scratch.path_of(name); }
  void write_file(const std::string& name, const std::string& bytes) const { scratch.write(name, bytes); }
  void write_data(const std::string& name, const std::string& plain) const { write_file(name, encipher(plain)); }
  std::string read_file(const std::string& name) const { return scratch.read(name); }
  bool exists(const std::string& name) const { return std::filesystem::exists(dir / name); }
  std::string config() const { return read_file("KESTRAVO.CFG"); }
  void write_config_file(const std::string& bytes) const { write_file("KESTRAVO.CFG", bytes); }
  std::string err() const { return this->front->err_text(); }

  kt::ScratchDir scratch{"kestravo-app"};
  const std::filesystem::path& dir = scratch.path();
};

using AppTest = AppTestOn<>;
