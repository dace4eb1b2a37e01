// The nearest code page 437 form of characters that code page 437 lacks.
#include "platform/nearest_cp437.h"

#include <array>

namespace pc {
namespace {

// U+00C0 to U+017F: the Latin letters with their accents taken off, where code page 437 does
// not have the accented letter itself (an empty cell: it has). Ç is here although the code page
// has it, because its byte (128) reads as a blank in a data file.
constexpr char32_t latin_first = 0xC0;
constexpr std::array<const char*, 0xC0> latin = {
    "A", "A", "A",  "A",  "",  "",  "",  "C", "E", "",   "E", "E", "I", "I", "I",  "I",  // U+00C0
    "D", "",  "O",  "O",  "O", "O", "",  "x", "O", "U",  "U", "U", "",  "Y", "Th", "",   // U+00D0
    "",  "",  "",   "a",  "",  "",  "",  "",  "",  "",   "",  "",  "",  "",  "",   "",   // U+00E0
    "d", "",  "",   "",   "",  "o", "",  "",  "o", "",   "",  "",  "",  "y", "th", "",   // U+00F0
    "A", "a", "A",  "a",  "A", "a", "C", "c", "C", "c",  "C", "c", "C", "c", "D",  "d",  // U+0100
    "D", "d", "E",  "e",  "E", "e", "E", "e", "E", "e",  "E", "e", "G", "g", "G",  "g",  // U+0110
    "G", "g", "G",  "g",  "H", "h", "H", "h", "I", "i",  "I", "i", "I", "i", "I",  "i",  // U+0120
    "I", "i", "IJ", "ij", "J", "j", "K", "k", "k", "L",  "l", "L", "l", "L", "l",  "L",  // U+0130
    "l", "L", "l",  "N",  "n", "N", "n", "N", "n", "'n", "N", "n", "O", "o", "O",  "o",  // U+0140
    "O", "o", "OE", "oe", "R", "r", "R", "r", "R", "r",  "S", "s", "S", "s", "S",  "s",  // U+0150
    "S", "s", "T",  "t",  "T", "t", "T", "t", "U", "u",  "U", "u", "U", "u", "U",  "u",  // U+0160
    "U", "u", "U",  "u",  "W", "w", "Y", "y", "Y", "Z",  "z", "Z", "z", "Z", "z",  "s",  // U+0170
};

struct Single {
  char32_t code_point;
  const char* form;
};

// Everything else that has a fair stand-in: punctuation and signs, and the few phonetic letters
// that a code page 437 glyph resembles closely (ɛ as ε, ɑ as α), so that some pronunciations
// can still be shown.
constexpr Single singles[] = {
    {U'\u00A4', "$"},      {U'\u00A6', "|"},      {U'\u00A8', "\""},     {U'\u00A9', "(c)"},    {U'\u00AE', "(R)"},
    {U'\u00AF', "-"},      {U'\u00B3', "3"},      {U'\u00B4', "'"},      {U'\u00B8', ","},      {U'\u00B9', "1"},
    {U'\u00BE', "3/4"},    {U'\u01CE', "a"},      {U'\u01D0', "i"},      {U'\u01D2', "o"},      {U'\u01D4', "u"},
    {U'\u0251', "\u03B1"}, {U'\u025B', "\u03B5"}, {U'\u0261', "g"},      {U'\u02B9', "'"},      {U'\u02BA', "\""},
    {U'\u02BB', "'"},      {U'\u02BC', "'"},      {U'\u02C8', "'"},      {U'\u02CC', ","},      {U'\u02D0', ":"},
    {U'\u02DC', "~"},      {U'\u2010', "-"},      {U'\u2011', "-"},      {U'\u2012', "-"},      {U'\u2013', "-"},
    {U'\u2014', "--"},     {U'\u2015', "--"},     {U'\u2018', "'"},      {U'\u2019', "'"},      {U'\u201A', ","},
    {U'\u201B', "'"},      {U'\u201C', "\""},     {U'\u201D', "\""},     {U'\u201E', "\""},     {U'\u201F', "\""},
    {U'\u2020', "+"},      {U'\u2022', "*"},      {U'\u2026', "..."},    {U'\u2030', "%o"},     {U'\u2032', "'"},
    {U'\u2033', "\""},     {U'\u2039', "<"},      {U'\u203A', ">"},      {U'\u2044', "/"},      {U'\u20AC', "EUR"},
    {U'\u2122', "TM"},     {U'\u2190', "<-"},     {U'\u2192', "->"},     {U'\u2194', "<->"},    {U'\u2212', "-"},
    {U'\u2215', "/"},      {U'\u2260', "/="},     {U'\u2713', "\u221A"}, {U'\u2714', "\u221A"}, {U'\uFB01', "fi"},
    {U'\uFB02', "fl"},
};

struct Accented {
  char32_t base;
  char32_t combining;
  char32_t letter;
};

// The accented letters that code page 437 has, as a base letter and a combining accent.
constexpr Accented accented[] = {
    {U'a', 0x300, U'à'}, {U'a', 0x301, U'á'}, {U'a', 0x302, U'â'}, {U'a', 0x308, U'ä'}, {U'a', 0x30A, U'å'},
    {U'e', 0x300, U'è'}, {U'e', 0x301, U'é'}, {U'e', 0x302, U'ê'}, {U'e', 0x308, U'ë'}, {U'i', 0x300, U'ì'},
    {U'i', 0x301, U'í'}, {U'i', 0x302, U'î'}, {U'i', 0x308, U'ï'}, {U'o', 0x300, U'ò'}, {U'o', 0x301, U'ó'},
    {U'o', 0x302, U'ô'}, {U'o', 0x308, U'ö'}, {U'u', 0x300, U'ù'}, {U'u', 0x301, U'ú'}, {U'u', 0x302, U'û'},
    {U'u', 0x308, U'ü'}, {U'y', 0x308, U'ÿ'}, {U'n', 0x303, U'ñ'}, {U'c', 0x327, U'ç'}, {U'A', 0x308, U'Ä'},
    {U'A', 0x30A, U'Å'}, {U'E', 0x301, U'É'}, {U'N', 0x303, U'Ñ'}, {U'O', 0x308, U'Ö'}, {U'U', 0x308, U'Ü'},
};

}  // namespace

std::string_view nearest_cp437(char32_t code_point) {
  if (code_point >= latin_first && code_point < latin_first + latin.size()) return latin[code_point - latin_first];
  for (const Single& single : singles)
    if (single.code_point == code_point) return single.form;
  return {};
}

char32_t compose_accent(char32_t base, char32_t combining) {
  for (const Accented& entry : accented)
    if (entry.base == base && entry.combining == combining) return entry.letter;
  return 0;
}

}  // namespace pc
