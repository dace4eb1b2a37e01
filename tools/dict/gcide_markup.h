// GCIDE's markup made plain: its accent codes, entities and braces.
#pragma once

#include <string>
#include <string_view>

namespace dict {

// GCIDE's markup in a piece of text made plain: accent codes as the accented letters (as
// Unicode; transliteration comes later), braces taken off.
std::string gcide_plain(std::string_view text);

}  // namespace dict
