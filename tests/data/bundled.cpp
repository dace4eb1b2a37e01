// Reading the bundled sources and their exceptions files.
#include "tests/data/bundled.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace facts {

// Gathers the entries and exceptions that the data checks compare, in an order that does not
// depend on the file system. Neither function stops at a bad entry or line: it adds a message to
// the caller's problems and goes on, so a result may be partial and problems has to be looked at
// too.
std::vector<Entry> bundled_entries(const std::string& directory, std::vector<std::string>& problems) {
  namespace fs = std::filesystem;
  std::vector<fs::path> sources;
  for (const auto& file : fs::directory_iterator(directory))
    if (file.path().extension() == ".txt") sources.push_back(file.path());
  // directory_iterator promises no order.
  std::sort(sources.begin(), sources.end());
  std::vector<Entry> all;
  for (const fs::path& source : sources) {
    std::ifstream in(source, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    const std::vector<Entry> entries = read_entries(source.filename().string(), text, problems);
    all.insert(all.end(), entries.begin(), entries.end());
  }
  return all;
}

std::map<std::pair<std::string, std::string>, std::string> exception_lines(const std::string& path,
                                                                           std::vector<std::string>& problems) {
  std::map<std::pair<std::string, std::string>, std::string> out;
  std::ifstream in(path);
  if (!in) problems.push_back(path + " cannot be read");
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    // For "a | b | why", bar1 is 1 and bar2 is 5, so the keys start at 0 and 4 and the reason at
    // 8. A missing first bar makes bar2 npos as well, so one test covers both. Further bars stay
    // in the reason.
    const std::size_t bar1 = line.find(" | "), bar2 = bar1 == std::string::npos ? bar1 : line.find(" | ", bar1 + 3);
    if (bar2 == std::string::npos) {
      problems.push_back(path + ": not \"key | key | reason\": " + line);
      continue;
    }
    // A repeated pair of keys keeps the last reason.
    out[{line.substr(0, bar1), line.substr(bar1 + 3, bar2 - bar1 - 3)}] = line.substr(bar2 + 3);
  }
  return out;
}

}  // namespace facts
