// Where the tools look for a data file's screen images.
#include "tools/pack/images.h"

#include <filesystem>

namespace pack {

pc::ProgramHome image_home(const std::string& dir) {
  pc::ProgramHome home;
  std::string problem;
  if (!pc::find_program_home(pc::process_home_sources(), home, problem)) home = pc::ProgramHome{};
  home.program_dir = dir;  // the data file's own folder stands for the program directory
  return home;
}

std::string folder_of(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "" : folder + "/";
}

}  // namespace pack
