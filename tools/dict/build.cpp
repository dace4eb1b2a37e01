// The chosen entries of a dictionary as a data-file source.
#include "tools/dict/build.h"

#include <memory>
#include <random>
#include <unordered_set>

#include "tools/dict/dict_index.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/layout.h"
#include "tools/pack/pack.h"

namespace dict {
namespace {

constexpr std::size_t shortest_pick = 3;  // letters; shorter headwords are mostly particles

long code_points(std::string_view text) {
  long count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Every field in code page 437 characters. A pronunciation that cannot be shown whole is left
// out whole.
Entry to_code_page(const Entry& entry, CharCount& count) {
  Entry out;
  out.headword = to_cp437(entry.headword, count);
  if (fully_shown(entry.pronunciation)) out.pronunciation = to_cp437(entry.pronunciation, count);
  else count.dropped += code_points(entry.pronunciation);
  out.part_of_speech = to_cp437(entry.part_of_speech, count);
  for (const Sense& sense : entry.senses)
    out.senses.push_back({to_cp437(sense.label, count), to_cp437(sense.text, count)});
  out.example = to_cp437(entry.example, count);
  return out;
}

// Letters only, in any Latin script: the headwords worth a day of their own.
bool letters_only(std::string_view word) {
  std::size_t letters = 0;
  for (std::size_t at = 0; at < word.size();) {
    const std::optional<char32_t> cp = pack::next_code_point(word, at);
    const bool letter = cp &&
        (((*cp | 0x20) >= 'a' && (*cp | 0x20) <= 'z') || (*cp >= 0xC0 && *cp <= 0x24F && *cp != 0xD7 && *cp != 0xF7));
    if (!letter) return false;
    ++letters;
  }
  return letters >= shortest_pick;
}

// The dictionary's name without its version ("... ver. 0.4.1", "... v.0.48"), cut to fit.
std::string fitted_title(std::string title, CharCount& count) {
  for (const char* version : {" ver. ", " ver ", " v."})
    if (const std::size_t at = title.find(version); at != std::string::npos) title.erase(at);
  return cut_to(to_cp437(title, count), title_max);
}

struct Chosen {
  Entry entry;  // in code page 437 characters
  std::vector<std::string> lines;
};

class Builder {
 public:
  Builder(Dictionary& dictionary, Outcome& outcome) : dictionary_(dictionary), outcome_(outcome) {}

  bool by_words(const std::vector<std::string>& words, const std::string& name, std::string& error) {
    const std::vector<std::vector<std::size_t>> found = dictionary_.matches(words);
    for (std::size_t w = 0; w < words.size(); ++w) {
      Entry best;
      for (const std::size_t id : found[w]) {
        Entry entry;
        if (!dictionary_.entry(id, entry, error)) return false;
        // The article of the word itself, before one that only mentions it.
        if (entry.senses.empty()) continue;
        if (best.senses.empty() ||
            (fold_headword(entry.headword) == fold_headword(words[w]) &&
             fold_headword(best.headword) != fold_headword(words[w])))
          best = entry;
      }
      if (best.senses.empty())
        outcome_.missing.push_back(words[w] + (found[w].empty() ? ": not in " : ": no definition in ") + name);
      else add(best);
    }
    return true;
  }

  bool by_pick(std::size_t count, std::uint64_t seed, std::string& error) {
    std::vector<std::size_t> candidates;
    for (std::size_t id = 0; id < dictionary_.headword_count(); ++id)
      if (letters_only(dictionary_.headword(id))) candidates.push_back(id);
    // Fisher-Yates on the standard's fully specified generator, so a seed gives the same
    // choice everywhere.
    std::mt19937_64 random(seed);
    for (std::size_t i = candidates.size(); i > 1; --i) std::swap(candidates[i - 1], candidates[random() % i]);
    std::unordered_set<std::string> taken;
    for (std::size_t i = 0; i < candidates.size() && chosen_.size() < count; ++i) {
      const std::string word = dictionary_.headword(candidates[i]);
      Entry entry;
      if (!dictionary_.entry(candidates[i], entry, error)) return false;
      // An index line can point into another word's article ("Law Latin" into "Law").
      if (!usable(entry) || fold_headword(entry.headword) != fold_headword(word) || taken.contains(fold_headword(word)))
        continue;
      if (add(entry, true)) taken.insert(fold_headword(word));
    }
    outcome_.short_of_pick = chosen_.size() < count;
    return true;
  }

  const std::vector<Chosen>& chosen() const { return chosen_; }

 private:
  // A picked entry must show its first sense whole; an asked-for one is shown as far as it fits.
  bool add(const Entry& entry, bool whole_first_sense = false) {
    CharCount count;
    Chosen chosen{to_code_page(entry, count), {}};
    const Layout layout = layout_entry(chosen.entry);
    if (whole_first_sense && layout.first_sense_cut) return false;
    chosen.lines = layout.lines;
    outcome_.chars.changed += count.changed;
    outcome_.chars.dropped += count.dropped;
    chosen_.push_back(std::move(chosen));
    return true;
  }

  Dictionary& dictionary_;
  Outcome& outcome_;
  std::vector<Chosen> chosen_;
};

}  // namespace

bool build_source(const Request& request, Outcome& outcome, std::string& error) {
  outcome = Outcome{};
  const std::unique_ptr<Dictionary> dictionary = open_dictionary(request.dictionary, error);
  if (!dictionary) return false;
  Builder builder(*dictionary, outcome);
  const bool read = request.words.empty() ? builder.by_pick(static_cast<std::size_t>(request.pick), request.seed, error)
                                          : builder.by_words(request.words, request.dictionary, error);
  if (!read) return false;
  if (builder.chosen().empty()) {
    error = "no entry of " + request.dictionary + " came out: nothing to write";
    return false;
  }
  const std::string title = fitted_title(request.title.empty() ? dictionary->title() : request.title, outcome.chars);
  // The header lines present nothing: "@ " and "@H" are no directives.
  outcome.source = "@ " + title + "\n@H made by kestravo-dict from " +
      cut_to(to_cp437(request.dictionary, outcome.chars), 40) + "\n";
  int number = 0;
  for (const Chosen& chosen : builder.chosen()) {
    outcome.source += cut_to("@H " + std::to_string(++number) + ". " + chosen.entry.headword, source_line_max) + "\n";
    for (const std::string& line : chosen.lines) outcome.source += line + "\n";
    outcome.source += "@@\n";
  }
  outcome.entries = number;
  return true;
}

}  // namespace dict
