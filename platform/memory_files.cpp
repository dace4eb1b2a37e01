// The in-memory disk: a map from path to content, its directories read off the paths.
#include "platform/memory_files.h"

#include <algorithm>
#include <utility>

#include "platform/internal.h"

namespace pc {
namespace {

MemoryFiles* running = nullptr;  // the running machine's (MachineConfig::files)

// The prefix a file under dir has: "" for the current directory, else dir ending in '/'.
std::string prefix_of(const std::string& dir) {
  if (dir.empty() || dir == ".") return "";
  return dir.back() == '/' ? dir : dir + "/";
}

}  // namespace

void MemoryFiles::put(const std::string& path, std::string bytes) {
  files_[path] = std::make_shared<const std::string>(std::move(bytes));
}

std::shared_ptr<const std::string> MemoryFiles::content(const std::string& path) const {
  const auto found = files_.find(path);
  return found == files_.end() ? nullptr : found->second;
}

bool MemoryFiles::is_file(const std::string& path) const { return files_.contains(path); }

bool MemoryFiles::is_directory(const std::string& path) const {
  const std::string prefix = prefix_of(path);
  if (prefix.empty() || prefix == "/") return true;
  const auto next = files_.lower_bound(prefix);
  return next != files_.end() && next->first.starts_with(prefix);
}

// A relative file lies in the current directory; "/NAME" in "/".
std::vector<std::string> MemoryFiles::names_in(const std::string& dir) const {
  const std::string prefix = prefix_of(dir);
  std::vector<std::string> names;
  for (auto it = files_.lower_bound(prefix); it != files_.end() && it->first.starts_with(prefix); ++it) {
    const std::string rest = it->first.substr(prefix.size());
    if (prefix.empty() && rest.starts_with('/')) continue;
    names.push_back(rest.substr(0, rest.find('/')));
  }
  // "A.B" sorts between "A" and "A/x", so the names of one directory need not be neighbours.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

namespace internal {
MemoryFiles* memory_files() { return running; }
void reset_memory_files(const MachineConfig& config) { running = config.files; }
}  // namespace internal
}  // namespace pc
