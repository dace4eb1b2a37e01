// Word lists.
#include "tools/dict/build.h"
#include "tools/dict/entry.h"
#include "tools/dict/read_file.h"
#include "tools/pack/pack.h"

namespace dict {
namespace {

// Reads the whole list into memory, refuses it unless it is UTF-8, and appends its headwords to
// the caller's vector in file order, duplicates included.
constexpr std::size_t word_list_max_bytes = std::size_t{1} << 24;

}  // namespace

bool read_word_list(const std::string& path, std::vector<std::string>& words, std::string& error) {
  std::string text;
  if (!read_file(path, word_list_max_bytes, text, error)) return false;
  // Neither mark is valid UTF-8, so the check below would refuse it too, but with advice meant for
  // Latin-1.
  if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
    error = path + ": the word list is UTF-16; save it as UTF-8";
    return false;
  }
  if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);  // a byte-order mark says UTF-8
  int number = 0;
  for (std::size_t from = 0; from < text.size();) {
    ++number;
    const std::size_t end = std::min(text.find('\n', from), text.size());
    const std::string_view line = std::string_view(text).substr(from, end - from);
    from = end + 1;
    for (std::size_t at = 0; at < line.size();)
      if (!pack::next_code_point(line, at)) {
        error = path + ":" + std::to_string(number) +
            ": not UTF-8; the word list must be UTF-8 (Latin-1? "
            "convert it: iconv -f latin1 -t utf-8)";
        return false;
      }
    const std::string word = squeeze(line);
    if (!word.empty() && word[0] != '#') words.push_back(word);
  }
  return true;
}

}  // namespace dict
