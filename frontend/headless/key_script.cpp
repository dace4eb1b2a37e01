// Key scripts: the keys of a headless run written as text.
#include <array>
#include <utility>

#include "frontend/headless/key_script.h"
#include "platform/text.h"

namespace pc {
namespace {

// Extended keys by name, with the PC's scan codes.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 21> named_keys = {{
    {"F1", 59},    {"F2", 60},  {"F3", 61},   {"F4", 62},   {"F5", 63},  {"F6", 64},   {"F7", 65},
    {"F8", 66},    {"F9", 67},  {"F10", 68},  {"Home", 71}, {"Up", 72},  {"PgUp", 73}, {"Left", 75},
    {"Right", 77}, {"End", 79}, {"Down", 80}, {"PgDn", 81}, {"Ins", 82}, {"Del", 83},  {"", 0},
}};

// The digit's value in either case ('b' and 'B' are 11), or -1 for any other character.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = ascii_lower(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// Enters with i on the backslash and leaves it on the last character used, since the caller's loop
// steps past that one. For \x41, i ends on the '1' and the key is 41h.
bool parse_escape(std::string_view script, std::size_t& i, std::vector<Key>& keys, std::string& error) {
  if (i + 1 >= script.size()) {
    error = "a '\\' ends the key script";
    return false;
  }
  const char code = script[++i];
  std::uint8_t byte = 0;
  switch (code) {
    case 'r': byte = 13; break;
    case 'n': byte = 10; break;
    case 'e': byte = 27; break;
    case 't': byte = 9; break;
    case '\\': byte = '\\'; break;
    case 'x': {
      // Each digit is checked against the script's end before it is read, so a script ending in
      // \x4 gets the error.
      const int high = i + 1 < script.size() ? hex_value(script[i + 1]) : -1;
      const int low = i + 2 < script.size() ? hex_value(script[i + 2]) : -1;
      if (high < 0 || low < 0) {
        error = "\\x needs two hex digits";
        return false;
      }
      byte = static_cast<std::uint8_t>(high * 16 + low);
      i += 2;
      break;
    }
    default: error = std::string("unknown escape \\") + code; return false;
  }
  keys.push_back(Key{byte, 0});
  return true;
}

// Enters with i on the '<'. Any later '>' makes what lies between a name, so a literal '<' with a
// '>' somewhere after it has to be written \x3C.
bool parse_name(std::string_view script, std::size_t& i, std::vector<Key>& keys, std::string& error) {
  const std::size_t close = script.find('>', i);
  if (close == std::string_view::npos) {
    // i stays put, so the characters after the '<' are read as ordinary keys.
    keys.push_back(Key{'<', 0});  // a lone '<' is the key itself
    return true;
  }
  const std::string_view name = script.substr(i + 1, close - i - 1);
  for (const auto& [key_name, scan] : named_keys) {
    // The table's last row has an empty name; without the first test <> would match it. Case
    // counts: <up> is unknown.
    if (!key_name.empty() && key_name == name) {
      // An extended key has character 0 and its scan code second: <Up> gives {0, 72}.
      keys.push_back(Key{0, scan});
      i = close;
      return true;
    }
  }
  error = "unknown key <" + std::string(name) + ">";
  return false;
}

}  // namespace

// Keys are appended as they are read, so after a failure the ones before the bad spot are already
// in keys.
bool parse_key_script(std::string_view script, std::vector<Key>& keys, std::string& error) {
  for (std::size_t i = 0; i < script.size(); ++i) {
    const char c = script[i];
    if (c == '\\') {
      if (!parse_escape(script, i, keys, error)) return false;
    } else if (c == '<') {
      if (!parse_name(script, i, keys, error)) return false;
    } else {
      keys.push_back(Key{static_cast<std::uint8_t>(c), 0});
    }
  }
  return true;
}

}  // namespace pc
