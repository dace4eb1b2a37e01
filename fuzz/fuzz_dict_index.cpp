// Fuzz target: the dictd index reader. The input is a NAME.index file. An index that loads
// must give each headword as its own line begins, before the first tab, and matches() must
// find every headword again under its own spelling; folding a headword twice changes nothing.
// An index refused must say why, naming the file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/dict_checks.h"
#include "tools/dict/dict_index.h"

namespace {

// Headwords checked one by one: enough for any line layout, few enough for a fast run.
constexpr std::size_t checked_max = 256;

// The text of line number (from 1) of the input.
std::string_view line_of(std::string_view text, std::size_t number) {
  std::size_t from = 0;
  for (std::size_t n = 1; n < number; ++n) from = text.find('\n', from) + 1;
  return text.substr(from, text.find('\n', from) - from);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::scratch().write("fuzz.index", std::string(input));
  dict::DictIndex index;
  std::string error;
  if (!index.load(path, error)) {
    fuzz::require_named(error, path);
    return 0;
  }
  if (index.size() == 0) std::abort();  // an index without a headword loads as an error
  std::vector<std::string> words;
  for (std::size_t i = 0; i < index.size() && i < checked_max; ++i) {
    const std::string_view word = index.word(i);
    const std::string_view line = line_of(input, index.line_number(i));
    if (line.substr(0, word.size()) != word || line.size() <= word.size() || line[word.size()] != '\t') std::abort();
    const std::string folded = dict::fold_headword(word);
    if (dict::fold_headword(folded) != folded) std::abort();
    words.emplace_back(word);
  }
  const std::vector<std::vector<std::size_t>> found = index.matches(words);
  if (found.size() != words.size()) std::abort();
  for (std::size_t i = 0; i < words.size(); ++i) {
    bool itself = false;
    for (const std::size_t id : found[i]) itself = itself || id == i;
    if (!itself) std::abort();
  }
  return 0;
}
