// The dictionaries installed on this machine.
#include "tools/dict/catalogue.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "tools/dict/entry.h"
#include "tools/dict/read_file.h"

namespace dict {
namespace {

// Lists dictd dictionaries from two sources, index files in fixed directories and database blocks
// in dictd's configuration, and merges them. The configuration is cut into words, then parsed
// recursively through its includes. Its databases are added after the directories' files, so an
// index already listed gains a second name instead of a second entry. Separately, a dictionary's
// name alone gives an install command or its languages, both through one check of FreeDict pairs.
// No state is kept: each listing reads the disk again.
constexpr const char* dictd_config = "/etc/dictd/dictd.conf";
constexpr const char* dictd_db_list = "/var/lib/dictd/db.list";
constexpr std::size_t config_max_bytes = std::size_t{1} << 20;
// Bounds the recursion when a file includes itself: the outermost text is depth 0 and includes are
// followed from depths 0 to 3, so such a file is parsed five times at most.
constexpr int include_depth_max = 4;
constexpr const char* dictd_directories[] = {"/usr/share/dictd", "/usr/local/share/dictd"};

// The languages of FreeDict's pairs, by ISO 639-3 code.
constexpr Spelling languages[] = {
    {"afr", "Afrikaans"},  {"ara", "Arabic"},   {"bre", "Breton"},    {"ces", "Czech"},     {"cym", "Welsh"},
    {"dan", "Danish"},     {"deu", "German"},   {"ell", "Greek"},     {"eng", "English"},   {"epo", "Esperanto"},
    {"fin", "Finnish"},    {"fra", "French"},   {"gla", "Gaelic"},    {"gle", "Irish"},     {"hrv", "Croatian"},
    {"hun", "Hungarian"},  {"ita", "Italian"},  {"jpn", "Japanese"},  {"kur", "Kurdish"},   {"lat", "Latin"},
    {"lit", "Lithuanian"}, {"nld", "Dutch"},    {"nor", "Norwegian"}, {"pol", "Polish"},    {"por", "Portuguese"},
    {"ron", "Romanian"},   {"rus", "Russian"},  {"slk", "Slovak"},    {"slv", "Slovenian"}, {"spa", "Spanish"},
    {"srp", "Serbian"},    {"swe", "Swedish"},  {"swh", "Swahili"},   {"tur", "Turkish"},   {"ukr", "Ukrainian"},
    {"bul", "Bulgarian"},  {"est", "Estonian"}, {"isl", "Icelandic"}, {"kha", "Khasi"},     {"oci", "Occitan"},
};

// The pair of a FreeDict name, "fra-eng" of "freedict-fra-eng" or "fd-fra-eng"; empty for others.
std::string freedict_pair(const std::string& name) {
  for (const std::string_view prefix : {"freedict-", "fd-"}) {
    if (!name.starts_with(prefix)) continue;
    const std::string pair = name.substr(prefix.size());
    // The shape is tested first because substr(4) throws on a pair shorter than four characters.
    // Both halves must also be in the table, so "fra-xyz" is refused although its shape fits.
    const bool shaped = pair.size() == 7 && pair[3] == '-' &&
        std::all_of(pair.begin(), pair.end(), [](char c) { return c == '-' || (c >= 'a' && c <= 'z'); });
    if (shaped && spelt(languages, std::string_view(pair).substr(0, 3)) != nullptr &&
        spelt(languages, std::string_view(pair).substr(4)) != nullptr)
      return pair;
  }
  return "";
}

// The configuration's words: blanks and braces part them, a quoted word may hold blanks, '#'
// begins a comment to the line's end.
std::vector<std::string> words_of(std::string_view text) {
  std::vector<std::string> words;
  for (std::size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '#') {
      // Stops on the line end itself, which the next round skips as a blank; a comment on the last
      // line ends the loop.
      at = std::min(text.find('\n', at), text.size());
    } else if (c == '{' || c == '}') {
      words.emplace_back(1, c);
      ++at;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      ++at;
    } else if (c == '"') {
      // There are no escapes: the next quote ends the word. Without one, the word takes the rest
      // of the text, and stepping past the end stops the loop.
      const std::size_t end = std::min(text.find('"', at + 1), text.size());
      words.emplace_back(text.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      std::size_t end = at;
      while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '{' &&
             text[end] != '}' && text[end] != '#')
        ++end;
      words.emplace_back(text.substr(at, end - at));
      at = end;
    }
  }
  return words;
}

// Appends to out as it goes, so an included file's databases land where its include stands among
// the others.
void parse_into(std::string_view text, bool (*include)(const std::string&, std::string&), int depth,
                std::vector<Database>& out) {
  const std::vector<std::string> words = words_of(text);
  for (std::size_t i = 0; i + 1 < words.size(); ++i) {
    if (words[i] == "include" && depth < include_depth_max) {
      std::string included;
      if (include(words[i + 1], included)) parse_into(included, include, depth + 1, out);
    } else if (words[i] == "database" && i + 2 < words.size() && words[i + 2] == "{") {
      Database database{words[i + 1], ""};
      std::size_t j = i + 3;
      // Runs to the first closing brace, or to the end of the text if there is none. A repeated
      // index replaces the earlier one, and other settings are passed over.
      for (; j < words.size() && words[j] != "}"; ++j)
        if (words[j] == "index" && j + 1 < words.size()) database.index = words[++j];
      if (!database.index.empty()) out.push_back(database);
      // Leaves i on the closing brace, so that words inside the block are not taken for keywords
      // of the outer level.
      i = j;
    }
  }
}

// Has the signature parse_dictd_config() expects of include, so one function reads both the main
// file and those it names. The reason for a failure is dropped.
bool read_config(const std::string& path, std::string& text) {
  std::string ignored;
  return read_file(path, config_max_bytes, text, ignored);
}

}  // namespace

