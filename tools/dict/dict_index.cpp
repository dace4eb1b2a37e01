// A dictd index.
#include "tools/dict/dict_index.h"

#include <unordered_map>

#include "platform/text.h"
#include "tools/dict/read_file.h"

namespace dict {
namespace {

int base64_digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// A dictd index of a million headwords is some 40 MB; more is not an index.
constexpr std::size_t index_max_bytes = std::size_t{1} << 28;

bool ascii_alnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string fold_headword(std::string_view word) {
  std::string folded;
  bool blank = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    auto c = static_cast<unsigned char>(word[i]);
    if (c >= 0x80) {
      // A word may begin with a letter beyond ASCII: the blank before it stays, as before any
      // other (a lead byte is C0h or more; the bytes after it never begin a word).
      if (blank && !folded.empty() && c >= 0xC0) folded += ' ';
      // À to Þ (but ×) fold to à to þ: in UTF-8, C3 80..9E become C3 A0..BE.
      if (c == 0xC3 && i + 1 < word.size()) {
        auto next = static_cast<unsigned char>(word[i + 1]);
        if (next >= 0x80 && next <= 0x9E && next != 0x97) next = static_cast<unsigned char>(next + 0x20);
        folded += static_cast<char>(c);
        folded += static_cast<char>(next);
        ++i;
      } else {
        folded += static_cast<char>(c);
      }
    } else if (ascii_alnum(c)) {
      if (blank && !folded.empty()) folded += ' ';
      folded += pc::ascii_lower(static_cast<char>(c));
    } else if (c == ' ' || c == '\t') {
      blank = true;
      continue;
    }
    blank = false;
  }
  return folded;
}

bool decode_base64(std::string_view text, std::uint64_t& value) {
  value = 0;
  if (text.empty() || text.size() > 10) return false;  // 10 digits are 60 bits
  for (const char c : text) {
    const int digit = base64_digit(c);
    if (digit < 0) return false;
    value = value * 64 + static_cast<std::uint64_t>(digit);
  }
  return true;
}

bool DictIndex::load(const std::string& path, std::string& error) {
  lines_.clear();
  if (!read_file(path, index_max_bytes, text_, error)) return false;
  std::uint32_t number = 0;
  for (std::size_t from = 0; from < text_.size();) {
    ++number;
    const std::size_t end = text_.find('\n', from);
    const std::string where = path + ":" + std::to_string(number) + ": ";
    if (end == std::string::npos) {
      error = where + "truncated index: the last line has no line end";
      return false;
    }
    const std::string_view line = std::string_view(text_).substr(from, end - from);
    const std::size_t tab1 = line.find('\t');
    const std::size_t tab2 = tab1 == std::string_view::npos ? tab1 : line.find('\t', tab1 + 1);
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
    if (tab2 == std::string_view::npos || !decode_base64(line.substr(tab1 + 1, tab2 - tab1 - 1), offset) ||
        !decode_base64(line.substr(tab2 + 1), length)) {
      error = where + "malformed index line (HEADWORD, offset and length, separated by tabs)";
      return false;
    }
    if (offset > UINT32_MAX || length > UINT32_MAX || from > UINT32_MAX) {
      error = where + "an offset beyond 4 GB, more than a dictionary holds";
      return false;
    }
    lines_.push_back({static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(tab1),
                      static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(length)});
    from = end + 1;
  }
  if (lines_.empty()) {
    error = path + ": empty index";
    return false;
  }
  return true;
}

std::vector<std::vector<std::size_t>> DictIndex::matches(const std::vector<std::string>& words) const {
  // One pass over the index for every word asked for, so that a year of words costs one reading.
  std::unordered_map<std::string, std::vector<std::size_t>> wanted;
  for (std::size_t w = 0; w < words.size(); ++w) wanted[fold_headword(words[w])].push_back(w);
  std::vector<std::vector<std::size_t>> found(words.size());
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto hit = wanted.find(fold_headword(word(i)));
    if (hit == wanted.end()) continue;
    for (const std::size_t w : hit->second) found[w].push_back(i);
  }
  return found;
}

}  // namespace dict
