// A dictionary on this machine, whatever its format: headwords by number, and their entries.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "tools/dict/entry.h"

namespace dict {

class Dictionary {
 public:
  virtual ~Dictionary() = default;
  // What the dictionary calls itself, for the data file's title.
  virtual std::string title() = 0;
  // The language of its headwords as ISO 639-3 ("eng", "fra"), or empty when it is not known.
  virtual std::string language() const = 0;
  virtual std::size_t headword_count() const = 0;
  // Headword id as the dictionary spells it.
  virtual std::string headword(std::size_t id) const = 0;
  // For each word asked for, the headwords that match it, best first.
  virtual std::vector<std::vector<std::size_t>> matches(const std::vector<std::string>& words) const = 0;
  // The entry of headword id. False with a reason only when the dictionary cannot be read; a
  // poor entry is no error (see usable()).
  virtual bool entry(std::size_t id, Entry& entry, std::string& error) = 0;
};

// The dictionary that the command line names: "wordnet" (WordNet's files where WNSEARCHDIR
// says, else where Debian puts them), a directory of WordNet's files, the path of a dictd
// index (NAME.index beside NAME.dict.dz or NAME.dict), or the name of an installed dictd
// dictionary ("gcide", "freedict-fra-eng"). Null with a reason, an install hint included
// where one helps.
std::unique_ptr<Dictionary> open_dictionary(const std::string& name, std::string& error);

// A dictionary of the kind opened from the place, or null with the reason.
template <typename Kind>
std::unique_ptr<Dictionary> opened(const std::string& place, std::string& error) {
  auto dictionary = std::make_unique<Kind>();
  if (!dictionary->open(place, error)) return nullptr;
  return dictionary;
}

// A count with its thousands set off by commas, as the tool's messages give it: 61024 as
// "61,024". Cannot fail.
std::string digits_grouped(std::size_t number);

// One line for each dictionary of this machine that opens: its name (and dictd's), its
// languages, its headwords and its title, as --list shows them. Null-free; empty when there is
// none.
std::vector<std::string> installed_dictionaries();

// Where WordNet's files are: WNSEARCHDIR when it is set, else where Debian puts them.
std::string wordnet_home();

}  // namespace dict
