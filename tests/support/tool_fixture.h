// A scratch folder of its own and a way to run a built tool in it as a user runs it, for the
// tests of the tools.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_dir.h"

struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};

class ToolTest : public ::testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir / name).string(); }
  void write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories((dir / name).parent_path());
    std::ofstream(dir / name, std::ios::binary) << bytes;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(dir / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::string quoted(const std::string& word) { return "'" + word + "'"; }

  // Runs the program with the arguments (each already quoted as needed), after the
  // environment settings (such as "HOME=/x"), in the scratch folder when in_dir is set;
  // standard output and standard error are caught in files.
  Ran run_program(const std::string& program, const std::string& args, const std::string& environment = "",
                  bool in_dir = false) const {
    const std::string command = (in_dir ? "cd " + quoted(dir.string()) + " && " : "") +
        (environment.empty() ? "" : "env " + environment + " ") + program + " " + args + " >" +
        quoted(path("out.txt")) + " 2>" + quoted(path("err.txt"));
    const int raw = std::system(command.c_str());
    Ran ran;
    ran.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    ran.out = read("out.txt");
    ran.err = read("err.txt");
    return ran;
  }

  kt::ScratchDir scratch{"kestravo-tool"};
  const std::filesystem::path& dir = scratch.path();
};
