// The key tables and the sequence grammar (ECMA-48 control sequences as terminals send them).
#include "frontend/terminal/key_parser.h"

#include <array>
#include <cstdint>
#include <optional>

#include "platform/cp437.h"
#include "platform/text.h"
#include "platform/utf8.h"

namespace pc {
namespace {

constexpr char esc = '\x1b';

enum class Named : std::uint8_t {
  up,
  down,
  left,
  right,
  home,
  end,
  pg_up,
  pg_dn,
  ins,
  del,
  f1,
  f2,
  f3,
  f4,
  f5,
  f6,
  f7,
  f8,
  f9,
  f10,
  f11,
  f12,
  back_tab,
  count
};

// The PC's scan code of each key plain, with Shift, with Ctrl and with Alt.
struct Scans {
  std::uint8_t plain, shift, ctrl, alt;
};
constexpr std::array<Scans, static_cast<std::size_t>(Named::count)> scans = {{
    {72, 72, 141, 152},                                                                  // up
    {80, 80, 145, 160},                                                                  // down
    {75, 75, 115, 155},                                                                  // left
    {77, 77, 116, 157},                                                                  // right
    {71, 71, 119, 151},                                                                  // home
    {79, 79, 117, 159},                                                                  // end
    {73, 73, 132, 153},                                                                  // page up
    {81, 81, 118, 161},                                                                  // page down
    {82, 82, 146, 162},                                                                  // insert
    {83, 83, 147, 163},                                                                  // delete
    {59, 84, 94, 104},    {60, 85, 95, 105},    {61, 86, 96, 106},  {62, 87, 97, 107},   // F1-F4
    {63, 88, 98, 108},    {64, 89, 99, 109},    {65, 90, 100, 110}, {66, 91, 101, 111},  // F5-F8
    {67, 92, 102, 112},   {68, 93, 103, 113},                                            // F9-F10
    {133, 135, 137, 139}, {134, 136, 138, 140},                                          // F11-F12
    {15, 15, 148, 165},                                                                  // back-tab (Shift-Tab)
}};

// Modifier bits as terminals encode them: parameter = 1 + bits.
constexpr int mod_shift = 1, mod_alt = 2, mod_ctrl = 4, mod_meta = 8;

// The final byte of CSI/SS3 "letter" forms (xterm: CSI A, CSI 1;5A, SS3 A, SS3 P, CSI 1;2P).
struct LetterKey {
  char final;
  Named key;
};
constexpr std::array<LetterKey, 11> letter_keys = {{
    {'A', Named::up},
    {'B', Named::down},
    {'C', Named::right},
    {'D', Named::left},
    {'H', Named::home},
    {'F', Named::end},
    {'P', Named::f1},
    {'Q', Named::f2},
    {'R', Named::f3},
    {'S', Named::f4},
    {'Z', Named::back_tab},
}};

// CSI n ~ forms (xterm, tmux, the Linux console). The console's shifted function keys come as
// its F13-F20 (Shift-F1 and Shift-F2 are its F11 and F12 and cannot be told apart from them).
struct TildeKey {
  int number;
  Named key;
  int mods;  // implied modifiers
};
constexpr std::array<TildeKey, 28> tilde_keys = {{
    {1, Named::home, 0},        {2, Named::ins, 0},         {3, Named::del, 0},         {4, Named::end, 0},
    {5, Named::pg_up, 0},       {6, Named::pg_dn, 0},       {7, Named::home, 0},        {8, Named::end, 0},
    {11, Named::f1, 0},         {12, Named::f2, 0},         {13, Named::f3, 0},         {14, Named::f4, 0},
    {15, Named::f5, 0},         {17, Named::f6, 0},         {18, Named::f7, 0},         {19, Named::f8, 0},
    {20, Named::f9, 0},         {21, Named::f10, 0},        {23, Named::f11, 0},        {24, Named::f12, 0},
    {25, Named::f3, mod_shift}, {26, Named::f4, mod_shift}, {28, Named::f5, mod_shift}, {29, Named::f6, mod_shift},
    {31, Named::f7, mod_shift}, {32, Named::f8, mod_shift}, {33, Named::f9, mod_shift}, {34, Named::f10, mod_shift},
}};

// The Linux console's F1-F5: CSI [ A to CSI [ E.
constexpr std::array<Named, 5> console_f_keys = {Named::f1, Named::f2, Named::f3, Named::f4, Named::f5};

// Alt with a plain key (sent as ESC and the key): the PC's scan codes.
struct AltKey {
  char ch;
  std::uint8_t scan;
};
constexpr std::array<AltKey, 50> alt_keys = {{
    {'q', 16},  {'w', 17},  {'e', 18},    {'r', 19},  {'t', 20},  {'y', 21},  {'u', 22},  {'i', 23},  {'o', 24},
    {'p', 25},  {'a', 30},  {'s', 31},    {'d', 32},  {'f', 33},  {'g', 34},  {'h', 35},  {'j', 36},  {'k', 37},
    {'l', 38},  {'z', 44},  {'x', 45},    {'c', 46},  {'v', 47},  {'b', 48},  {'n', 49},  {'m', 50},  {'1', 120},
    {'2', 121}, {'3', 122}, {'4', 123},   {'5', 124}, {'6', 125}, {'7', 126}, {'8', 127}, {'9', 128}, {'0', 129},
    {'-', 130}, {'=', 131}, {'[', 26},    {']', 27},  {';', 39},  {'\'', 40}, {'`', 41},  {'\\', 43}, {',', 51},
    {'.', 52},  {'/', 53},  {'\x7f', 14}, {'\r', 28}, {'\t', 15},  // ESC Tab: the back-tab of the Linux console's
                                                                   // description
}};

Key extended(std::uint8_t scan_code) { return Key{0, scan_code}; }

Key named_key(Named key, int mods) {
  const Scans& s = scans[static_cast<std::size_t>(key)];
  if (mods & (mod_alt | mod_meta)) return extended(s.alt);
  if (mods & mod_ctrl) return extended(s.ctrl);
  if (mods & mod_shift) return extended(s.shift);
  return extended(s.plain);
}

std::optional<Key> alt_key(char ch) {
  const char lower = ascii_lower(ch);
  for (const AltKey& k : alt_keys)
    if (k.ch == lower) return extended(k.scan);
  return std::nullopt;
}

// A plain byte below 80h.
Key plain_key(std::uint8_t byte) {
  if (byte == 0x7F) return Key{8, 0};    // terminals send DEL for Backspace
  if (byte == 0x00) return extended(3);  // Ctrl-@ (Ctrl-2), as the PC gives it
  return Key{byte, 0};
}

// The numbers of a parameter string "1;5" (an empty field is 0: its default).
std::vector<int> numbers(std::string_view params) {
  std::vector<int> out{0};
  for (const char c : params) {
    if (c == ';' || c == ':') {
      out.push_back(0);
    } else if (c >= '0' && c <= '9' && out.back() < 10000) {
      out.back() = out.back() * 10 + (c - '0');
    }
  }
  return out;
}

int modifiers(const std::vector<int>& n, std::size_t index) {
  return n.size() > index && n[index] > 1 ? n[index] - 1 : 0;
}

// A finished CSI or SS3 sequence: its parameters and final byte.
std::optional<Key> decode(std::string_view params, char final, bool ss3) {
  if (!params.empty() && (params[0] < '0' || params[0] > ';')) return std::nullopt;  // private forms
  const std::vector<int> n = numbers(params);
  if (final == '~' && !ss3) {
    for (const TildeKey& k : tilde_keys)
      if (k.number == n[0]) return named_key(k.key, k.mods | modifiers(n, 1));
    return std::nullopt;
  }
  for (const LetterKey& k : letter_keys) {
    if (k.final != final) continue;
    // CSI 1;5A carries the modifiers second; SS3 5P (an older xterm form) first.
    const int mods = n.size() >= 2 ? modifiers(n, 1) : (ss3 ? modifiers(n, 0) : 0);
    if (k.key == Named::back_tab) return named_key(k.key, mods | mod_shift);
    return named_key(k.key, mods);
  }
  return std::nullopt;
}

}  // namespace

void KeyParser::add_sequence(std::string bytes, Key key) {
  if (bytes.size() > 1) extras_.push_back(Extra{std::move(bytes), key});
}

void KeyParser::feed(std::string_view bytes, std::vector<Key>& keys) {
  held_.append(bytes);
  drain(keys, false);
}

void KeyParser::timeout(std::vector<Key>& keys) { drain(keys, true); }

void KeyParser::drain(std::vector<Key>& keys, bool final) {
  std::size_t pos = 0;
  while (pos < held_.size()) {
    const Match m = match(std::string_view(held_).substr(pos), final);
    if (!m.complete) break;
    if (m.has_key) keys.push_back(m.key);
    pos += m.used;
  }
  held_.erase(0, pos);
}

KeyParser::Match KeyParser::match(std::string_view bytes, bool final) const {
  if (bytes[0] != esc) return match_text(bytes, final);
  for (const Extra& e : extras_) {
    if (bytes.substr(0, e.bytes.size()) == e.bytes) return Match{true, e.bytes.size(), true, e.key};
    if (!final && bytes.size() < e.bytes.size() && e.bytes.compare(0, bytes.size(), bytes) == 0) return Match{};
  }
  return match_escape(bytes, final);
}

KeyParser::Match KeyParser::match_text(std::string_view bytes, bool final) const {
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  if (lead < 0x80) return Match{true, 1, true, plain_key(lead)};
  if (!utf8_) {
    const auto byte = cp437_from_unicode(lead);  // Latin-1: the byte is the code point
    return Match{true, 1, byte.has_value(), Key{byte.value_or(0), 0}};
  }
  const Utf8Char c = utf8_decode(bytes);
  switch (c.status) {
    case Utf8Char::Status::truncated:  // the rest may still come, unless this is the last look
      return final ? Match{true, c.used, false, {}} : Match{};
    case Utf8Char::Status::malformed:  // the broken bytes are dropped
      return Match{true, c.used, false, {}};
    case Utf8Char::Status::ok:
    case Utf8Char::Status::not_scalar:  // keys are read leniently: an overlong form still
      break;                            // gives its character, as it always has
  }
  const auto byte = cp437_from_unicode(c.code_point);
  const bool keep = byte.has_value() && *byte >= 0x20;
  return Match{true, c.used, keep, Key{keep ? *byte : std::uint8_t{0}, 0}};
}

KeyParser::Match KeyParser::match_escape(std::string_view bytes, bool final) const {
  const Match escape_key{true, 1, true, Key{27, 0}};
  if (bytes.size() == 1) return final ? escape_key : Match{};
  const char second = bytes[1];
  if (second == esc && bytes.size() > 2 && (bytes[2] == '[' || bytes[2] == 'O')) {
    // ESC and a whole sequence: Alt with that key (tmux and terminals without modifier forms).
    Match inner = match_escape(bytes.substr(1), final);
    if (!inner.complete) return inner;
    if (inner.used == 1) return escape_key;
    inner.used += 1;
    if (inner.has_key && inner.key.ch == 0) {
      for (const Scans& s : scans)
        if (s.plain == inner.key.scan) inner.key = extended(s.alt);
    }
    return inner;
  }
  if (second == esc && bytes.size() == 2 && !final) return Match{};
  if (second != '[' && second != 'O') {
    const auto alt = alt_key(second);
    if (alt) return Match{true, 2, true, *alt};
    return escape_key;  // ESC, then the other byte as a key of its own
  }
  const bool ss3 = second == 'O';
  std::size_t i = 2;
  if (!ss3 && i < bytes.size() && bytes[i] == '[') {  // the Linux console's CSI [ A .. E
    if (i + 1 >= bytes.size()) return final ? escape_key : Match{};
    const char f = bytes[i + 1];
    if (f >= 'A' && f <= 'E')
      return Match{true, 4, true, named_key(console_f_keys[static_cast<std::size_t>(f - 'A')], 0)};
    return Match{true, 4, false, {}};
  }
  const std::size_t params_start = i;
  while (i < bytes.size() && bytes[i] >= 0x30 && bytes[i] <= 0x3F) ++i;
  const std::size_t params_end = i;
  while (i < bytes.size() && bytes[i] >= 0x20 && bytes[i] <= 0x2F) ++i;
  if (i >= bytes.size()) {
    if (!final) return Match{};
    // Only ESC O or ESC [ came: Alt with that key. Anything else unfinished: Escape, and the
    // rest as keys.
    if (bytes.size() == 2) return Match{true, 2, true, *alt_key(second)};
    return escape_key;
  }
  const char f = bytes[i];
  if (f < 0x40 || f > 0x7E) return escape_key;  // not a sequence after all
  const auto key = decode(bytes.substr(params_start, params_end - params_start), f, ss3);
  return Match{true, i + 1, key.has_value(), key.value_or(Key{})};
}

}  // namespace pc
