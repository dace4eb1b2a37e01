// Dictionary text as the characters a data-file source can hold.
#include "tools/dict/translit.h"

#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <map>
#include <memory>
#include <optional>

#include "platform/cp437.h"
#include "platform/nearest_cp437.h"
#include "platform/utf8.h"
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
bool is_control_space(char32_t cp) { return cp == '\t' || cp == '\n' || cp == '\r' || cp == '\v' || cp == '\f'; }

void append_utf8(std::string& out, char32_t cp) { out += std::string_view(pc::utf8_encode(cp).data()); }

UScriptCode script_of(char32_t cp) {
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &status);
  return U_SUCCESS(status) ? script : USCRIPT_INVALID_CODE;
}

// A letter of a script written in Latin letters as a whole word (Greek, Cyrillic, kana, Arabic,
// ...). Han characters are not: their reading depends on the language, so a Latin spelling
// would mislead, and they are left out as any character without a form.
bool foreign_letter(char32_t cp) {
  if (cp < 0x80) return false;
  const UScriptCode script = script_of(cp);
  return script != USCRIPT_LATIN && script != USCRIPT_COMMON && script != USCRIPT_INHERITED && script != USCRIPT_HAN &&
      script != USCRIPT_UNKNOWN && script != USCRIPT_INVALID_CODE;
}

// What may go on within a foreign word: its letters, combining accents (a stress mark) and
// signs of no script that code page 437 lacks (the kana's length mark).
bool continues_foreign(char32_t cp) {
  if (foreign_letter(cp)) return true;
  if (cp < 0x80 || exact(cp)) return false;
  const UScriptCode script = script_of(cp);
  return script == USCRIPT_INHERITED || script == USCRIPT_COMMON;
}

// ICU's transliterator of the id, made once; null when ICU lacks it.
icu::Transliterator* transliterator(const char* id) {
  static std::map<std::string, std::unique_ptr<icu::Transliterator>> made;
  auto& slot = made[id];
  if (!slot) {
    UErrorCode status = U_ZERO_ERROR;
    slot.reset(icu::Transliterator::createInstance(icu::UnicodeString(id), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) slot.reset();
  }
  return slot.get();
}

std::string transliterated(const char* id, std::string_view utf8) {
  icu::Transliterator* rule = transliterator(id);
  if (rule == nullptr) return "";
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  rule->transliterate(text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

// A code point's form in code page 437: itself, its nearest form, or (for a letter ICU made)
// its plain ASCII spelling; empty when it has none.
std::string shown_form(char32_t cp, bool& changed) {
  changed = false;
  if (const std::optional<std::string_view> glyph = exact(cp)) return std::string(*glyph);
  changed = true;
  if (const std::string_view form = pc::nearest_cp437(cp); !form.empty()) return std::string(form);
  std::string one;
  append_utf8(one, cp);
  const std::string plain = transliterated("Latin-ASCII", one);
  for (const char c : plain)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) return "";
  return plain;
}

// A word of a foreign script in Latin letters: Russian as English readers spell it, the others
// as ICU's Any-Latin does, and what code page 437 still lacks in plain ASCII. Every character
// of the word counts as changed; none is dropped unless ICU gives it no form at all.
void append_foreign(std::string_view word, char32_t first, std::string& out, CharCount& count) {
  const char* rule = script_of(first) == USCRIPT_CYRILLIC ? "Russian-Latin/BGN" : "Any-Latin";
  const std::string latin = transliterated(rule, word);
  long shown = 0;
  for (std::size_t at = 0; at < latin.size();) {
    const std::optional<char32_t> cp = pack::next_code_point(latin, at);
    if (!cp || is_combining(*cp)) continue;
    bool changed = false;
    const std::string form = shown_form(*cp, changed);
    out += form;
    shown += !form.empty();
  }
  long letters = 0;
  for (std::size_t at = 0; at < word.size();) letters += pack::next_code_point(word, at).has_value();
  if (shown == 0) count.dropped += letters;
  else count.changed += letters;
}

}  // namespace

std::string to_cp437(std::string_view utf8, CharCount& count) {
  std::string out;
  char32_t last_ascii = 0;  // the character just written, when a combining accent may join it
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> cp = pack::next_code_point(utf8, at);
    if (!cp) {
      ++count.dropped;
      continue;
    }
    if (foreign_letter(*cp)) {
      // The whole word at once: a transliteration reads a letter with its neighbours. One letter
      // alone that code page 437 has (π in a formula) stays as it is.
      std::size_t end = at;
      for (std::size_t next = at; next < utf8.size();) {
        const std::optional<char32_t> more = pack::next_code_point(utf8, next);
        if (!more || !continues_foreign(*more)) break;
        end = next;
      }
      if (end > at || !exact(*cp)) {
        append_foreign(utf8.substr(start, end - start), *cp, out, count);
        at = end;
        last_ascii = 0;
        continue;
      }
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
    if (is_control_space(*cp)) {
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

std::string without_accents(std::string_view utf8) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* decompose = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  const icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<std::int32_t>(utf8.size())));
  const icu::UnicodeString parts = decompose->normalize(text, status);
  if (U_FAILURE(status)) return std::string(utf8);
  std::string decomposed;
  parts.toUTF8String(decomposed);
  std::string out;
  for (std::size_t at = 0; at < decomposed.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> cp = pack::next_code_point(decomposed, at);
    if (cp && !is_combining(*cp)) out.append(decomposed, start, at - start);
  }
  return out;
}

std::string unshown_script(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size();) {
    const std::size_t start = at;
    const std::optional<char32_t> cp = pack::next_code_point(utf8, at);
    if (!cp) return "";
    CharCount count;
    to_cp437(utf8.substr(start, at - start), count);
    if (count.dropped == 0) continue;
    const char* name = uscript_getName(script_of(*cp));
    return name != nullptr ? name : "";
  }
  return "";
}

}  // namespace dict
