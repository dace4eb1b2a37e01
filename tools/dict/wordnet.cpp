// WordNet's own files: index.POS lists each lemma with the offsets of its synsets in data.POS,
// whose lines end in " | gloss": a definition and, in quotes, examples.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <unordered_map>

#include "tools/dict/dictionary.h"
#include "tools/dict/english.h"
#include "tools/dict/read_file.h"

namespace dict {
namespace {

struct PartOfSpeech {
  const char* file;  // index.FILE and data.FILE
  const char* name;
};
// WordNet's largest index, index.noun, is some 5 MB.
constexpr std::size_t index_max_bytes = std::size_t{1} << 27;

constexpr std::array<PartOfSpeech, 4> parts = {
    {{"noun", "noun"}, {"verb", "verb"}, {"adj", "adjective"}, {"adv", "adverb"}}};

std::string_view lemma_of(std::string_view line) { return line.substr(0, line.find(' ')); }

std::vector<std::string_view> split_words(std::string_view line) {
  std::vector<std::string_view> words;
  for (std::size_t from = 0; from < line.size();) {
    const std::size_t end = std::min(line.find(' ', from), line.size());
    if (end > from) words.push_back(line.substr(from, end - from));
    from = end + 1;
  }
  return words;
}

// The synset offsets of an index line: lemma pos synset_cnt p_cnt [ptr...] sense_cnt
// tagsense_cnt offset... (WordNet's wndb(5)). Empty when the line is not laid out so.
std::vector<std::uint64_t> synset_offsets(std::string_view line) {
  const std::vector<std::string_view> words = split_words(line);
  if (words.size() < 4) return {};
  const std::size_t synsets = std::strtoul(std::string(words[2]).c_str(), nullptr, 10);
  const std::size_t pointers = std::strtoul(std::string(words[3]).c_str(), nullptr, 10);
  const std::size_t first = 4 + pointers + 2;
  if (words.size() != first + synsets) return {};
  std::vector<std::uint64_t> offsets;
  for (std::size_t i = first; i < words.size(); ++i)
    offsets.push_back(std::strtoull(std::string(words[i]).c_str(), nullptr, 10));
  return offsets;
}

// A gloss "definition; \"example\"; \"another\"" as the definition and its examples.
void split_gloss(std::string_view gloss, std::string& definition, std::vector<std::string>& examples) {
  const std::size_t quote = gloss.find('"');
  definition = squeeze(gloss.substr(0, quote));
  while (!definition.empty() && (definition.back() == ';' || definition.back() == ' ')) definition.pop_back();
  for (std::size_t open = quote; open != std::string_view::npos; open = gloss.find('"', open + 1)) {
    const std::size_t end = gloss.find('"', open + 1);
    examples.push_back(squeeze(gloss.substr(open + 1, end == std::string_view::npos ? end : end - open - 1)));
    if (end == std::string_view::npos) break;
    open = end;
  }
}

// The lemma as the synset's data line spells it ("ICSH" for icsh, "Paris" for paris): the
// index keeps lemmas in lower case only. Words come after the offset, the lexicographer file,
// the type and the word count (hex), each followed by its lexical id; an adjective may carry a
// marker such as "(a)".
std::string spelling_in(std::string_view data_line, const std::string& lemma) {
  const std::vector<std::string_view> words = split_words(data_line.substr(0, data_line.find(" | ")));
  if (words.size() < 4) return lemma;
  const std::size_t count = std::strtoul(std::string(words[3]).c_str(), nullptr, 16);
  for (std::size_t i = 0; i < count && 4 + 2 * i < words.size(); ++i) {
    std::string word(words[4 + 2 * i].substr(0, words[4 + 2 * i].find('(')));
    std::replace(word.begin(), word.end(), '_', ' ');
    std::string lower = word;
    for (char& c : lower) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    if (lower == lemma) return word;
  }
  return lemma;
}

std::string lemma_key(const std::string& headword) {
  std::string key = lower_ascii(headword);
  std::replace(key.begin(), key.end(), '_', ' ');
  return key;
}

class WordNet : public Dictionary {
 public:
  bool open(const std::string& directory, std::string& error) {
    directory_ = directory;
    for (std::size_t p = 0; p < parts.size(); ++p) {
      const std::string path = directory + "/index." + parts[p].file;
      if (!read_file(path, index_max_bytes, texts_[p], error)) {
        if (errno == ENOENT) error += " (WordNet's index is missing; Debian: apt install wordnet-base)";
        return false;
      }
      if (!texts_[p].empty() && texts_[p].back() != '\n') {
        error = path + ": truncated index: the last line has no line end";
        return false;
      }
      for (std::size_t from = 0; from < texts_[p].size();) {
        const std::size_t end = texts_[p].find('\n', from);
        const std::string_view line = std::string_view(texts_[p]).substr(from, end - from);
        from = end + 1;
        if (!line.empty() && line[0] != ' ') lines_[p].push_back(line);  // the licence is indented
      }
      const auto by_lemma = [](std::string_view a, std::string_view b) { return lemma_of(a) < lemma_of(b); };
      std::sort(lines_[p].begin(), lines_[p].end(), by_lemma);
      for (const std::string_view line : lines_[p]) lemmas_.push_back(lemma_of(line));
    }
    std::sort(lemmas_.begin(), lemmas_.end());
    lemmas_.erase(std::unique(lemmas_.begin(), lemmas_.end()), lemmas_.end());
    english_.load(directory);
    if (lemmas_.empty()) {
      error = directory + ": WordNet's index files hold no word";
      return false;
    }
    return true;
  }

