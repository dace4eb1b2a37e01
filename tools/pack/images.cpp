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

pc::ProgramHome data_file_home(const std::string& program_dir, const std::string& data_path) {
  pc::ProgramHome home = image_home(program_dir.ends_with('/') ? program_dir : program_dir + "/");
  const std::string beside = std::filesystem::absolute(data_path).parent_path().string() + "/";
  home.data_dirs.insert(home.data_dirs.begin(), beside);
  return home;
}

std::string folder_of(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "" : folder + "/";
}

}  // namespace pack
