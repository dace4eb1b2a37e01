// One dictionary entry, as read from any dictionary.
#include "tools/dict/entry.h"

namespace dict {
namespace {

// GCIDE's abbreviations (with their dots) and FreeDict's grammar tags (without).
constexpr Spelling spellings[] = {
    {"n", "noun"},
    {"a", "adjective"},
    {"adj", "adjective"},
    {"v", "verb"},
    {"v. t", "transitive verb"},
    {"v. i", "intransitive verb"},
    {"vt", "transitive verb"},
    {"vi", "intransitive verb"},
    {"trans", "transitive"},
    {"intrans", "intransitive"},
    {"adv", "adverb"},
    {"prep", "preposition"},
    {"conj", "conjunction"},
    {"interj", "interjection"},
    {"int", "interjection"},
    {"pron", "pronoun"},
    {"p. p", "past participle"},
    {"p. a", "participial adjective"},
    {"imp", "past tense"},
    {"pl", "plural"},
    {"num", "numeral"},
    {"art", "article"},
    {"masc", "masculine"},
    {"fem", "feminine"},
    {"neut", "neuter"},
    {"m", "masculine"},
    {"f", "feminine"},
    {"abbr", "abbreviation"},
    {"sg", "singular"},
    {"pref", "prefix"},
    {"suff", "suffix"},
    {"vr", "reflexive verb"},
    {"refl", "reflexive"},
    {"pn", "proper noun"},
};

// Only these four bytes count, so the bytes of a UTF-8 letter are never taken for blanks.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The match is case-sensitive, which is why callers list both "see " and "See ". A text shorter
// than a start does not match it.
bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> starts) {
  for (const std::string_view start : starts)
    if (text.substr(0, start.size()) == start) return true;
  return false;
}

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

}  // namespace

std::string squeeze(std::string_view text) {
  std::string out;
  bool gap = false;
  for (const char c : text) {
    if (blank(c)) {
      // Only remembers the gap; the blank is written when another character follows. Leading
      // blanks leave gap false and trailing ones are never written, so " a \n b " gives "a b".
      gap = !out.empty();
      continue;
    }
    if (gap) out += ' ';
    out += c;
    gap = false;
  }
  return out;
}

std::string spell_out(std::string_view abbreviation) {
  // Only the dots at the end are dropped, so "v.  t." becomes the key "v. t" and finds "transitive
  // verb".
  std::string key = squeeze(abbreviation);
  while (!key.empty() && key.back() == '.') key.pop_back();
  const char* words = spelt(spellings, key);
  // An unknown abbreviation comes back as the key, squeezed and without its final dots.
  return words != nullptr ? words : key;
}

bool usable(const Entry& entry) {
  // Must come first, because front() below needs at least one sense.
  if (entry.senses.empty() || entry.headword.empty()) return false;
  // Looks inside the text, so a list such as "noun, abbreviation" is refused too.
  if (contains(entry.part_of_speech, "abbreviation")) return false;
  // An acronym is written in capitals only.
  bool lower = false;
  // A byte from 0x80 up is part of a non-ASCII letter whose case is not examined, so it counts as
  // lower case: "NATO" fails, "ÉTÉ" passes. The cast matters where char is signed, since such
  // bytes would be negative there.
  for (const char c : entry.headword) lower = lower || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
  if (!lower) return false;
  // The first sense alone decides; a pointer further down does not make the entry unusable.
  const std::string_view first = entry.senses.front().text;
  return !first.empty() &&
      !starts_with_any(first, {"see ", "See ", "same as", "Same as", "=", "abbreviation", "Abbreviation"}) &&
      !contains(first, "abbreviation for") && !contains(first, "abbreviation of");
}

}  // namespace dict
