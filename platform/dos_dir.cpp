// DOS directories on Linux: names found without regard to case, the directory search, and the
// program directory seen through the data directories behind it.
#include "platform/dos_dir.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>

#include "platform/internal.h"
#include "platform/text.h"

namespace pc {
namespace {

ProgramHome view;  // the running machine's (MachineConfig::home)

std::vector<std::string> directory_names(const std::string& dir) {
  if (const MemoryFiles* memory = internal::memory_files()) return memory->names_in(dir);
  std::vector<std::string> names;
  DIR* d = opendir(dir.empty() ? "." : dir.c_str());
  if (d == nullptr) return names;
  while (const dirent* entry = readdir(d)) names.emplace_back(entry->d_name);
  closedir(d);
  std::sort(names.begin(), names.end());
  return names;
}

bool wildcard_match(const char* pattern, const char* name) {
  for (; *pattern != '\0'; ++pattern, ++name) {
    if (*pattern == '*') {
      for (const char* rest = name;; ++rest) {
        if (wildcard_match(pattern + 1, rest)) return true;
        if (*rest == '\0') return false;
      }
    }
    if (*name == '\0') return false;
    if (*pattern != '?' && ascii_lower(*pattern) != ascii_lower(*name)) return false;
  }
  return *name == '\0';
}

bool is_file(const std::string& path) {
  if (const MemoryFiles* memory = internal::memory_files()) return memory->is_file(path);
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool exists(const std::string& path) {
  if (const MemoryFiles* memory = internal::memory_files()) return memory->is_file(path) || memory->is_directory(path);
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::vector<std::string> matches_in(const std::string& pattern) {
  const auto [dir, mask] = internal::split_path(pattern);
  std::vector<std::string> found;
  for (const std::string& name : directory_names(dir)) {
    if (name.empty() || name[0] == '.') continue;  // hidden entries are not found
    if (is_file(dir + name) && wildcard_match(mask.c_str(), name.c_str())) found.push_back(name);
  }
  return found;
}

bool listed(const std::vector<std::string>& names, const std::string& name) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& n) { return strcasecmp(n.c_str(), name.c_str()) == 0; });
}

}  // namespace

namespace internal {

std::pair<std::string, std::string> split_path(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The path as given when it exists, else the one whose names differ from it only in case:
// the directories on the way first, then the entry in the last of them.
std::string resolve_case(const std::string& path) {
  if (exists(path)) return path;
  const auto [given_dir, name] = split_path(path);
  if (name.empty()) return path;
  const std::string dir =
      given_dir.size() > 1 ? resolve_case(given_dir.substr(0, given_dir.size() - 1)) + "/" : given_dir;
  for (const std::string& entry : directory_names(dir))
    if (strcasecmp(entry.c_str(), name.c_str()) == 0) return dir + entry;
  return dir + name;
}

// A name inside the program directory (or relative, as the program's current directory is its
// program directory) continues in each data directory; any other path is itself alone.
std::vector<std::string> view_paths(const ProgramHome& home, const std::string& path) {
  std::vector<std::string> paths{path};
  std::string rest;
  if (!home.program_dir.empty() && path.starts_with(home.program_dir)) rest = path.substr(home.program_dir.size());
  else if (!path.empty() && path[0] != '/') rest = path;
  if (rest.empty()) return paths;
  for (const std::string& dir : home.data_dirs) paths.push_back(dir + rest);
  return paths;
}

std::vector<std::string> view_paths(const std::string& path) { return view_paths(view, path); }

void reset_dos_dirs(const MachineConfig& config) { view = config.home; }

}  // namespace internal

std::vector<std::string> find_files(const std::string& pattern) {
  std::vector<std::string> found;
  for (const std::string& layer : internal::view_paths(pattern)) {
    std::vector<std::string> fresh;  // a layer's own names all stand, as its disk has them
    for (const std::string& name : matches_in(layer))
      if (!listed(found, name)) fresh.push_back(name);
    found.insert(found.end(), fresh.begin(), fresh.end());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string true_name(const std::string& path) { return true_name_in(view, path); }

std::vector<std::string> lookup_paths(const ProgramHome& home, const std::string& path) {
  return internal::view_paths(home, path);
}

std::string true_name_in(const ProgramHome& home, const std::string& path) {
  const std::vector<std::string> paths = internal::view_paths(home, path);
  for (const std::string& candidate : paths) {
    const std::string resolved = internal::resolve_case(candidate);
    if (is_file(resolved)) return resolved;
  }
  return paths.size() > 1 ? paths[1] : path;
}

}  // namespace pc
