// The platform layer's fixture: a switched-on PC on the headless front end, and a scratch
// directory for files.
#pragma once

#include <filesystem>
#include <string>

#include "tests/support/machine_test.h"
#include "tests/support/scratch_dir.h"

class PlatformTest : public kt::MachineTest<> {
 protected:
  void power_on(pc::MachineConfig config) { switch_on(config); }

  const std::filesystem::path& scratch() const { return dir.path(); }
  std::string write_file(const std::string& name, const std::string& bytes) const { return dir.write(name, bytes); }
  static std::string read_file(const std::string& path) { return kt::ScratchDir::read_path(path); }

  kt::ScratchDir dir{"kestravo-platform"};
};
