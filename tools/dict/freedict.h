// FreeDict's articles as dictd serves them: "headword /IPA/ <n, masc>", then the translations,
// numbered when there are several, and indented notes and cross-references ("see: {...}",
// "Synonym: {...}", "Note: ..."). Any other dictd article is read the same way: its first line
// names the word, the lines after it are its senses.
#pragma once

#include <string_view>

#include "tools/dict/entry.h"

namespace dict {

// A FreeDict article (headword line, pronunciation, grammar, numbered senses) as an entry;
// what it cannot read is left out, never an error (an empty entry at worst).
Entry parse_freedict(std::string_view article);

}  // namespace dict
