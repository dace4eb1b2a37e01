// GCIDE's articles as entries.
#include "tools/dict/gcide.h"

#include <algorithm>
#include <vector>

namespace dict {
namespace {

struct Line {
  std::size_t indent = 0;
  std::string_view text;  // without the indent
};

std::vector<std::vector<Line>> blocks_of(std::string_view article) {
  std::vector<std::vector<Line>> blocks(1);
  for (std::size_t from = 0; from <= article.size();) {
    std::size_t end = article.find('\n', from);
    if (end == std::string_view::npos) end = article.size();
    const std::string_view raw = article.substr(from, end - from);
    from = end + 1;
    const std::size_t indent = raw.find_first_not_of(' ');
    if (indent == std::string_view::npos) {
      if (!blocks.back().empty()) blocks.emplace_back();
      continue;
    }
    const std::string_view text = raw.substr(indent);
    // Source notes such as "[1913 Webster]" stand alone on their lines.
    if (text.front() == '[' && text.back() == ']' && text.find(']') == text.size() - 1) continue;
    blocks.back().push_back({indent, text});
  }
  if (blocks.back().empty()) blocks.pop_back();
  return blocks;
}

// "1. " or "12. " at the start: a numbered sense.
std::size_t sense_number_length(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  return digits > 0 && text.substr(digits, 2) == ". " ? digits + 2 : 0;
}

bool letter_at(const std::string& text, std::size_t at) {
  if (at >= text.size()) return false;
  const auto c = static_cast<unsigned char>(text[at]);
  return c >= 0x80 || c == '?' || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');  // GCIDE writes ? for a letter it lacks
}

// Whether the word carries GCIDE's stress and syllable marks ("Cant\"ing*ly"), as the
// derived words run on after a sense do.
bool marked_word(const std::string& word) {
  for (std::size_t i = 1; i + 1 < word.size(); ++i)
    if ((word[i] == '*' || word[i] == '`' || word[i] == '"') && letter_at(word, i - 1) &&
        (letter_at(word, i + 1) || word[i + 1] == '"' || word[i + 1] == '*'))
      return true;
  return !word.empty() && word.back() == '"' && letter_at(word, word.size() - 2) &&
      word.find_first_of("*`") != std::string::npos;
}

// A sense's or an example's text with what is left of the markup made plain: brackets the
// editors put in ("[Written also scink.]", "[they] came") read as parentheses, a backslash of a
// pronunciation goes, and a word's stress marks go ("Cant\"ing*ly" is "Cantingly").
std::string plain_text(std::string text) {
  for (char& c : text) c = c == '[' ? '(' : c == ']' ? ')' : c;
  std::erase(text, '\\');
  std::string out;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t end = std::min(text.find(' ', from), text.size());
    std::string word = text.substr(from, end - from);
    if (marked_word(word)) {
      const bool opening_quote = word.front() == '"';
      std::erase_if(word, [](char c) { return c == '*' || c == '`' || c == '"'; });
      if (opening_quote) word.insert(0, 1, '"');
    }
    // `quoted' is GCIDE's quoting; a grave left after a letter is a stress mark.
    for (std::size_t i = 0; i < word.size(); ++i)
      if (word[i] == '`' && (i == 0 || !letter_at(word, i - 1))) word[i] = '\'';
    std::erase(word, '`');
    out += word;
    if (end < text.size()) out += ' ';
    from = end + 1;
  }
  return out;
}

// A citation "--Author." ends a sense's text; it is not part of the definition. "-- called
// also" (with a blank) is.
std::string without_citation(std::string text) {
  text = plain_text(std::move(text));
  for (std::size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2))
    if (at + 2 < text.size() && text[at + 2] >= 'A' && text[at + 2] <= 'Z') return squeeze(text.substr(0, at));
  return squeeze(text);
}

// The end of the bracketed group that starts at open (brackets nest), or npos.
std::size_t group_end(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size(); ++i) {
    if (text[i] == '[') ++depth;
    if (text[i] == ']' && --depth == 0) return i;
  }
  return std::string_view::npos;
}

