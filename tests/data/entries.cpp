// Reading the facts of the bundled entries, and the names the entries give languages.
#include "tests/data/entries.h"

#include <cstring>
#include <regex>

namespace facts {
namespace {

struct Language {
  const char* name;      // as an origin writes it
  const char* compared;  // the language it counts as
};

// Every language name an origin may use. At one place the longest name wins, so "Old French"
// is not read as "French".
constexpr Language languages[] = {
    {"Latin", "Latin"},
    {"Late Latin", "Latin"},
    {"Medieval Latin", "Latin"},
    {"medieval Latin", "Latin"},
    {"New Latin", "Latin"},
    {"Modern Latin", "Latin"},
    {"Greek", "Greek"},
    {"Late Greek", "Greek"},
    {"French", "French"},
    {"Old French", "French"},
    {"Middle French", "French"},
    {"Old Northern French", "French"},
    {"Norman French", "French"},
    {"Anglo-Norman", "French"},
    {"Old English", "Old English"},
    {"Middle English", "Middle English"},
    {"English", "English"},
    {"American English", "English"},
    {"Scots", "Scots"},
    {"Old Norse", "Old Norse"},
    {"Icelandic", "Old Norse"},
    {"German", "German"},
    {"Low German", "German"},
    {"Old High German", "German"},
    {"Middle High German", "German"},
    {"Dutch", "Dutch"},
    {"Middle Dutch", "Dutch"},
    {"Italian", "Italian"},
    {"Spanish", "Spanish"},
    {"Portuguese", "Portuguese"},
    {"Provençal", "Provençal"},
    {"Old Provençal", "Provençal"},
    {"Arabic", "Arabic"},
    {"Persian", "Persian"},
    {"Turkish", "Turkish"},
    {"Hebrew", "Hebrew"},
    {"Sanskrit", "Sanskrit"},
    {"Hindi", "Hindi"},
    {"Chinese", "Chinese"},
    {"Japanese", "Japanese"},
    {"Malay", "Malay"},
    {"Yiddish", "Yiddish"},
    {"Welsh", "Welsh"},
    {"Gaelic", "Gaelic"},
    {"Irish", "Irish"},
    {"Russian", "Russian"},
};

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string shown(const std::string& line) {
  static const std::regex markup(R"(\^[A-Za-z]|~[A-Z]{3}(\[[^\]]*\])?)");
  return std::regex_replace(line, markup, "");
}

std::vector<Entry> read_entries(const std::string& file, std::string_view text, std::vector<std::string>& problems) {
  static const std::regex headword_line(R"(\^B([^^]+)\^b   (\S+)   \^R([a-z]+)\^r)");
  std::vector<Entry> entries;
  Entry entry;
  bool in_origin = false, in_example = false;
  int line_number = 0, entry_start = 1;
  for (std::size_t from = 0; from < text.size();) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string line(text.substr(from, end - from));
    from = end + 1;
    ++line_number;
    if (line == "@@") {
      const std::string at = file + ":" + std::to_string(entry_start) + ": ";
      if (entry.headword.empty())
        problems.push_back(at + "no headword line (^Bword^b   re-SPELL   ^Rpart of speech^r)");
      else if (entry.origin.empty()) problems.push_back(at + entry.headword + ": no ^BOrigin^b paragraph");
      else entries.push_back(entry);
      entry = Entry{};
      in_origin = in_example = false;
      entry_start = line_number + 1;
      continue;
    }
    if (line.empty() || line[0] == '@') continue;
    std::smatch m;
    if (entry.headword.empty() && std::regex_search(line, m, headword_line)) {
      entry = Entry{file, line_number, m[1], m[2], m[3], "", "", ""};
      continue;
    }
    if (line.find("^BOrigin^b") != std::string::npos) in_origin = true;
    if (const std::size_t heading = line.find("^BExample^b"); heading != std::string::npos && !in_origin) {
      in_example = true;
      entry.example += shown(line.substr(heading + std::strlen("^BExample^b"))) + " ";
    } else if (in_origin) {
      entry.origin += shown(line) + " ";
    } else if (in_example) {
      entry.example += shown(line) + " ";
    } else if (!entry.headword.empty()) {
      entry.definition += shown(line) + " ";
    }
  }
  return entries;
}

std::vector<std::string> languages_named(std::string_view text) {
  // A name may run over a line end ("Middle\n English"): white space counts as one blank.
  std::string origin;
  for (const char c : text)
    if (c != ' ' || origin.empty() || origin.back() != ' ') origin += c;
  std::vector<std::string> out;
  for (std::size_t at = 0; at < origin.size();) {
    // The longest name that begins a word here, so "Old French" is not read as "French".
    std::string best;
    if (at == 0 || !is_letter(origin[at - 1]))
      for (const Language& language : languages) {
        const std::string_view name = language.name;
        const std::size_t after = at + name.size();
        if (std::string_view(origin).substr(at, name.size()) == name &&
            (after == origin.size() || !is_letter(origin[after])) && name.size() > best.size())
          best = language.name;
      }
    if (!best.empty()) out.push_back(best);
    at += best.empty() ? 1 : best.size();
  }
  return out;
}

std::string first_language(std::string_view origin) {
  const std::vector<std::string> named = languages_named(origin);
  return named.empty() ? "" : named.front();
}

std::string compared_language(const std::string& language) {
  for (const Language& known : languages)
    if (language == known.name) return known.compared;
  return language;
}

Respelling read_respelling(std::string_view respelling) {
  Respelling out;
  int capitalised = 0;
  for (std::size_t from = 0; from <= respelling.size();) {
    std::size_t end = respelling.find('-', from);
    if (end == std::string_view::npos) end = respelling.size();
    const std::string_view syllable = respelling.substr(from, end - from);
    bool letters = false, all_capitals = true;
    for (const char c : syllable) {
      if (!is_letter(c)) continue;
      letters = true;
      if (c >= 'a' && c <= 'z') all_capitals = false;
    }
    if (letters && all_capitals) {
      ++capitalised;
      out.stressed = out.syllables;
      out.stressed_text = std::string(syllable);
    }
    ++out.syllables;
    from = end + 1;
  }
  if (capitalised != 1) {
    out.stressed = -1;
    out.stressed_text.clear();
  }
  return out;
}

std::vector<std::string> respelled_vowels(std::string_view syllable) {
  // The key's spellings of a stressed vowel, longest first where one begins another; a spelling
  // may stand for more than one of CMU's vowels where the key does not tell them apart ("OO"
  // is the vowel of "food" and of "hood").
  struct Key {
    const char* spelt;
    std::vector<std::string> vowels;
  };
  static const Key keys[] = {
      {"EYE", {"AY"}},      {"AIR", {"EH", "AE"}}, {"EER", {"IH", "IY"}}, {"OOR", {"UH", "UW", "AO"}},
      {"IRE", {"AY"}},      {"YRE", {"AY"}},       {"AY", {"EY"}},        {"EE", {"IY"}},
      {"OO", {"UW", "UH"}}, {"OH", {"OW"}},        {"AH", {"AA"}},        {"AW", {"AO", "AA"}},
      {"OW", {"AW"}},       {"OY", {"OY"}},        {"UR", {"ER"}},        {"AR", {"AA"}},
      {"OR", {"AO"}},       {"YE", {"AY"}},        {"A", {"AE"}},         {"E", {"EH"}},
      {"I", {"IH"}},        {"O", {"AA", "AO"}},   {"U", {"AH", "UH"}},   {"Y", {"AY"}},
  };
  // A vowel letter then consonants and a silent final E ("PINE", "GYLE", "SKOPE") is long.
  static const Key silent_e[] = {{"A", {"EY"}}, {"I", {"AY"}}, {"Y", {"AY"}}, {"O", {"OW"}}, {"U", {"UW"}}};
  const auto is_vowel = [](char c) { return std::string_view("AEIOU").find(c) != std::string_view::npos; };
  std::string s;
  for (const char c : syllable)
    if (c >= 'A' && c <= 'Z') s += c;
  // The consonants before the vowel: a Y or a W before a vowel letter is one of them ("YOO",
  // "WOR"), except "YE" at the end, which is the vowel of "rye".
  std::size_t at = 0;
  while (at < s.size() && !is_vowel(s[at])) {
    if (s[at] == 'Y' && (at + 1 == s.size() || !is_vowel(s[at + 1]) || s.substr(at) == "YE")) break;
    ++at;
  }
  const std::string_view rest = std::string_view(s).substr(at);
  if (rest.size() >= 3 && rest.back() == 'E' && !is_vowel(rest[1]) && rest[1] != 'R' && rest[1] != 'Y')
    for (const Key& key : silent_e)
      if (rest[0] == key.spelt[0]) return key.vowels;
  for (const Key& key : keys)
    if (rest.substr(0, std::strlen(key.spelt)) == key.spelt) return key.vowels;
  return {};
}

std::string ascii_folded(std::string_view headword) {
  // The accented letters code page 437 has, in UTF-8, and their plain forms.
  static const std::pair<const char*, char> accents[] = {
      {"à", 'a'}, {"á", 'a'}, {"â", 'a'}, {"ä", 'a'}, {"ç", 'c'}, {"è", 'e'}, {"é", 'e'}, {"ê", 'e'},
      {"ë", 'e'}, {"ì", 'i'}, {"í", 'i'}, {"î", 'i'}, {"ï", 'i'}, {"ñ", 'n'}, {"ò", 'o'}, {"ó", 'o'},
      {"ô", 'o'}, {"ö", 'o'}, {"ù", 'u'}, {"ú", 'u'}, {"û", 'u'}, {"ü", 'u'}, {"É", 'e'}};
  std::string out;
  for (std::size_t i = 0; i < headword.size();) {
    bool replaced = false;
    for (const auto& [accented, plain] : accents) {
      const std::string_view a = accented;
      if (headword.substr(i, a.size()) == a) {
        out += plain;
        i += a.size();
        replaced = true;
        break;
      }
    }
    if (replaced) continue;
    const char c = headword[i++];
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
  }
  return out;
}

}  // namespace facts
