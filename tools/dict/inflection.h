// English inflections as WordNet's own morphology finds them: its exception lists (mice is
// mouse, went is go) and its rules of detachment (dishes is dish, tried is try), so that an
// inflected form leads to its base form.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace dict {

class Inflections {
 public:
  // Reads the exception lists NAME.exc of WordNet's directory (noun, verb, adj, adv); a list
  // that is missing or unreadable is left out, as the rules still apply.
  void load(const std::string& directory);
  // Adds one exception: the inflected form and its base.
  void add_exception(const std::string& inflected, const std::string& base);

  // The base forms the word may be an inflection of (lower case, without the word itself):
  // those the exception lists give, then those the rules detach. May name forms that are no
  // word at all; the caller looks them up.
  std::vector<std::string> bases(std::string_view word) const;

  // Whether the sentence uses the lemma (blanks or '_' between the words of a compound) as it
  // is or in an inflected form, letter case aside.
  bool uses(std::string_view sentence, std::string_view lemma) const;

 private:
  std::unordered_map<std::string, std::vector<std::string>> exceptions_;
};

// The text in lower case (ASCII letters only), for comparing words.
std::string lower_ascii(std::string_view text);

}  // namespace dict