// After the pronunciation: ", n.; pl. ... [Etymology.] (Zool.) Definition". Gives the part of
// speech and the definition when the header carries one.
void read_header(std::string_view rest, Entry& entry, std::string& definition) {
  std::size_t at = rest.find_first_not_of(" ,");
  // A respelling in parentheses may come first: "(g[=oo]s), n.".
  if (at != std::string_view::npos && rest[at] == '(' && rest.find(')', at) != std::string_view::npos)
    at = rest.find_first_not_of(" ,", rest.find(')', at) + 1);
  if (at == std::string_view::npos) return;
  const std::size_t pos_end = rest.find_first_of(";[(", at);
  std::string_view pos = rest.substr(at, pos_end == std::string_view::npos ? std::string_view::npos : pos_end - at);
  // The part of speech is a few dotted abbreviations; a sentence after it is the definition.
  std::size_t dot = pos.find(". ");
  while (dot != std::string_view::npos && dot + 2 < pos.size() && !(pos[dot + 2] >= 'A' && pos[dot + 2] <= 'Z'))
    dot = pos.find(". ", dot + 2);
  if (dot != std::string_view::npos) pos = pos.substr(0, dot + 1);
  entry.part_of_speech = spell_out(plain_text(std::string(pos)));
  at = std::min(rest.find_first_not_of(' ', at + pos.size()), rest.size());
  // "; pl. {Geese}" or other forms may come before the etymology; a definition follows the
  // etymology, or the part of speech itself when there is none.
  // Several groups may follow one another: "[imp. & p. p. {Bore}] [OE. beren.]".
  std::size_t open = std::string_view::npos;
  if (at < rest.size() && rest[at] == ';') open = rest.find('[', at);
  else if (at < rest.size() && rest[at] == '[') open = at;
  if (open == std::string_view::npos && at < rest.size() && rest[at] == ';') at = rest.size();
  while (open != std::string_view::npos) {
    at = std::min(group_end(rest, open), rest.size() - 1) + 1;
    const std::size_t next = rest.find_first_not_of(" .", at);
    open = next != std::string_view::npos && rest[next] == '[' ? next : std::string_view::npos;
  }
  definition = without_citation(std::string(rest.substr(std::min(at, rest.size()))));
  while (!definition.empty() && (definition.front() == '.' || definition.front() == ',' || definition.front() == ' '))
    definition.erase(0, 1);
  // A subject label such as "(Zool.)" alone is no definition.
  if (!definition.empty() && definition.front() == '(' && definition.back() == ')' &&
      definition.find(')') == definition.size() - 1)
    definition.clear();
}

// GCIDE's index spells an accented headword with an apostrophe ("Caf'e"), its pronunciation
// field with the accent ("Ca`fé\""): the headword as the field spells it, stress and syllable
// marks taken off, when the two are the same letters; else the headword as it is.
std::string accented_headword(const std::string& headword, std::string_view field) {
  if (headword.find('\'') == std::string::npos) return headword;
  std::string spelt;
  for (const char c : field)
    if (c != '`' && c != '"' && c != '*' && c != '\'') spelt += c;
  std::size_t h = 0;
  std::size_t f = 0;
  const auto combining = [&](std::size_t at) {  // U+0300 to U+036F, as gcide_plain writes accents
    return at + 1 < spelt.size() && (spelt[at] == '\xCC' || (spelt[at] == '\xCD' && spelt[at + 1] <= '\xAF'));
  };
  while (h < headword.size() || f < spelt.size()) {
    if (combining(f)) {
      f += 2;
    } else if (h == headword.size() || f == spelt.size()) {
      return headword;
    } else if (headword[h] == '\'') {
      ++h;
    } else if (headword[h] == spelt[f]) {
      ++h;
      ++f;
    } else if (static_cast<unsigned char>(spelt[f]) >= 0x80) {  // the accented letter for the plain one
      ++h;
      ++f;
      while (f < spelt.size() && (static_cast<unsigned char>(spelt[f]) & 0xC0) == 0x80) ++f;
    } else {
      return headword;
    }
  }
  return h == headword.size() && f == spelt.size() ? spelt : headword;
}

