// Finding the dictionary that the command line names.
#include "tools/dict/dictionary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tools/dict/catalogue.h"
#include "tools/dict/dictd.h"
#include "tools/dict/wordnet.h"

namespace dict {
namespace {

// Where Debian's dictd packages and WordNet's put their files.
constexpr const char* dictd_directories[] = {"/usr/share/dictd", "/usr/local/share/dictd"};
// Used only when WNSEARCHDIR is unset or empty.
constexpr const char* wordnet_directory = "/usr/share/wordnet";

// The size test comes first because text.size() - end.size() is unsigned and would wrap round for
// a text shorter than the ending.
bool ends_with(const std::string& text, std::string_view end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

std::string wordnet_home() {
  const char* set = std::getenv("WNSEARCHDIR");  // WordNet's own setting for its files
  // A variable set to nothing counts as unset; otherwise "/index.noun" would be looked for in the
  // root directory.
  return set != nullptr && *set != '\0' ? set : wordnet_directory;
}

// The readings of a name are tried in a fixed order: the word "wordnet", a directory, a path to an
// index or text, then an installed name. An earlier reading wins, so a directory called "gcide" in
// the working directory is opened as WordNet's files before any installed gcide is looked for.
std::unique_ptr<Dictionary> open_dictionary(const std::string& name, std::string& error) {
  namespace fs = std::filesystem;
  // Passing an error code keeps the file tests from throwing; a path that cannot be examined
  // simply counts as absent.
  std::error_code ignored;
  if (name == "wordnet") {
    const std::string home = wordnet_home();
    if (!fs::exists(home + "/index.noun", ignored)) {
      error = "WordNet is not installed (no " + home + "/index.noun); on Debian: apt install wordnet-base";
      return nullptr;
    }
    return open_wordnet(home, error);
  }
  if (fs::is_directory(name, ignored)) return open_wordnet(name, error);
  // A path to the text stands for its index beside it.
  std::string index = name;
  // For example "/d/fra-eng.dict.dz" loses its last 8 characters and becomes "/d/fra-eng.index".
  for (const std::string_view text : {".dict.dz", ".dict"})
    if (ends_with(index, text)) index = index.substr(0, index.size() - text.size()) + ".index";
  // A name that ends so is taken as a path for good: when the file is missing the search stops
  // here with its own message.
  if (ends_with(index, ".index")) {
    if (!fs::exists(index, ignored)) {
      error = index + ": no such index";
      return nullptr;
    }
    return open_dictd(index, error);
  }
  // A name with a slash is a path, so it is not joined to the directories below.
  if (name.find('/') == std::string::npos) {
    for (const char* directory : dictd_directories)
      if (index = std::string(directory) + "/" + name + ".index"; fs::exists(index, ignored))
        return open_dictd(index, error);
    // dictd's own names for its databases ("fd-fra-eng"), as its configuration gives them.
    for (const Database& database : dictd_databases())
      if (database.name == name && fs::exists(database.index, ignored)) return open_dictd(database.index, error);
  }
  const std::string hint = install_hint(name);
  error = "no dictionary " + name + " (looked in " + dictd_directories[0] + " and dictd's configuration; " +
      "kestravo-dict --list shows those installed)" + (hint.empty() ? "" : "; install it, on Debian: " + hint);
  return nullptr;
}

std::string digits_grouped(std::size_t number) {
  const std::string digits = std::to_string(number);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for 61024 that is at
    // i = 2, with 3 left. The test i > 0 keeps 123 from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::vector<std::string> installed_dictionaries() {
  std::vector<std::pair<std::string, std::string>> places;  // as shown, as opened
  for (const Database& database : installed_dictd()) places.emplace_back(database.name, database.index);
  std::error_code ignored;
  // The place is the word "wordnet", not a path, so that open_dictionary takes its first branch
  // and finds the directory itself.
  if (std::filesystem::exists(wordnet_home() + "/index.noun", ignored)) places.emplace_back("wordnet", "wordnet");
  std::vector<std::string> lines;
  for (const auto& [shown, place] : places) {
    std::string error;
    const std::unique_ptr<Dictionary> dictionary = open_dictionary(place, error);
    // One that does not open is left out of the list, and its reason is dropped.
    if (!dictionary) continue;
    std::size_t headwords = 0;
    // Headwords that begin with "00" are not counted, since dictd databases keep their own
    // information under such names ("00-database-info").
    for (std::size_t id = 0; id < dictionary->headword_count(); ++id)
      headwords += !dictionary->headword(id).starts_with("00");
    const std::string count = digits_grouped(headwords);
    std::string line = shown;
    // Pads the name to column 32, or by two blanks when it is longer than 30, so the next column
    // never touches it.
    line.resize(std::max<std::size_t>(line.size() + 2, 32), ' ');
    std::string languages = languages_of(shown.substr(0, shown.find(' ')));
    languages.resize(std::max<std::size_t>(languages.size() + 2, 22), ' ');
    line += languages + count + " headwords  " + dictionary->title();
    lines.push_back(line);
  }
  return lines;
}

}  // namespace dict
