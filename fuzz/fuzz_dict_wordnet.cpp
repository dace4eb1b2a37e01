// Fuzz target: WordNet's files. The input is a folder of them, each file begun by a line
// "==> NAME <==" (index.noun, data.verb, adj.exc, cntlist.rev, ...); an index that the input
// leaves out is there but empty. A folder that opens gives an entry, or a reason naming the
// folder, for each of its first headwords; each entry can be written as kestravo-dict writes
// it, and a lower-case headword is found again under its own spelling. The exception lists
// give base forms that differ from the word, and a word of letters uses itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/dict_checks.h"
#include "tools/dict/inflection.h"
#include "tools/dict/wordnet.h"

namespace {

constexpr std::size_t checked_max = 64;  // headwords read one by one

constexpr const char* file_names[] = {"index.noun", "index.verb", "index.adj",  "index.adv", "data.noun",
                                      "data.verb",  "data.adj",   "data.adv",   "noun.exc",  "verb.exc",
                                      "adj.exc",    "adv.exc",    "cntlist.rev"};

bool known_name(std::string_view name) {
  for (const char* known : file_names)
    if (name == known) return true;
  return false;
}

// The input's files written into the folder, each index there even when the input lacks it.
void write_files(std::string_view input, const kt::ScratchDir& dir) {
  for (const char* name : file_names) std::filesystem::remove(dir.path() / name);
  for (const char* name : {"index.noun", "index.verb", "index.adj", "index.adv"}) fuzz::put(name, "");
  constexpr std::string_view open = "==> ";
  constexpr std::string_view close = " <==\n";
  for (std::size_t at = input.find(open); at != std::string_view::npos;) {
    const std::size_t end = input.find(close, at);
    if (end == std::string_view::npos) break;
    const std::string_view name = input.substr(at + open.size(), end - at - open.size());
    const std::size_t body = end + close.size();
    const std::size_t next = input.find(open, body);
    if (known_name(name)) fuzz::put(std::string(name), std::string(input.substr(body, next - body)));
    at = next;
  }
}

bool lower_letters(std::string_view word) {
  if (word.empty()) return false;
  for (const char c : word)
    if (c < 'a' || c > 'z') return false;
  return true;
}

void check_inflections(std::string_view input, const std::string& folder) {
  dict::Inflections inflections;
  inflections.load(folder);
  for (std::size_t from = 0; from < input.size();) {
    const std::size_t end = std::min(input.find('\n', from), input.size());
    const std::string_view word = input.substr(from, std::min(input.find(' ', from), end) - from);
    from = end + 1;
    const std::string lower = dict::lower_ascii(word);
    for (const std::string& base : inflections.bases(word))
      if (base == lower || base.size() < 2) std::abort();
    if (lower_letters(word) && !inflections.uses(word, word)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const kt::ScratchDir& dir = fuzz::scratch();
  write_files(input, dir);
  const std::string folder = dir.path().string();
  check_inflections(input, folder);
  std::string error;
  const std::unique_ptr<dict::Dictionary> wordnet = dict::open_wordnet(folder, error);
  if (!wordnet) {
    fuzz::require_named(error, folder);
    return 0;
  }
  const std::size_t count = wordnet->headword_count();
  for (std::size_t id = 0; id < count && id < checked_max; ++id) {
    const std::string word = wordnet->headword(id);
    if (word.empty()) std::abort();
    dict::Entry entry;
    if (!wordnet->entry(id, entry, error)) {
      fuzz::require_named(error, folder);
      continue;
    }
    fuzz::require_writable(entry);
    if (dict::lower_ascii(word) != word) continue;  // the index keeps lemmas in lower case
    const std::vector<std::vector<std::size_t>> found = wordnet->matches({word});
    if (found.size() != 1 || std::find(found[0].begin(), found[0].end(), id) == found[0].end()) std::abort();
  }
  return 0;
}
