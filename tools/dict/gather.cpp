// The articles of one headword as one entry.
#include "tools/dict/gather.h"

#include <algorithm>
#include <tuple>

#include "tools/dict/inflection.h"

namespace dict {
namespace {

// Merges the articles of one headword into a single entry and decides which of them leads.
// gather() drops articles without senses, ranks the others with the help of cross_reference_only
// and marked_obsolete, and copies the best one as the base. The others then add what the base
// lacks, in rank order. Nothing is kept between calls.
bool starts_with_any(std::string_view text, std::initializer_list<std::string_view> starts) {
  for (const std::string_view start : starts)
    if (text.substr(0, start.size()) == start) return true;
  return false;
}

// A subject label such as "(Zool.) " before a definition.
std::string_view without_subject(std::string_view text) {
  while (text.substr(0, 1) == "(" && text.find(") ") != std::string_view::npos) text.remove_prefix(text.find(") ") + 2);
  // Several labels in a row are gone by now, but one that ends the text, with no blank after its
  // ")", stays.
  return text;
}

}  // namespace

bool cross_reference_only(const Entry& entry) {
  // Without this an entry with no senses would pass the loop and count as a cross-reference.
  if (entry.senses.empty()) return false;
  for (const Sense& sense : entry.senses)
    if (!starts_with_any(without_subject(sense.text), {"See ", "see ", "Same as", "same as", "="})) return false;
  return true;
}

bool marked_obsolete(const Sense& sense) {
  for (const std::string_view mark : {"[Obs.]", "[R.]", "[Obs. or R.]", "(obsolete)", "(rare)", "[Archaic]"})
    if (sense.text.find(mark) != std::string::npos) return true;
  return false;
}

bool marked_obsolete(const Entry& entry) { return !entry.senses.empty() && marked_obsolete(entry.senses.front()); }

Entry gather(std::vector<Entry> articles, std::string_view word) {
  // Done before ranking, so that an article with nothing to say cannot lead, however heavy.
  std::erase_if(articles, [](const Entry& entry) { return entry.senses.empty(); });
  if (articles.empty()) return Entry{};
  const std::string wanted = lower_ascii(word);
  // Higher is more the word's main meaning.
  const auto rank = [&](const Entry& entry) {
    // Tuples compare from the left and true beats false, so weight decides only between articles
    // equal in the rest: a current article of 200 bytes goes before an obsolete one of 900.
    return std::make_tuple(lower_ascii(entry.headword) == wanted, !cross_reference_only(entry), !marked_obsolete(entry),
                           entry.weight);
  };
  // Stable, so articles of equal rank keep the order in which they came.
  std::stable_sort(articles.begin(), articles.end(), [&](const Entry& a, const Entry& b) { return rank(a) > rank(b); });
  Entry merged = articles.front();
  // Within the main article too, what a reader uses today comes before the obsolete and rare.
  std::stable_partition(merged.senses.begin(), merged.senses.end(),
                        [](const Sense& sense) { return !marked_obsolete(sense); });
  for (std::size_t i = 1; i < articles.size(); ++i) {
    const Entry& other = articles[i];
    for (const Sense& sense : other.senses) {
      // Compared with the merged list as it grows, so a sense that two lesser articles share is
      // also added once. The texts must be identical.
      const bool said = std::any_of(merged.senses.begin(), merged.senses.end(),
                                    [&](const Sense& known) { return known.text == sense.text; });
      if (said) continue;
      // If the main article is a noun, a verb's senses get the label "verb" and those of a second
      // noun get none.
      std::string label = sense.label.empty() ? other.part_of_speech : sense.label;
      if (label == merged.part_of_speech) label.clear();
      merged.senses.push_back({label, sense.text});
    }
    if (merged.example.empty()) merged.example = other.example;
    // The merged weight is the sum: 900 and 200 give 1100.
    merged.weight += other.weight;
  }
  return merged;
}

}  // namespace dict
