// Finding the dictionary that the command line names.
#include "tools/dict/dictionary.h"

#include <cstdlib>
#include <filesystem>

namespace dict {
namespace {

// Where Debian's dictd packages and WordNet's put their files.
constexpr const char* dictd_directories[] = {"/usr/share/dictd", "/usr/local/share/dictd"};
constexpr const char* wordnet_directory = "/usr/share/wordnet";

bool ends_with(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string wordnet_home() {
  const char* set = std::getenv("WNSEARCHDIR");  // WordNet's own setting for its files
  return set != nullptr && *set != '\0' ? set : wordnet_directory;
}

std::unique_ptr<Dictionary> open_dictionary(const std::string& name, std::string& error) {
  namespace fs = std::filesystem;
  if (name == "wordnet") {
    const std::string home = wordnet_home();
    if (!fs::exists(home + "/index.noun")) {
      error = "WordNet is not installed (no " + home + "/index.noun); on Debian: apt install wordnet-base";
      return nullptr;
    }
    return open_wordnet(home, error);
  }
  if (fs::is_directory(name)) return open_wordnet(name, error);
  if (ends_with(name, ".index")) {
    if (!fs::exists(name)) {
      error = name + ": no such index";
      return nullptr;
    }
    return open_dictd(name, error);
  }
  if (name.find('/') == std::string::npos)
    for (const char* directory : dictd_directories)
      if (const std::string index = std::string(directory) + "/" + name + ".index"; fs::exists(index))
        return open_dictd(index, error);
  error = "no dictionary " + name + " (looked for " + dictd_directories[0] + "/" + name +
      ".index); install it, on Debian: apt install dict-" + name;
  return nullptr;
}

}  // namespace dict
