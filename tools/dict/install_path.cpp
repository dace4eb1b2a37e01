// Where the user's own data files live.
#include "tools/dict/install_path.h"

#include <cstdlib>

namespace dict {

std::string user_data_directory() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (data_home != nullptr && data_home[0] == '/') return std::string(data_home) + "/kestravo";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') return {};
  return std::string(home) + "/.local/share/kestravo";
}

}  // namespace dict
