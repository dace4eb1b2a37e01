// Reading WordNet's index, exception and data files.
#include "tests/data/wordnet.h"

#include <cstdlib>
#include <sstream>

namespace facts {
namespace {

// Turns the database files into two maps in memory and answers lookups from them. load() keeps
// each lemma's part of speech and the position of its synset lines; the data files stay open, and
// synset_line() fetches a line only when senses() or antonyms() needs its text. check() and
// parts() need the index alone. Lemmas are keyed with underscores, as the files write them, while
// senses() and antonyms() return blanks. load() has to come first: with an empty index, check()
// reports every headword as unknown.
struct PartFiles {
  const char* suffix;  // of index.X, X.exc and data.X
  const char* part;    // as the entries name it
};
// The position here is the file number in SynsetRef and data_, so file_of() must keep to the same
// order.
constexpr PartFiles part_files[] = {{"noun", "noun"}, {"verb", "verb"}, {"adj", "adjective"}, {"adv", "adverb"}};

// WordNet's morphology: the endings an inflected form may have and what each becomes.
struct Detachment {
  const char* ending;
  const char* base;
};
// An ending may stand twice with different bases: "hoping" gives both "hope" and "hop". Order does
// not matter, since base_forms() tries every row and collects into a set.
constexpr Detachment detachments[] = {
    {"s", ""},      {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"},
    {"men", "man"}, {"ies", "y"}, {"es", "e"},  {"es", ""},   {"ed", "e"},    {"ed", ""},
    {"ing", "e"},   {"ing", ""},  {"er", ""},   {"est", ""},  {"er", "e"},    {"est", "e"},
};

int file_of(char synset_type) {
  switch (synset_type) {
    case 'n': return 0;
    case 'v': return 1;
    case 'r': return 3;
    default: return 2;  // 'a' and the satellites 's'
  }
}

std::string blanks_for_underscores(std::string word) {
  for (char& c : word)
    if (c == '_') c = ' ';
  return word;
}

}  // namespace

// Adds to the maps without clearing them; when a file fails, the entries of the parts read before
// it remain.
bool WordNet::load(const std::string& directory, std::string& error) {
  for (int f = 0; f < 4; ++f) {
    const std::string index = directory + "/index." + part_files[f].suffix;
    const std::string data = directory + "/data." + part_files[f].suffix;
    const std::string exc = directory + "/" + part_files[f].suffix + ".exc";
    std::ifstream in(index), exceptions(exc);
    data_[f].open(data);
    // A stream that failed to open would just yield no lines, so each path is tried here before
    // parsing.
    for (const std::string& path : {index, data, exc})
      if (!std::ifstream(path)) {
        error = path + " cannot be read";
        return false;
      }
    // "lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset..."
    for (std::string line; std::getline(in, line);) {
      // The licence text at the head of an index file is indented; a lemma starts in the first
      // column.
      if (line.empty() || line[0] == ' ') continue;
      std::istringstream fields(line);
      std::string lemma, pos, symbol;
      int synsets = 0, pointers = 0, skip = 0;
      fields >> lemma >> pos >> synsets >> pointers;
      // The number of symbols varies by lemma, so they are stepped over by count to reach the two
      // sense counts and then the offsets.
      for (int i = 0; i < pointers; ++i) fields >> symbol;
      fields >> skip >> skip;
      for (long offset = 0; synsets-- > 0 && fields >> offset;)
        index_[lemma].push_back({part_files[f].part, SynsetRef{f, offset}});
    }
    for (std::string line; std::getline(exceptions, line);) {
      std::istringstream fields(line);
      std::string inflected, base;
      fields >> inflected;
      while (fields >> base) exceptions_[inflected].insert(blanks_for_underscores(base));
    }
  }
  return true;
}

std::string WordNet::synset_line(const SynsetRef& ref) const {
  std::ifstream& data = data_[ref.file];
  // A read that failed earlier leaves its error flag set, and seekg() would then not move. The
  // streams are shared by all const lookups, so calls must not overlap.
  data.clear();
  data.seekg(ref.offset);
  std::string line;
  std::getline(data, line);
  return line;
}

Verdict WordNet::check(const Entry& entry) const {
  const std::set<std::string> has_parts = parts(ascii_folded(entry.headword));
  if (has_parts.empty()) return {Verdict::Kind::disagrees, entry.part_of_speech, "no such word"};
  if (has_parts.count(entry.part_of_speech) != 0) return {Verdict::Kind::agrees, "", ""};
  std::string has;
  // The set is sorted, so a noun and adjective entered as a verb reads "adjective, noun only".
  for (const std::string& part : has_parts) has += (has.empty() ? "" : ", ") + part;
  return {Verdict::Kind::disagrees, entry.part_of_speech, has + " only"};
}

std::set<std::string> WordNet::parts(const std::string& word) const {
  std::string lemma = word;
  for (char& c : lemma)
    if (c == ' ') c = '_';
  std::set<std::string> out;
  if (const auto found = index_.find(lemma); found != index_.end())
    for (const auto& [part, ref] : found->second) out.insert(part);
  return out;
}

std::vector<WordSense> WordNet::senses(const std::string& word) const {
  std::string lemma = word;
  for (char& c : lemma)
    if (c == ' ') c = '_';
  std::vector<WordSense> out;
  const auto found = index_.find(lemma);
  if (found == index_.end()) return out;
  // "offset lex_filenum ss_type w_cnt word lex_id ... p_cnt pointers ... | gloss"
  for (const auto& [part, ref] : found->second) {
    const std::string line = synset_line(ref);
    WordSense sense{part, {}, ""};
    if (const std::size_t bar = line.find(" | "); bar != std::string::npos) sense.gloss = line.substr(bar + 3);
    std::istringstream fields(line);
    std::string offset, lex_file, type, count, synonym, lex_id;
    fields >> offset >> lex_file >> type >> count;
    // The word count is hexadecimal: "0a" means ten pairs of word and lex_id.
    for (long n = std::strtol(count.c_str(), nullptr, 16); n > 0 && fields >> synonym >> lex_id; --n) {
      // Adjectives may carry a syntactic marker: "galore(ip)" becomes "galore".
      if (const std::size_t marker = synonym.find('('); marker != std::string::npos) synonym.resize(marker);
      sense.words.push_back(blanks_for_underscores(synonym));
    }
    out.push_back(sense);
  }
  return out;
}

std::set<std::string> WordNet::antonyms(const std::string& word) const {
  std::set<std::string> out;
  const auto found = index_.find(word);
  if (found == index_.end()) return out;
  for (const auto& [part, ref] : found->second) {
    std::istringstream fields(synset_line(ref));
    std::string offset, lex_file, type, count, skip, symbol, target_pos, source_target;
    fields >> offset >> lex_file >> type >> count;
    // Only moves past the synset's own words, so that the next field is the pointer count, which
    // is decimal.
    for (long n = std::strtol(count.c_str(), nullptr, 16); n > 0 && fields >> skip >> skip; --n) {
    }
    int pointers = 0;
    fields >> pointers;
    for (long target = 0; pointers-- > 0 && fields >> symbol >> target >> target_pos >> source_target;) {
      if (symbol != "!") continue;
      // The last two hex digits number the target's word in its synset, from 1.
      const long word_number = std::strtol(source_target.substr(2).c_str(), nullptr, 16);
      std::istringstream target_fields(synset_line({file_of(target_pos[0]), target}));
      std::string antonym;
      target_fields >> skip >> skip >> skip >> skip;
      // Leaves the numbered word in antonym: for "0102" word_number is 2, and the second pass
      // overwrites the first word.
      for (long w = 1; w <= word_number && target_fields >> antonym >> skip; ++w) {
      }
      if (const std::size_t marker = antonym.find('('); marker != std::string::npos) antonym.resize(marker);
      out.insert(blanks_for_underscores(antonym));
    }
  }
  return out;
}

std::set<std::string> WordNet::base_forms(const std::string& word) const {
  std::set<std::string> out;
  if (index_.count(word) != 0) out.insert(word);
  if (const auto found = exceptions_.find(word); found != exceptions_.end())
    out.insert(found->second.begin(), found->second.end());
  for (const Detachment& d : detachments) {
    const std::string ending = d.ending;
    // The word must be longer than the ending, which keeps the stem from being empty and the
    // subtraction from wrapping.
    if (word.size() <= ending.size() || word.compare(word.size() - ending.size(), ending.size(), ending) != 0) continue;
    const std::string base = word.substr(0, word.size() - ending.size()) + d.base;
    // Stripping is blind to spelling, so the index decides: "lowest" yields "low" and "lowe", and
    // a form it lacks is dropped.
    if (index_.count(base) != 0) out.insert(base);
  }
  if (out.empty()) out.insert(word);
  return out;
}

}  // namespace facts
