// The program's home on Linux: a portable folder, or the user's XDG state folder with the data
// folders behind it.
#include "platform/home.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/dos_file.h"
#include "platform/internal.h"

#ifndef KESTRAVO_DATA_DIR
#error "KESTRAVO_DATA_DIR, the installed data directory, comes from platform/CMakeLists.txt"
#endif

namespace pc {
namespace {

constexpr const char* app_folder = "kestravo/";
constexpr const char* default_data_dirs = "/usr/local/share:/usr/share";

// "/a" becomes "/a/" while "/a/" stays as it is. An empty path stays empty, since adding a slash
// would turn it into the root.
std::string as_dir(std::string path) {
  if (!path.empty() && path.back() != '/') path += '/';
  return path;
}

bool absolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

// The variable's value when it is an absolute path; "" when unset, empty or relative.
std::string absolute_var(const HomeSources& sources, const char* name) {
  const char* value = sources.env(name);
  // The null test must come first, because absolute() would build a std::string from the pointer.
  return value != nullptr && absolute(value) ? std::string(value) : std::string();
}

// $XDG_... when it is absolute, else $HOME + fallback; "" when neither can be named.
std::string xdg_home(const HomeSources& sources, const char* name, const char* fallback) {
  const std::string set = absolute_var(sources, name);
  if (!set.empty()) return as_dir(set);
  const std::string home = absolute_var(sources, "HOME");
  // The fallback is joined as it stands, so it must be relative and end in '/': HOME=/home/u with
  // ".local/state/" gives /home/u/.local/state/.
  return home.empty() ? std::string() : as_dir(home) + fallback;
}

// The absolute entries of $XDG_DATA_DIRS; the default when there are none.
std::vector<std::string> xdg_data_dirs(const HomeSources& sources) {
  const char* value = sources.env("XDG_DATA_DIRS");
  std::vector<std::string> dirs;
  // The first pass reads the variable; the default's turn comes only when that pass found no
  // absolute entry. "data::/opt/share" yields just /opt/share/, as the relative and the empty
  // entry both fail absolute().
  for (const char* list_text : {value != nullptr ? value : "", default_data_dirs}) {
    const std::string list = list_text;
    std::size_t from = 0;
    for (;;) {
      const std::size_t colon = list.find(':', from);
      const std::string entry = list.substr(from, colon == std::string::npos ? std::string::npos : colon - from);
      if (absolute(entry)) dirs.push_back(as_dir(entry));
      if (colon == std::string::npos) break;
      from = colon + 1;
    }
    if (!dirs.empty()) break;
  }
  return dirs;
}

// Compares the text exactly, so callers pass paths that already end in '/'. A repeat is dropped
// and the first place kept, which preserves the search order.
void add_once(std::vector<std::string>& dirs, const std::string& dir) {
  if (!dir.empty() && std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
}

// The executable's directory when a configuration (in any case, as the program opens it) is
// already there; "" otherwise.
std::string portable_beside(const std::string& program_path) {
  const std::size_t slash = program_path.rfind('/');
  if (slash == std::string::npos) return "";
  const std::string dir = program_path.substr(0, slash + 1);
  struct stat st {};
  const std::string cfg = internal::resolve_case(dir + "KESTRAVO.CFG");
  // A directory of that name does not make the folder portable; a link to a regular file does, as
  // stat follows links.
  return stat(cfg.c_str(), &st) == 0 && S_ISREG(st.st_mode) ? dir : "";
}

}  // namespace

bool find_program_home(const HomeSources& sources, ProgramHome& home, std::string& problem) {
  home = ProgramHome{};
  const char* chosen = sources.env("KESTRAVO_HOME");
  if (chosen != nullptr && *chosen != '\0') {
    if (!absolute(chosen)) {
      problem = std::string("KESTRAVO_HOME must be an absolute path: ") + chosen;
      return false;
    }
    home.program_dir = as_dir(chosen);
    // Kept as the user typed it, without an added slash, for the message of make_program_dir.
    home.required_dir = chosen;
    home.required_by = "KESTRAVO_HOME";
    return true;
  }
  home.program_dir = portable_beside(sources.program_path);
  // A portable home leaves the data directories and the required directory empty.
  if (!home.program_dir.empty()) return true;

  const std::string state = xdg_home(sources, "XDG_STATE_HOME", ".local/state/");
  if (state.empty()) {
    problem =
        "cannot tell where to keep the configuration: neither XDG_STATE_HOME nor HOME is an absolute path "
        "(set KESTRAVO_HOME to a directory of your own)";
    return false;
  }
  home.program_dir = state + app_folder;
  // The state folder was then built from HOME, so HOME is known to be absolute here.
  if (absolute_var(sources, "XDG_STATE_HOME").empty()) {
    home.required_dir = absolute_var(sources, "HOME");
    home.required_by = "HOME";
  }
  const std::string user_data = xdg_home(sources, "XDG_DATA_HOME", ".local/share/");
  // With XDG_STATE_HOME set but no usable HOME, user_data can be empty; joining the folder name to
  // it would give a relative path.
  if (!user_data.empty()) add_once(home.data_dirs, user_data + app_folder);
  for (const std::string& dir : xdg_data_dirs(sources)) add_once(home.data_dirs, dir + app_folder);
  // This is already the program's own folder, so app_folder is not added.
  if (absolute(sources.installed_data_dir)) add_once(home.data_dirs, as_dir(sources.installed_data_dir));
  return true;
}

std::string installed_data_dir() { return KESTRAVO_DATA_DIR; }

bool make_program_dir(const std::string& dir, std::string& problem) {
  // The error number comes in by value, so building the message cannot disturb it.
  const auto fail = [&](int why) {
    problem = "cannot create the directory " + dir + ": " + std::strerror(why);
    return false;
  };
  // Each part of the path in turn, from the first folder below the root to the whole of it.
  for (std::size_t end = dir.find('/', 1); !dir.empty(); end = dir.find('/', end + 1)) {
    // For "/a/b/" the parts are "/a" and "/a/b", and the closing slash ends the loop; without one,
    // end is npos and the last part is the whole path. An empty dir skips the loop and succeeds.
    const std::string part = dir.substr(0, end);
    struct stat st {};
    // EEXIST does not tell a directory from a file, so the stat below decides; it also accepts a
    // link to a directory.
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return fail(errno);
    if (::stat(part.c_str(), &st) != 0) return fail(errno);
    if (!S_ISDIR(st.st_mode)) return fail(ENOTDIR);
    if (end == std::string::npos || end + 1 == dir.size()) break;
  }
  return true;
}

bool make_program_dir(const ProgramHome& home, std::string& problem) {
  // Checked first because the other overload makes every missing parent, and would otherwise
  // create a mistyped or absent HOME too.
  if (!home.required_dir.empty()) {
    struct stat st {};
    const int why = ::stat(home.required_dir.c_str(), &st) != 0 ? errno : S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (why != 0) {
      problem = home.required_by + " is not an existing directory: " + home.required_dir + ": " + std::strerror(why);
      return false;
    }
  }
  return make_program_dir(home.program_dir, problem);
}

HomeSources process_home_sources() {
  return HomeSources{[](const char* name) { return std::getenv(name); }, own_program_path(), installed_data_dir()};
}

// Relies on find_program_home adding the user's data folder ahead of the shared ones.
std::string own_data_dir(const ProgramHome& home) {
  return home.data_dirs.empty() ? home.program_dir : home.data_dirs.front();
}

}  // namespace pc
