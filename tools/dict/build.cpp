// The chosen entries of a dictionary as a data-file source.
#include "tools/dict/build.h"

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>

#include "tools/dict/dict_index.h"
#include "tools/dict/dictionary.h"
#include "tools/dict/english.h"
#include "tools/dict/gather.h"
#include "tools/dict/layout.h"
#include "tools/dict/suggest.h"
#include "tools/dict/worth.h"
#include "tools/pack/pack.h"

namespace dict {
namespace {

constexpr std::size_t shortest_pick = 3;  // letters; shorter headwords are mostly particles

long code_points(std::string_view text) {
  long count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Whether the text holds a letter or a digit: punctuation left alone is no sense.
bool has_word(std::string_view text) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z')) return true;
  }
  return false;
}

// Every field in code page 437 characters, as the screen will show them. A pronunciation that
// cannot be shown whole is left out whole; a sense that comes out empty (its every character
// without a form) is no sense.
Entry to_code_page(const Entry& entry, CharCount& count) {
  Entry out;
  out.headword = squeeze(to_cp437(entry.headword, count));
  if (fully_shown(entry.pronunciation)) out.pronunciation = to_cp437(entry.pronunciation, count);
  else count.dropped += code_points(entry.pronunciation);
  out.part_of_speech = to_cp437(entry.part_of_speech, count);
  for (const Sense& sense : entry.senses) {
    Sense shown{squeeze(to_cp437(sense.label, count)), squeeze(to_cp437(sense.text, count))};
    if (has_word(shown.text)) out.senses.push_back(std::move(shown));
  }
  out.example = squeeze(to_cp437(entry.example, count));
  out.weight = entry.weight;
  out.proper_name = entry.proper_name;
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
  Builder(Dictionary& dictionary, Outcome& outcome, const PickRules& rules, const English* english)
      : dictionary_(dictionary), outcome_(outcome), rules_(rules), english_(english) {}

  bool by_words(const std::vector<std::string>& words, const std::string& name, std::string& error) {
    std::vector<std::vector<std::size_t>> found = dictionary_.matches(words);
    // An inflected form stands for its base, as in WordNet's own search (mice: mouse). One more
    // pass over the index finds every base at once.
    std::vector<std::string> bases;
    std::vector<std::pair<std::size_t, std::size_t>> base_of;  // word, base
    for (std::size_t w = 0; w < words.size(); ++w)
      if (english_ != nullptr && (found[w].empty() || english_->inflected(words[w])))
        for (const std::string& base : english_->lemma_bases(words[w])) {
          base_of.emplace_back(w, bases.size());
          bases.push_back(base);
        }
    const std::vector<std::vector<std::size_t>> base_found = dictionary_.matches(bases);
    std::vector<bool> replaced(words.size());
    for (const auto& [w, b] : base_of)
      if (!replaced[w] && !base_found[b].empty()) {
        found[w] = base_found[b];
        replaced[w] = true;
      }
    std::vector<std::string> missing;
    for (std::size_t w = 0; w < words.size(); ++w) {
      Entry entry;
      if (!gathered(found[w], words[w], entry, error)) return false;
      if (found[w].empty()) missing.push_back(words[w]);
      if (entry.senses.empty() && !found[w].empty())
        outcome_.missing.push_back(words[w] + ": no definition in " + name);
      else if (!found[w].empty() && !add(entry) && outcome_.twins.empty())
        outcome_.missing.push_back(words[w] + ": nothing of its entry can be shown in code page 437");
    }
    const std::vector<std::vector<std::string>> near = closest_headwords(dictionary_, missing);
    for (std::size_t m = 0; m < missing.size(); ++m) {
      std::string said = missing[m] + ": not in " + name;
      for (std::size_t i = 0; i < near[m].size(); ++i)
        said += (i == 0 ? "; did you mean " : i + 1 == near[m].size() ? " or " : ", ") + near[m][i];
      outcome_.missing.push_back(said + (near[m].empty() ? "" : "?"));
    }
    return true;
  }

  bool by_pick(std::size_t count, std::uint64_t seed, const std::string& name, std::string& error) {
    // The headwords as the screen will show them: one with a character of no form cannot be.
    std::vector<std::size_t> candidates;
    std::map<std::string, std::size_t> unshown;  // scripts of the headwords that cannot be shown
    std::size_t shown_count = 0;
    for (std::size_t id = 0; id < dictionary_.headword_count(); ++id) {
      const std::string word = dictionary_.headword(id);
      CharCount scratch;
      // Printable ASCII is shown as it is; only other text needs the conversion.
      const bool plain = std::all_of(word.begin(), word.end(), [](char c) { return c >= ' ' && c < '\x7F'; });
      const std::string shown = plain ? word : to_cp437(word, scratch);
      if (scratch.dropped > 0) {
        ++unshown[unshown_script(word)];
        continue;
      }
      ++shown_count;
      if (letters_only(shown)) candidates.push_back(id);
    }
    if (shown_count < count && shown_count < dictionary_.headword_count()) {
      error = name + ": " + digits_grouped(shown_count) + " of " + digits_grouped(dictionary_.headword_count()) +
          " headwords can be shown in code page 437" + rest_are(unshown) + "; asked for " + digits_grouped(count);
      return false;
    }
    // Every headword once: the first of its index lines stands for it, and the lines after it
    // with the same headword go with it (dictd's indexes are sorted, so they are neighbours; a
    // headword met again elsewhere is one the pick does not give twice).
    std::vector<std::size_t> firsts;
    std::string previous;
    std::size_t last = 0;
    for (const std::size_t id : candidates) {
      std::string folded = fold_headword(dictionary_.headword(id));
      if (firsts.empty() || folded != previous || id != last + 1) firsts.push_back(id);
      last = id;
      previous = std::move(folded);
    }
    // Fisher-Yates on the standard's fully specified generator, so a seed gives the same
    // choice everywhere.
    std::mt19937_64 random(seed);
    for (std::size_t i = firsts.size(); i > 1; --i) std::swap(firsts[i - 1], firsts[random() % i]);
    // Whether the dictionary gives the grammar of its entries: then one without any is a form of
    // another word ("polstert"), not a word of its own. A sample of the entries decides.
    constexpr std::size_t sample = 100;
    std::size_t with_grammar = 0;
    std::size_t sampled = 0;
    for (; sampled < firsts.size() && sampled < sample; ++sampled) {
      const std::string word = dictionary_.headword(firsts[sampled]);
      Entry entry;
      if (!gathered(same_headword(firsts[sampled]), word, entry, error, true)) return false;
      with_grammar += !entry.part_of_speech.empty();
    }
    tagged_ = sampled > 0 && with_grammar * 10 >= sampled * 8;
    for (std::size_t i = 0; i < firsts.size() && chosen_.size() < count; ++i) {
      const std::string word = dictionary_.headword(firsts[i]);
      Entry entry;
      if (!gathered(same_headword(firsts[i]), word, entry, error, true)) return false;
      if (!entry.senses.empty()) add(entry, true);
    }
    if (chosen_.size() < count) {
      error = name + ": only " + digits_grouped(chosen_.size()) + " of " +
          digits_grouped(dictionary_.headword_count()) + " headwords have a usable entry; asked for " +
          digits_grouped(count);
      return false;
    }
    return true;
  }

  const std::vector<Chosen>& chosen() const { return chosen_; }

 private:
  // The index line and those right after it with the same headword.
  std::vector<std::size_t> same_headword(std::size_t first) const {
    std::vector<std::size_t> ids{first};
    const std::string folded = fold_headword(dictionary_.headword(first));
    for (std::size_t id = first + 1; id < dictionary_.headword_count(); ++id) {
      if (fold_headword(dictionary_.headword(id)) != folded) break;
      ids.push_back(id);
    }
    return ids;
  }

  // The articles of the index lines as one entry (gather()). A line that points into another
  // word's article ("Law Latin" into "Law") counts only when no article is the word's own, and
  // only when the word was asked for (own_only false).
  bool gathered(const std::vector<std::size_t>& ids, const std::string& word, Entry& entry, std::string& error,
                bool own_only = false) {
    std::vector<Entry> own;
    std::vector<Entry> others;
    for (const std::size_t id : ids) {
      Entry article;
      if (!dictionary_.entry(id, article, error)) return false;
      (fold_headword(article.headword) == fold_headword(word) ? own : others).push_back(std::move(article));
    }
    entry = gather(own.empty() && !own_only ? std::move(others) : std::move(own), word);
    return true;
  }

  // " (the rest are mostly Han)": the script most of the headwords that cannot be shown are in.
  // In Japanese the Han characters are its kanji.
  std::string rest_are(const std::map<std::string, std::size_t>& unshown) const {
    const auto most = std::max_element(unshown.begin(), unshown.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == unshown.end() || most->first.empty()) return "";
    if (most->first == "Han" && dictionary_.language() == "jpn") return " (the rest are mostly kanji)";
    return " (the rest are mostly " + most->first + ")";
  }

  // The entry as the screen shows it, when it is worth a day and is not another's twin. A picked
  // entry must also show its first sense whole; an asked-for one is shown as far as it fits.
  // False when it is left out.
  bool add(const Entry& entry, bool picked = false) {
    CharCount count;
    Chosen chosen{to_code_page(entry, count), {}};
    if (picked && !worth_a_day(chosen.entry, rules_, english_, tagged_)) return false;
    if (chosen.entry.senses.empty()) return false;
    const Layout layout = layout_entry(chosen.entry);
    if (picked && layout.first_sense_cut) return false;
    // Two words that the code page shows alike (zvíře and zvírě as zvíre) would be one day
    // twice: the second is left out.
    // A word list may ask for one word twice; a pick never gives one twice.
    const std::string key = fold_headword(chosen.entry.headword) + "\t" + chosen.entry.part_of_speech;
    const auto [taken, fresh] = taken_.emplace(key, entry.headword);
    if (!fresh && taken->second != entry.headword) {
      if (outcome_.twins.empty()) outcome_.twin_example = entry.headword + " as " + chosen.entry.headword;
      outcome_.twins.push_back(entry.headword);
      return false;
    }
    if (!fresh && picked) return false;
    chosen.lines = layout.lines;
    outcome_.chars.changed += count.changed;
    outcome_.chars.dropped += count.dropped;
    chosen_.push_back(std::move(chosen));
    return true;
  }

  Dictionary& dictionary_;
  Outcome& outcome_;
  const PickRules& rules_;
  const English* english_;  // null when the headwords are not English or WordNet is missing
  bool tagged_ = false;     // the dictionary gives the grammar of its entries
  std::vector<Chosen> chosen_;
  // Each headword shown (folded, with its part of speech) and the headword it came from.
  std::unordered_map<std::string, std::string> taken_;
};

}  // namespace

bool build_source(const Request& request, Outcome& outcome, std::string& error) {
  outcome = Outcome{};
  const std::unique_ptr<Dictionary> dictionary = open_dictionary(request.dictionary, error);
  if (!dictionary) return false;
  // WordNet's knowledge of English serves every English dictionary, WordNet's own included.
  English english;
  const bool english_known = dictionary->language() == "eng" && english.load(wordnet_home());
  if (request.rules.common && !english_known) {
    error = request.dictionary +
        ": --common needs an English dictionary and WordNet's counts (Debian: apt install "
        "wordnet-base)";
    return false;
  }
  Builder builder(*dictionary, outcome, request.rules, english_known ? &english : nullptr);
  const bool read = request.words.empty()
      ? builder.by_pick(static_cast<std::size_t>(request.pick), request.seed, request.dictionary, error)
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
