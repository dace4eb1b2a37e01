// Dictionary text as the characters a data-file source can hold: code page 437 glyphs that the
// screen draws as they are. Every other character becomes its nearest code page 437 form or is
// left out, and the tool reports how many were.
#pragma once

#include <string>
#include <string_view>

namespace dict {

// How many characters the conversion to code page 437 could not write as they are.
struct CharCount {
  long changed = 0;  // written in another form (œ as oe)
  long dropped = 0;  // left out, having no form at all
};

// The UTF-8 text in characters that a source can hold, spelt as a source spells them (UTF-8 of
// the glyphs). Blanks stand in for tabs and line ends; malformed UTF-8 is dropped.
std::string to_cp437(std::string_view utf8, CharCount& count);

// Whether every character of the text has a code page 437 form, exact or nearest: a
// pronunciation that has not is left out whole, as half a transcription misleads.
bool fully_shown(std::string_view utf8);

// The text with the accents of its letters taken off (é as e), through ICU's decomposition;
// the text itself when ICU cannot.
std::string without_accents(std::string_view utf8);

// The name of the script of the text's first character that has no form in code page 437
// ("Han"), or empty when every character has one.
std::string unshown_script(std::string_view utf8);

}  // namespace dict