std::vector<Database> parse_dictd_config(std::string_view text,
                                         bool (*include)(const std::string& path, std::string& text)) {
  std::vector<Database> out;
  parse_into(text, include, 0, out);
  return out;
}

std::vector<Database> dictd_databases() {
  std::string text;
  if (read_config(dictd_config, text)) {
    std::vector<Database> found = parse_dictd_config(text, read_config);
    // A configuration that is readable but gives no database with an index also falls through to
    // the list.
    if (!found.empty()) return found;
  }
  if (!read_config(dictd_db_list, text)) return {};
  return parse_dictd_config(text, read_config);
}

std::vector<Database> installed_dictd() {
  std::vector<Database> out;
  std::error_code ignored;
  // The first entry of a name keeps its index. A different name is joined on only when both paths
  // lead to the same file, links included; a failed comparison counts as different files.
  const auto add = [&](const std::string& name, const std::string& index) {
    for (Database& known : out)
      if (known.name == name || std::filesystem::equivalent(known.index, index, ignored)) {
        // dictd's own name goes with the file's: "freedict-fra-eng (fd-fra-eng)".
        if (known.name != name) known.name += " (" + name + ")";
        return;
      }
    out.push_back({name, index});
  };
  // With the error code passed, a directory that does not exist gives an empty loop, not an
  // exception.
  for (const char* directory : dictd_directories) {
    std::vector<std::string> indexes;
    for (const auto& file : std::filesystem::directory_iterator(directory, ignored))
      if (file.path().extension() == ".index") indexes.push_back(file.path().string());
    // Directory order is unspecified; sorting keeps the listing the same from run to run.
    std::sort(indexes.begin(), indexes.end());
    for (const std::string& index : indexes) add(std::filesystem::path(index).stem().string(), index);
  }
  for (const Database& database : dictd_databases())
    if (std::filesystem::exists(database.index, ignored)) add(database.name, database.index);
  return out;
}

std::string install_hint(const std::string& name) {
  if (const std::string pair = freedict_pair(name); !pair.empty()) return "apt install dict-freedict-" + pair;
  if (name == "gcide") return "apt install dict-gcide";
  if (name == "wordnet" || name == "wn") return "apt install wordnet-base";
  return "";
}

// Expects a single name: a joined one such as "freedict-fra-eng (fd-fra-eng)" is too long after
// its prefix to be a pair, and gives an empty result.
std::string languages_of(const std::string& name) {
  // A pair that is not empty has both codes in the table, so neither lookup below can return null.
  if (const std::string pair = freedict_pair(name); !pair.empty())
    return std::string(spelt(languages, std::string_view(pair).substr(0, 3))) + " to " +
        spelt(languages, std::string_view(pair).substr(4));
  if (name == "gcide" || name == "wordnet") return "English";
  return "";
}

}  // namespace dict
