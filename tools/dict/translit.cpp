// Dictionary text as the characters a data-file source can hold.
#include "tools/dict/translit.h"

#include <optional>

#include "platform/cp437.h"
#include "platform/nearest_cp437.h"
#include "tools/pack/pack.h"

namespace dict {
namespace {

constexpr char32_t first_combining = 0x300;
constexpr char32_t last_combining = 0x36F;

// The glyph bytes a source cannot hold: the screen takes them as controls, or the data file
// reads them back as something else (7 starts a blank run, 128 is a blank, 13 and 26 are lost).
bool storable(std::uint8_t byte) {
  switch (byte) {
    case 0:
    case 7:
    case 8:
    case 9:
    case 10:
    case 12:
    case 13:
    case 26:
    case 128: return false;
    default: return true;
  }
}

// The character as a source holds it, when code page 437 has it as a storable glyph.
std::optional<std::string_view> exact(char32_t cp) {
  if (cp < 0x20 || cp == 0x7F) return std::nullopt;
  const std::optional<std::uint8_t> byte = pc::cp437_from_unicode(cp);
  if (!byte || !storable(*byte)) return std::nullopt;
  return pc::cp437_utf8(*byte);
}

bool is_combining(char32_t cp) { return cp >= first_combining && cp <= last_combining; }
bool is_space(char32_t cp) { return cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f'; }

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

}  // namespace

std::string to_cp437(std::string_view utf8, CharCount& count) {
  std::string out;
  char32_t last_ascii = 0;  // the character just written, when a combining accent may join it
  for (std::size_t at = 0; at < utf8.size();) {
    const std::optional<char32_t> cp = pack::next_code_point(utf8, at);
    if (!cp) {
      ++count.dropped;
      continue;
    }
    if (is_combining(*cp)) {
      // A decomposed é is the same letter as é: it joins its base when the code page has the
      // result, and the accent alone is left out when it has not.
      const char32_t letter = last_ascii == 0 ? 0 : pc::compose_accent(last_ascii, *cp);
      if (letter != 0 && exact(letter)) {
        out.pop_back();
        append_utf8(out, letter);
      } else {
        ++count.dropped;
      }
      last_ascii = 0;
      continue;
    }
    last_ascii = *cp < 0x80 ? *cp : 0;
    if (is_space(*cp)) {
      out += ' ';
    } else if (const std::optional<std::string_view> glyph = exact(*cp)) {
      out += *glyph;
    } else if (const std::string_view form = pc::nearest_cp437(*cp); !form.empty()) {
      out += form;
      ++count.changed;
    } else {
      ++count.dropped;
    }
  }
  return out;
}

bool fully_shown(std::string_view utf8) {
  CharCount count;
  to_cp437(utf8, count);
  return count.dropped == 0;
}

}  // namespace dict
