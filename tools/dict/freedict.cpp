// FreeDict's articles as entries.
#include "tools/dict/freedict.h"

#include <string>

namespace dict {
namespace {

// Inline grammar tags ("mediocre <adj>") and braces are FreeDict's markup, not the text; its
// usage labels in brackets ("[ugs.]", "[Am.]") read as parentheses.
std::string plain(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' || text[i] == '}') continue;
    if (text[i] == '[' || text[i] == ']') {
      out += text[i] == '[' ? '(' : ')';
      continue;
    }
    if (text[i] == '<') {
      // A '<' that is never closed is kept as ordinary text.
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        // The loop's own ++i then steps past the '>', so "mediocre <adj>" leaves "mediocre " for
        // squeeze to trim.
        i = close;
        continue;
      }
    }
    out += text[i];
  }
  return squeeze(out);
}

// "<masc, n, sg>" as "noun, masculine": the word class first, then the rest.
std::string grammar(std::string_view tags) {
  std::string word_class;
  std::string rest;
  // Each round moves from past a comma, or past the end when there is none left, so the loop ends
  // even for empty tags.
  for (std::size_t from = 0; from <= tags.size();) {
    std::size_t comma = tags.find(',', from);
    if (comma == std::string_view::npos) comma = tags.size();
    const std::string tag = squeeze(tags.substr(from, comma - from));
    from = comma + 1;
    // Singular is the usual case and is not shown.
    if (tag.empty() || tag == "sg") continue;
    const std::string words = spell_out(tag);
    const bool is_class = tag == "n" || tag == "v" || tag == "adj" || tag == "adv" || tag == "prep" || tag == "conj" ||
        tag == "pron" || tag == "int" || tag == "num" || tag == "art" || tag == "pn";
    // Only the first word class leads; a second one joins the rest. For "masc, n, sg", "masculine"
    // goes to rest and "noun" to word_class, which gives "noun, masculine"; "adj, adv" gives
    // "adjective, adverb".
    std::string& into = is_class && word_class.empty() ? word_class : rest;
    into += (into.empty() ? "" : ", ") + words;
  }
  if (word_class.empty()) return rest;
  return rest.empty() ? word_class : word_class + ", " + rest;
}

// The starts are matched with their colon, so a translation that merely begins with "See" or
// "Note" is kept as a sense.
bool note_line(std::string_view text) {
  for (const std::string_view start : {"see:", "See:", "Synonym:", "Synonyms:", "Antonym:", "Antonyms:", "Note:"})
    if (text.substr(0, start.size()) == start) return true;
  return false;
}

// "Haus /haus/ <n, neut>" gives the headword "Haus", the pronunciation "haus" and the part of
// speech "noun, neuter". A part that is absent or not closed leaves its field empty.
void read_first_line(std::string_view line, Entry& entry) {
  const std::size_t slash = line.find(" /");
  const std::size_t angle = line.find(" <");
  // npos is the largest value, so min picks whichever mark is present; with neither, the whole
  // line is the headword.
  entry.headword = squeeze(line.substr(0, std::min(slash, angle)));
  if (slash != std::string_view::npos) {
    const std::size_t end = line.find('/', slash + 2);
    if (end != std::string_view::npos) entry.pronunciation = squeeze(line.substr(slash + 2, end - slash - 2));
  }
  // Tags count as grammar only after the pronunciation's slash, when there is one.
  if (angle != std::string_view::npos && (slash == std::string_view::npos || angle > slash)) {
    const std::size_t end = line.find('>', angle);
    if (end != std::string_view::npos) entry.part_of_speech = grammar(line.substr(angle + 2, end - angle - 2));
  }
}

}  // namespace

// The first line always goes to read_first_line, even if it is blank; each later line becomes at
// most one sense.
Entry parse_freedict(std::string_view article) {
  Entry entry;
  bool first = true;
  for (std::size_t from = 0; from < article.size();) {
    std::size_t end = article.find('\n', from);
    if (end == std::string_view::npos) end = article.size();
    const std::string_view line = article.substr(from, end - from);
    from = end + 1;
    if (first) {
      read_first_line(line, entry);
      first = false;
      continue;
    }
    const std::size_t indent = line.find_first_not_of(' ');
    if (indent == std::string_view::npos) continue;
    std::string_view text = line.substr(indent);
    // Skipped before the number and markup are removed, as the test needs the line's own
    // beginning.
    if (note_line(text)) continue;
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    // Both the digits and ". " are needed: "2. house" becomes "house", while "3 apples" keeps its
    // number.
    if (digits > 0 && text.substr(digits, 2) == ". ") text.remove_prefix(digits + 2);
    // A line of nothing but markup is empty by now and adds no sense.
    if (std::string sense = plain(text); !sense.empty()) entry.senses.push_back({"", sense});
  }
  return entry;
}

}  // namespace dict