std::string pronunciation_of(std::string_view marked) {
  std::string out;
  for (const char c : marked) out += c == '*' ? '-' : (c == '"' || c == '`') ? '\'' : c;
  return out;
}

bool skipped_block(std::string_view first) {
  for (const std::string_view start : {"Note:", "Syn:", "Usage:", "{", "Note :", "Syn.", "Usage :"})
    if (first.substr(0, start.size()) == start) return true;
  return false;
}

}  // namespace

bool looks_like_gcide(std::string_view article) {
  const std::string_view first = article.substr(0, article.find('\n'));
  const std::size_t open = first.find(" \\");
  return open != std::string_view::npos && first.find('\\', open + 2) != std::string_view::npos;
}

Entry parse_gcide(std::string_view article) {
  const std::string plain = gcide_plain(article);
  const std::vector<std::vector<Line>> blocks = blocks_of(plain);
  Entry entry;
  if (blocks.empty()) return entry;
  // The header runs from the first line to the first numbered sense.
  std::string header;
  std::size_t first_sense_line = 0;
  const std::vector<Line>& head = blocks[0];
  // A line inside the etymology's brackets is no sense, however it begins ("247. Cf. {Papa}").
  const auto open_brackets = [](const std::string& text) {
    return std::count(text.begin(), text.end(), '[') - std::count(text.begin(), text.end(), ']');
  };
  while (first_sense_line < head.size() &&
         (first_sense_line == 0 || sense_number_length(head[first_sense_line].text) == 0 || open_brackets(header) > 0))
    header += std::string(head[first_sense_line++].text) + ' ';
  const std::size_t open = header.find(" \\");
  const std::size_t close = open == std::string::npos ? open : header.find('\\', open + 2);
  // Other spellings may follow, each with its own pronunciation ("fox-trot \\...\\, foxtrot
  // \\...\\v. i."): the part of speech comes after the last of them on the first line.
  const std::size_t last = header.rfind('\\', header.find('[', close == std::string::npos ? 0 : close));
  entry.headword = squeeze(header.substr(0, open));
  std::string definition;
  if (close != std::string::npos) {
    entry.headword = accented_headword(entry.headword, std::string_view(header).substr(open + 2, close - open - 2));
    entry.pronunciation = pronunciation_of(header.substr(open + 2, close - open - 2));
    if (entry.pronunciation == entry.headword)
      entry.pronunciation.clear();  // no marks: it says nothing the headword does not
    read_header(std::string_view(header).substr(std::max(close, last) + 1), entry, definition);
  }
  if (!definition.empty()) entry.senses.push_back({"", definition});

  std::string sense;
  const auto finish_sense = [&] {
    if (const std::string text = without_citation(sense); !text.empty()) entry.senses.push_back({"", text});
    sense.clear();
  };
  for (std::size_t b = 0; b < blocks.size(); ++b) {
    const std::vector<Line>& block = blocks[b];
    const std::size_t from = b == 0 ? first_sense_line : 0;
    if (from >= block.size()) continue;
    if (b > 0 && block[0].indent == 0) break;  // a further headword of the same article
    if (skipped_block(block[from].text)) continue;
    const std::size_t number = sense_number_length(block[from].text);
    if (number == 0 && block[from].indent >= 9) {
      // A quotation, set in deeper, closed by its author: the first is the example.
      if (entry.example.empty()) {
        std::string quote;
        for (const Line& line : block) quote += std::string(line.text) + ' ';
        const std::size_t by = quote.find(" --");
        entry.example = squeeze(plain_text(quote.substr(0, by)));
        if (by != std::string::npos) entry.example += " (" + squeeze(plain_text(quote.substr(by + 3))) + ")";
      }
      continue;
    }
    if (number == 0 && !entry.senses.empty()) continue;  // text that belongs to no sense
    for (std::size_t i = from; i < block.size(); ++i) {
      const std::size_t n = sense_number_length(block[i].text);
      if (n > 0) finish_sense();
      sense += std::string(block[i].text.substr(n)) + ' ';
    }
    finish_sense();
  }
  return entry;
}

}  // namespace dict
