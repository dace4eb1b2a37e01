// The headwords nearest a missing word.
#include "tools/dict/suggest.h"

#include <algorithm>
#include <unordered_map>

#include "tools/dict/dict_index.h"
#include "tools/dict/translit.h"

namespace dict {
namespace {

constexpr std::size_t suggestions_max = 3;
constexpr std::size_t shortest_for_edits = 4;  // a shorter word has too many neighbours to name

// The word as it is compared: its letters without their accents, in lower case.
std::string bare(const std::string& word) {
  bool ascii = true;
  for (const char c : word) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  return fold_headword(ascii ? word : without_accents(word));
}

// Whether a and b differ by one letter added, dropped or changed.
bool one_edit_apart(const std::string& a, const std::string& b) {
  if (a.size() > b.size()) return one_edit_apart(b, a);
  if (b.size() - a.size() > 1 || a == b) return false;
  std::size_t i = 0;
  while (i < a.size() && a[i] == b[i]) ++i;
  if (a.size() == b.size()) return a.compare(i + 1, std::string::npos, b, i + 1, std::string::npos) == 0;
  return a.compare(i, std::string::npos, b, i + 1, std::string::npos) == 0;
}

// The text with each one of its bytes left out in turn.
std::vector<std::string> deletions(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t i = 0; i < text.size(); ++i) out.push_back(text.substr(0, i) + text.substr(i + 1));
  return out;
}

void add_once(std::vector<std::string>& into, const std::string& headword) {
  if (into.size() < suggestions_max && std::find(into.begin(), into.end(), headword) == into.end())
    into.push_back(headword);
}

}  // namespace

std::vector<std::vector<std::string>> closest_headwords(const Dictionary& dictionary,
                                                        const std::vector<std::string>& words) {
  std::vector<std::vector<std::string>> found(words.size());
  if (words.empty()) return found;
  // Every headword by its bare form and by each bare form with one letter left out: a word one
  // edit away shares one of these keys with it.
  std::unordered_map<std::string, std::vector<std::size_t>> by_bare;
  std::unordered_map<std::string, std::vector<std::size_t>> by_deletion;
  std::vector<std::string> bares(dictionary.headword_count());
  for (std::size_t id = 0; id < dictionary.headword_count(); ++id) {
    const std::string headword = dictionary.headword(id);
    if (headword.starts_with("00")) continue;
    bares[id] = bare(headword);
    by_bare[bares[id]].push_back(id);
    if (bares[id].size() >= shortest_for_edits - 1)
      for (const std::string& key : deletions(bares[id])) by_deletion[key].push_back(id);
  }
  for (std::size_t w = 0; w < words.size(); ++w) {
    const std::string wanted = bare(words[w]);
    if (const auto same = by_bare.find(wanted); same != by_bare.end())
      for (const std::size_t id : same->second) add_once(found[w], dictionary.headword(id));
    if (!found[w].empty() || wanted.size() < shortest_for_edits) continue;
    std::vector<std::size_t> near;
    if (const auto hit = by_deletion.find(wanted); hit != by_deletion.end()) near = hit->second;
    for (const std::string& key : deletions(wanted)) {
      for (const auto* table : {&by_bare, &by_deletion})
        if (const auto hit = table->find(key); hit != table->end())
          near.insert(near.end(), hit->second.begin(), hit->second.end());
    }
    std::sort(near.begin(), near.end());
    near.erase(std::unique(near.begin(), near.end()), near.end());
    for (const std::size_t id : near)
      if (one_edit_apart(bares[id], wanted)) add_once(found[w], dictionary.headword(id));
  }
  return found;
}

}  // namespace dict
