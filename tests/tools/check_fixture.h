// The checker's tests share these: a source's findings as text, and the scratch folder of
// images of each size.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"
#include "tools/pack/check.h"

namespace kt {

// Each finding as "LINE:COL: error|warning: message".
inline std::vector<std::string> findings_of(const std::string& source, const std::string& image_dir = "") {
  pack::CheckOptions options;
  options.image_dir = image_dir;
  std::vector<std::string> seen;
  for (const pack::Finding& f : pack::check_source(source, options))
    seen.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + ": " +
                   (f.severity == pack::Severity::error ? "error: " : "warning: ") + f.message);
  return seen;
}

inline const std::string head = "@ Title\n@H second header line\n";

class CheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    images.write("FULL.SCR", std::string(4000, '\x07'));
    images.write("SHORT.SCR", std::string(3999, '\x07'));
    images.write("LONG.SCR", std::string(4001, '\x07'));
  }
  kt::ScratchDir images{"kestravo-check"};
};

}  // namespace kt
