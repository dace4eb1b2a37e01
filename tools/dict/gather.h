// One day, one word, all of it: the articles a dictionary has for one headword (homographs, a
// noun and a verb, a main article and its "Same as" neighbours) made one entry, the main
// meaning first.
#pragma once

#include <string_view>
#include <vector>

#include "tools/dict/entry.h"

namespace dict {

// Whether the entry is only a pointer elsewhere ("See Parr.", "Same as Poor, the fish").
bool cross_reference_only(const Entry& entry);

// Whether the dictionary marks the sense obsolete or rare ([Obs.], [R.]).
bool marked_obsolete(const Sense& sense);
// Whether it marks the entry's first sense so.
bool marked_obsolete(const Entry& entry);

// The articles of one headword as one entry: the article that is the word's main meaning first
// (the word's own spelling before a variant such as "-head", an article of its own before a
// cross-reference or an obsolete one, then the fuller article), its headword, pronunciation and
// part of speech; then the senses of the others, each labelled with its part of speech where
// that differs, a sense said twice given once. Empty when there is no article with a sense.
Entry gather(std::vector<Entry> articles, std::string_view word);

}  // namespace dict
