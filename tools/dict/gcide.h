// GCIDE's articles as dictd serves them: "Word \Pro*nun"ci*a`tion\, n. [Etymology.]" and then
// numbered senses, notes, quotations and phrases, with GCIDE's own accent codes ([=a], ["o],
// [ae]) and braces around cross-references.
#pragma once

#include <string>
#include <string_view>

#include "tools/dict/entry.h"
#include "tools/dict/gcide_markup.h"

namespace dict {

// Whether the article is laid out as GCIDE lays them out.
bool looks_like_gcide(std::string_view article);

// The entry of a GCIDE article: its first headword only (an article may hold several).
Entry parse_gcide(std::string_view article);

}  // namespace dict
