// The house layout of an entry.
#include "tools/dict/layout.h"

namespace dict {
namespace {

constexpr int example_rows_max = 3;
constexpr int markup_of_headline = 8;  // ^B ^b ^R ^r

int columns_of(const std::string& text) {
  int count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The first columns characters of the text, as whole UTF-8 sequences, and never half of a
// doubled '^' or '~' (a run of one of them is all pairs in escaped text, so an odd count
// before the cut means it would split one).
std::string prefix_of(const std::string& text, int columns) {
  std::size_t at = 0;
  for (int seen = 0; at < text.size(); ++at) {
    if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == columns) break;
  }
  std::size_t run = 0;
  while (run < at && (text[at - 1 - run] == '^' || text[at - 1 - run] == '~') && text[at - 1 - run] == text[at - 1])
    ++run;
  if (run % 2 == 1) --at;
  return text.substr(0, at);
}

// Greedy word wrap of escaped text to text_columns, the first line to first_columns;
// continuation lines begin with indent blanks. A word wider than a line is cut where the line
// ends. Widths are counted in stored characters, so a doubled '^' takes two: a line that fits
// the screen so fits the source line too.
std::vector<std::string> wrap(const std::string& text, int indent, int first_columns = text_columns) {
  std::vector<std::string> lines(1);
  std::size_t from = 0;
  while (from < text.size()) {
    const std::size_t end = std::min(text.find(' ', from), text.size());
    std::string word = text.substr(from, end - from);
    from = end + 1;
    if (word.empty()) continue;
    while (!word.empty()) {
      std::string& line = lines.back();
      const int width = lines.size() == 1 ? first_columns : text_columns;
      const bool fresh = line.find_first_not_of(' ') == std::string::npos;  // nothing but the indent yet
      const int room = width - columns_of(line) - (fresh ? 0 : 1);
      if (columns_of(word) <= room) {
        line += (fresh ? "" : " ") + word;
        word.clear();
      } else if (fresh) {  // a word wider than the line: cut it
        const std::string part = prefix_of(word, width - columns_of(line));
        line += part;
        word.erase(0, part.size());
        lines.emplace_back(static_cast<std::size_t>(indent), ' ');
      } else {
        lines.emplace_back(static_cast<std::size_t>(indent), ' ');
      }
    }
  }
  return lines;
}

// Wrapped lines as source lines, each with the blank that begins every line.
void append_wrapped(const std::vector<std::string>& wrapped, std::vector<std::string>& out) {
  for (const std::string& line : wrapped) {
    std::string source = " ";  // appended to, not " " + text: GCC 12 warns falsely of the latter
    source += line;
    out.push_back(source);
  }
}

std::string headline(const Entry& entry) {
  std::string pron = escape_markup(entry.pronunciation);
  std::string pos = escape_markup(entry.part_of_speech);
  const int room = text_columns - markup_of_headline;  // markup takes stored characters, not columns
  const std::string word = cut_to(escape_markup(entry.headword), room);
  if (columns_of(word) + 3 + columns_of(pron) + 3 + columns_of(pos) > room) pron.clear();
  // A headword that takes the whole line leaves the part of speech no room at all.
  if (const int pos_room = room - columns_of(word) - 3; pos_room < 1) pos.clear();
  else if (!pos.empty()) pos = cut_to(pos, pos_room);
  std::string line = " ^B" + word + "^b";
  if (!pron.empty()) line += "   " + pron;
  if (!pos.empty()) line += "   ^R" + pos + "^r";
  return line;
}

std::vector<std::string> sense_lines(const Entry& entry, std::size_t i, std::size_t text_length = std::string::npos) {
  Sense sense = entry.senses[i];
  sense.text.resize(std::min(text_length, sense.text.size()));
  const std::string number = entry.senses.size() > 1 ? std::to_string(i + 1) + ". " : "";
  const std::string label = sense.label.empty() ? "" : "(" + sense.label + ") ";
  std::vector<std::string> lines;
  append_wrapped(wrap(escape_markup(number + label + sense.text), static_cast<int>(number.size())), lines);
  return lines;
}

}  // namespace

std::string escape_markup(const std::string& text) {
  std::string out;
  for (const char c : text) {
    out += c;
    if (c == '^' || c == '~') out += c;
  }
  return out;
}

std::string cut_to(const std::string& text, int columns) {
  if (columns <= 0) return "";
  if (columns_of(text) <= columns) return text;
  std::string cut = prefix_of(text, columns);
  const std::size_t blank = cut.rfind(' ');
  if (blank != std::string::npos && blank > 0) cut.erase(blank);
  return cut;
}

Layout layout_entry(const Entry& entry) {
  Layout layout;
  std::vector<std::string>& lines = layout.lines;
  lines = {headline(entry), ""};
  bool& complete = layout.complete;
  std::vector<std::string> example;
  if (!entry.example.empty()) {
    // " ^BExample^b   " takes 15 stored characters of the first line, 10 of them columns.
    const std::string label = " ^BExample^b   ";
    std::vector<std::string> wrapped =
        wrap(escape_markup(entry.example), 0, source_line_max - static_cast<int>(label.size()));
    example.push_back("");
    append_wrapped(wrapped, example);
    example[1].replace(0, 1, label);
    if (example.size() > 1 + example_rows_max) {
      example.resize(1 + example_rows_max);
      complete = false;
    }
  }
  const int room = entry_rows - 2;
  std::vector<std::string> first = entry.senses.empty() ? std::vector<std::string>{} : sense_lines(entry, 0);
  const bool with_example = !example.empty() && static_cast<int>(first.size() + example.size()) <= room;
  const int sense_room = room - (with_example ? static_cast<int>(example.size()) : 0);
  if (static_cast<int>(first.size()) > sense_room) {
    // The whole sentences that fit, when there are any: a cut sentence misleads.
    // No more text than the rows could hold is tried, so a long article costs no more.
    const std::string& text = entry.senses[0].text;
    const auto most = static_cast<std::size_t>(sense_room) * static_cast<std::size_t>(text_columns);
    for (std::size_t end = text.rfind(". ", most); end != std::string::npos && end > 0;
         end = text.rfind(". ", end - 1)) {
      std::vector<std::string> fitted = sense_lines(entry, 0, end + 1);
      if (static_cast<int>(fitted.size()) <= sense_room) {
        first = std::move(fitted);
        complete = false;
        break;
      }
    }
  }
  if (static_cast<int>(first.size()) > sense_room) {
    first.resize(static_cast<std::size_t>(sense_room));
    std::string& last = first.back();
    last = cut_to(last, text_columns + 1 - 4) + " ...";
    complete = false;
    layout.first_sense_cut = true;
  }
  lines.insert(lines.end(), first.begin(), first.end());
  for (std::size_t i = 1; i < entry.senses.size(); ++i) {
    const std::vector<std::string> more = sense_lines(entry, i);
    if (static_cast<int>(lines.size() - 2 + more.size()) > sense_room) {
      complete = false;
      break;
    }
    lines.insert(lines.end(), more.begin(), more.end());
  }
  if (with_example) lines.insert(lines.end(), example.begin(), example.end());
  else if (!example.empty()) complete = false;
  if (entry.senses.empty()) lines.pop_back();
  return layout;
}

}  // namespace dict
