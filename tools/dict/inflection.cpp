// English inflections and their base forms.
#include "tools/dict/inflection.h"

#include <algorithm>

#include "tools/dict/read_file.h"

namespace dict {
namespace {

// Leads an inflected English word back to its possible base forms, and so tells whether a sentence
// uses a lemma. load fills exceptions_ through add_exception; bases looks there first and then
// tries the endings; uses runs bases over the words of a sentence. Without load the endings still
// work, but irregular forms go unfound. Lookup is by the lower-case word while keys are stored as
// given, so exceptions must be added in lower case.
constexpr std::size_t exception_list_max_bytes = std::size_t{1} << 24;

// WordNet's rules of detachment: an ending and what replaces it (dishes to dish, tried to try,
// making to make, bigger to big only through the doubled consonant below).
struct Detachment {
  std::string_view ending;
  std::string_view base;
};
// Every matching rule adds a candidate, in this order: dishes gives dishe by the first rule, then
// dish.
constexpr Detachment detachments[] = {
    {"s", ""},    {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"},
    {"ies", "y"}, {"es", "e"},  {"es", ""},   {"ed", "e"},  {"ed", ""},     {"ing", "e"},   {"ing", ""},
    {"ied", "y"}, {"er", ""},   {"est", ""},  {"er", "e"},  {"est", "e"},
};

// The apostrophe counts, so that "dog's" stays one word until uses takes off its ending.
bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '\''; }

}  // namespace

std::string lower_ascii(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  return out;
}

void Inflections::load(const std::string& directory) {
  for (const char* part : {"noun", "verb", "adj", "adv"}) {
    std::string text;
    std::string ignored;
    if (!read_file(directory + "/" + part + ".exc", exception_list_max_bytes, text, ignored)) continue;
    for (std::size_t from = 0; from < text.size();) {
      // min turns "not found" into the end of the text, so a last line without a newline is still
      // read and the loop then ends.
      const std::size_t end = std::min(text.find('\n', from), text.size());
      const std::string_view line = std::string_view(text).substr(from, end - from);
      from = end + 1;
      const std::size_t blank = line.find(' ');
      if (blank == std::string_view::npos) continue;
      // Each further field is a base of its own; a doubled blank makes an empty field, which is
      // skipped.
      for (std::size_t at = blank + 1; at < line.size();) {
        const std::size_t next = std::min(line.find(' ', at), line.size());
        if (next > at) add_exception(std::string(line.substr(0, blank)), std::string(line.substr(at, next - at)));
        at = next + 1;
      }
    }
  }
}

void Inflections::add_exception(const std::string& inflected, const std::string& base) {
  std::vector<std::string>& known = exceptions_[inflected];
  if (std::find(known.begin(), known.end(), base) == known.end()) known.push_back(base);
}

std::vector<std::string> Inflections::bases(std::string_view word) const {
  const std::string lower = lower_ascii(word);
  std::vector<std::string> out;
  const auto add = [&](std::string base) {
    if (base.size() >= 2 && base != lower && std::find(out.begin(), out.end(), base) == out.end())
      out.push_back(std::move(base));
  };
  if (const auto known = exceptions_.find(lower); known != exceptions_.end())
    for (const std::string& base : known->second) add(base);
  for (const Detachment& rule : detachments) {
    // At least two characters must remain before the ending, so sing is not cut to s.
    if (lower.size() <= rule.ending.size() + 1 || !lower.ends_with(rule.ending)) continue;
    std::string base = lower.substr(0, lower.size() - rule.ending.size());
    base += rule.base;
    add(base);
    // running to run, stopped to stop: a consonant doubled before the ending.
    const std::size_t n = base.size();
    // running gives runn, then run; seeing stops at see, as a doubled vowel is kept.
    if (rule.base.empty() && n >= 3 && base[n - 1] == base[n - 2] &&
        std::string_view("aeiou").find(base[n - 1]) == std::string_view::npos)
      add(base.substr(0, n - 1));
  }
  return out;
}

bool Inflections::uses(std::string_view sentence, std::string_view lemma) const {
  std::string wanted = lower_ascii(lemma);
  std::replace(wanted.begin(), wanted.end(), '_', ' ');
  const std::string text = lower_ascii(sentence);
  if (wanted.find(' ') != std::string::npos) {
    // A compound is found as it is, or with an inflected last word ("ice creams").
    const std::size_t last = wanted.rfind(' ');
    const std::string head = wanted.substr(0, last + 1);
    // For "ice cream" the head is "ice " and the tail runs to the next non-letter: creams, whose
    // bases include cream.
    for (std::size_t at = text.find(head); at != std::string::npos; at = text.find(head, at + 1)) {
      std::size_t end = at + head.size();
      while (end < text.size() && letter(text[end])) ++end;
      const std::string tail = text.substr(at + head.size(), end - at - head.size());
      const std::vector<std::string> tail_bases = bases(tail);
      if (tail == wanted.substr(last + 1) ||
          std::find(tail_bases.begin(), tail_bases.end(), wanted.substr(last + 1)) != tail_bases.end())
        return true;
    }
    return false;
  }
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && !letter(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && letter(text[end])) ++end;
    std::string word = text.substr(at, end - at);
    at = end;
    // "dog's" becomes dog; a lone "'s" becomes empty and is passed over.
    if (word.ends_with("'s")) word.resize(word.size() - 2);
    if (word.empty()) continue;
    // Compared directly first, because bases leaves out the word itself.
    if (word == wanted) return true;
    const std::vector<std::string> found = bases(word);
    if (std::find(found.begin(), found.end(), wanted) != found.end()) return true;
  }
  return false;
}

}  // namespace dict
