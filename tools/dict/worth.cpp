// Which headwords --pick takes.
#include "tools/dict/worth.h"

#include "tools/dict/gather.h"

namespace dict {
namespace {

// Judges an entry by a series of refusals: its own marks first, then its grammar, WordNet's
// inflections when given, and last the user's rules, with length counted in characters and not
// bytes.
constexpr const char* parts_known[] = {"noun",        "verb",    "adjective",    "adverb", "preposition",
                                       "conjunction", "pronoun", "interjection", "numeral"};

std::size_t code_points(const std::string& text) {
  std::size_t count = 0;
  // UTF-8 continuation bytes (10xxxxxx) are passed over, so "été", five bytes, counts as 3.
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

bool contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

bool known_part_of_speech(const std::string& name) {
  for (const char* part : parts_known)
    if (name == part) return true;
  return false;
}

bool worth_a_day(const Entry& entry, const PickRules& rules, const English* english, bool tagged) {
  if (!usable(entry) || cross_reference_only(entry) || marked_obsolete(entry) || entry.proper_name) return false;
  const std::string& pos = entry.part_of_speech;
  if (contains(pos, "plural") || contains(pos, "past tense") || contains(pos, "participle") ||
      contains(pos, "proper noun"))
    return false;
  if (english != nullptr && english->inflected(entry.headword)) return false;
  if (tagged && pos.empty()) return false;  // a form the dictionary lists without its grammar
  if (!rules.parts_of_speech.empty()) {
    bool wanted = false;
    for (const std::string& part : rules.parts_of_speech) wanted = wanted || contains(pos, part);
    if (!wanted) return false;
  }
  // Without WordNet's counts no word can be shown to be common, so this rule then refuses every
  // entry; a count of exactly 5 passes.
  if (rules.common && (english == nullptr || english->count(entry.headword) < common_min_count)) return false;
  const std::size_t length = code_points(entry.headword);
  // Both bounds are inclusive: with 4 and 6, "été" is refused and "dream" taken.
  return length >= rules.min_length && (rules.max_length == 0 || length <= rules.max_length);
}

}  // namespace dict
