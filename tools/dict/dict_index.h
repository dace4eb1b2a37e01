// A dictd index (NAME.index): one line per headword, "HEADWORD TAB OFFSET TAB LENGTH", the
// numbers in dictd's base 64, pointing into the unpacked text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dict {

// A headword as dictd compares it when it folds: lower case, with nothing but letters, digits
// and single blanks ("Abat-jour" and "abatjour" are one word).
std::string fold_headword(std::string_view word);

// A number in dictd's base 64 (A-Z a-z 0-9 + /); false when the text is not one.
bool decode_base64(std::string_view text, std::uint64_t& value);

class DictIndex {
 public:
  // Reads the index at path whole. False with "PATH:LINE: reason" for a line that is cut short
  // or malformed, or "PATH: reason" when the file cannot be read or holds no headword.
  bool load(const std::string& path, std::string& error);

  std::size_t size() const { return lines_.size(); }
  std::string_view word(std::size_t i) const {
    return std::string_view(text_).substr(lines_[i].word_at, lines_[i].word_length);
  }
  std::uint64_t offset(std::size_t i) const { return lines_[i].offset; }
  std::uint64_t length(std::size_t i) const { return lines_[i].length; }
  // The line (from 1) of headword i in the file, for messages.
  std::size_t line_number(std::size_t i) const { return i + 1; }

  // For each word, the headwords that match it when both are folded, in index order.
  std::vector<std::vector<std::size_t>> matches(const std::vector<std::string>& words) const;

 private:
  // 16 bytes a headword, as an index may list half a million: every line is one, so a
  // headword's number is its line's. Texts up to 4 GB.
  struct Line {
    std::uint32_t word_at;
    std::uint32_t word_length;
    std::uint32_t offset;
    std::uint32_t length;
  };
  std::string text_;
  std::vector<Line> lines_;
};

}  // namespace dict