  std::string title() override { return "English words from WordNet"; }
  std::string language() const override { return "eng"; }
  std::size_t headword_count() const override { return lemmas_.size(); }
  std::string headword(std::size_t id) const override {
    std::string word(lemmas_[id]);
    std::replace(word.begin(), word.end(), '_', ' ');
    return word;
  }

  std::vector<std::vector<std::size_t>> matches(const std::vector<std::string>& words) const override {
    std::vector<std::vector<std::size_t>> found;
    for (std::string word : words) {
      for (char& c : word) c = c == ' ' ? '_' : (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
      const auto at = std::lower_bound(lemmas_.begin(), lemmas_.end(), word);
      found.emplace_back();
      if (at != lemmas_.end() && *at == word) found.back().push_back(static_cast<std::size_t>(at - lemmas_.begin()));
    }
    return found;
  }

  bool entry(std::size_t id, Entry& entry, std::string& error) override {
    entry = Entry{};
    entry.headword = headword(id);
    // The parts of speech in the order of how often their senses were met: "dream" is a noun
    // first, "go" a verb. Without counts, noun, verb, adjective, adverb.
    const std::array<long, english_parts> counts = english_.counts(lemmas_[id]);
    std::array<std::size_t, parts.size()> order{0, 1, 2, 3};
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return counts[a] > counts[b]; });
    for (const long count : counts) entry.weight += static_cast<std::size_t>(count);
    std::vector<std::string> examples;
    for (const std::size_t p : order) {
      const auto line =
          std::lower_bound(lines_[p].begin(), lines_[p].end(), lemmas_[id],
                           [](std::string_view a, std::string_view lemma) { return lemma_of(a) < lemma; });
      if (line == lines_[p].end() || lemma_of(*line) != lemmas_[id]) continue;
      const std::vector<std::uint64_t> offsets = synset_offsets(*line);
      if (offsets.empty()) {
        error = directory_ + "/index." + parts[p].file + ": malformed line for " + std::string(lemmas_[id]);
        return false;
      }
      if (entry.part_of_speech.empty()) entry.part_of_speech = parts[p].name;
      for (const std::uint64_t offset : offsets)
        if (!add_synset(p, offset, entry, examples, error)) return false;
    }
    // An example that shows another word of the synset teaches nothing of this one.
    for (const std::string& example : examples)
      if (english_.inflections().uses(example, lemmas_[id])) {
        entry.example = example;
        break;
      }
    return true;
  }

 private:
  bool add_synset(std::size_t p, std::uint64_t offset, Entry& entry, std::vector<std::string>& examples,
                  std::string& error) {
    const std::string path = directory_ + "/data." + parts[p].file;
    if (!data_[p].is_open()) data_[p].open(path, std::ios::binary);
    if (!data_[p].is_open()) {
      error = path + ": cannot open WordNet's data";
      return false;
    }
    std::string line;
    data_[p].clear();
    data_[p].seekg(static_cast<std::streamoff>(offset));
    // A data line begins with its own offset: anything else means the index is not this data's.
    const bool read = static_cast<bool>(std::getline(data_[p], line));
    const std::size_t bar = read ? line.find(" | ") : std::string::npos;
    if (bar == std::string::npos || std::strtoull(line.c_str(), nullptr, 10) != offset) {
      error = path + ": no synset at offset " + std::to_string(offset) + " (the index and the data do not match)";
      return false;
    }
    // A lemma whose every synset writes it with a capital is a name ("Paris"), not a word.
    const std::string spelt = spelling_in(line, lemma_key(entry.headword));
    const bool capital = !spelt.empty() && spelt[0] >= 'A' && spelt[0] <= 'Z';
    if (entry.senses.empty()) {
      entry.headword = spelt;
      entry.proper_name = capital;
    }
    entry.proper_name = entry.proper_name && capital;
    std::string definition;
    split_gloss(std::string_view(line).substr(bar + 3), definition, examples);
    if (definition.empty()) return true;
    entry.senses.push_back({entry.part_of_speech == parts[p].name ? "" : parts[p].name, definition});
    return true;
  }

  std::string directory_;
  std::array<std::string, parts.size()> texts_;
  std::array<std::vector<std::string_view>, parts.size()> lines_;
  std::array<std::ifstream, parts.size()> data_;
  std::vector<std::string_view> lemmas_;
  English english_;  // the tag counts and the inflections
};

}  // namespace

std::unique_ptr<Dictionary> open_wordnet(const std::string& directory, std::string& error) {
  return opened<WordNet>(directory, error);
}

}  // namespace dict
