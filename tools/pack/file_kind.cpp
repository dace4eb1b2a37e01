// A data file or a source, by its bytes: the line ends first, then the letters. A source's
// letters are those of its words, so the commonest letters of text stand out in it as stored;
// a data file stores them through the cipher, and they stand out once deciphered.
#include "tools/pack/file_kind.h"

#include <cstdio>
#include <string_view>

#include "app/datafile.h"
#include "platform/text.h"

namespace pack {
namespace {

constexpr std::size_t look_bytes = 64 * 1024;
constexpr std::string_view common_letters = "ETAOINSH";  // the commonest letters of English text
constexpr int letters_least = 8;                         // fewer letters than this tell nothing either way

bool is_letter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }

bool common(char c) { return common_letters.find(pc::ascii_upper(c)) != std::string_view::npos; }

// The line ends: a line feed without its carriage return before it.
bool plain_line_ends(std::string_view head) {
  for (std::size_t at = head.find('\n'); at != std::string_view::npos; at = head.find('\n', at + 1))
    if (at == 0 || head[at - 1] != '\r') return true;
  return false;
}

// More of the common letters as stored than deciphered: the letters were stored as they read.
bool plain_letters(std::string_view head) {
  int letters = 0, as_stored = 0, deciphered = 0;
  for (std::size_t i = 0; i < head.size(); ++i) {
    const auto b = static_cast<unsigned char>(head[i]);
    if (b == run_code) {  // a run code's count byte is no letter
      ++i;
      continue;
    }
    if (!is_letter(b)) continue;
    ++letters;
    as_stored += common(static_cast<char>(b)) ? 1 : 0;
    deciphered += common(static_cast<char>('A' + table_index(letter_table, b))) ? 1 : 0;
  }
  return letters >= letters_least && as_stored > deciphered;
}

}  // namespace

std::string not_data_bytes(std::string_view head) {
  const char* const source = " (a source? kestravo-pack encode makes a data file of it)";
  if (plain_line_ends(head))
    return std::string("not a data file: its lines end in a line feed alone, and a data file's in CR LF") + source;
  if (plain_letters(head))
    return std::string("not a data file: its letters read as plain text, and a data file stores them enciphered") +
        source;
  return "";
}

std::string not_a_data_file(const std::string& path) {
  std::FILE* in = std::fopen(path.c_str(), "rb");
  if (in == nullptr) return "";
  std::string head(look_bytes, '\0');
  head.resize(std::fread(head.data(), 1, head.size(), in));
  std::fclose(in);
  return not_data_bytes(head);
}

}  // namespace pack
