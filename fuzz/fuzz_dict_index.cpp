// Fuzz target: the dictd index reader and the dictionary it opens. The input is a NAME.index
// file, and after a line "==> fuzz.dict <==" the plain text it points into. An index that
// loads must give each headword as its own line begins, before the first tab, and matches()
// must find every headword again under its own spelling; folding a headword twice changes
// nothing. A dictionary that opens on it gives a title of one line and, for each of its first
// headwords, an entry that can be written as kestravo-dict writes it, or a reason. Whatever is
// refused must say why, naming the file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/dict_checks.h"
#include "tools/dict/dict_index.h"
#include "tools/dict/dictd.h"

namespace {

// Headwords checked one by one: enough for any line layout, few enough for a fast run.
constexpr std::size_t checked_max = 256;
constexpr std::size_t entries_max = 32;
constexpr std::string_view text_mark = "==> fuzz.dict <==\n";

// The text of line number (from 1) of the input.
std::string_view line_of(std::string_view text, std::size_t number) {
  std::size_t from = 0;
  for (std::size_t n = 1; n < number; ++n) from = text.find('\n', from) + 1;
  return text.substr(from, text.find('\n', from) - from);
}

// Loads the index and checks what it holds; false when it is refused.
bool check_index(std::string_view input, const std::string& path) {
  dict::DictIndex index;
  std::string error;
  if (!index.load(path, error)) {
    fuzz::require_named(error, path);
    return false;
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
  for (std::size_t i = 0; i < words.size(); ++i)
    if (std::find(found[i].begin(), found[i].end(), i) == found[i].end()) std::abort();
  return true;
}

void check_dictionary(const std::string& path) {
  std::string error;
  const std::unique_ptr<dict::Dictionary> dictionary = dict::open_dictd(path, error);
  const std::string folder = fuzz::scratch().path().string();  // the index's or the text's
  if (!dictionary) {
    fuzz::require_named(error, folder);
    return;
  }
  const std::string title = dictionary->title();
  if (title.empty() || title.find('\n') != std::string::npos) std::abort();
  for (std::size_t id = 0; id < dictionary->headword_count() && id < entries_max; ++id) {
    dict::Entry entry;
    if (dictionary->entry(id, entry, error)) fuzz::require_writable(entry);
    else fuzz::require_named(error, folder);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t mark = input.find(text_mark);
  const std::string_view index = input.substr(0, mark);
  const std::string_view text = mark == std::string_view::npos ? "" : input.substr(mark + text_mark.size());
  const std::string path = fuzz::put("fuzz.index", std::string(index));
  fuzz::put("fuzz.dict", std::string(text));
  if (check_index(index, path)) check_dictionary(path);
  return 0;
}
