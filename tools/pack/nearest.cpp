// The nearest code page 437 glyph to a character that the code page lacks, for the refusal
// that names it.
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/cp437.h"
#include "tools/pack/pack.h"

namespace pack {
namespace {

struct Near {
  char32_t from;
  char to;  // ASCII, or a byte of code page 437 where the code page has a close glyph
};

// Punctuation and signs that authors' editors put in for the plain ones.
constexpr Near signs[] = {
    {U'\u2018', '\''},   {U'\u2019', '\''}, {U'\u201a', '\''}, {U'\u201b', '\''},   {U'\u2032', '\''},
    {U'\u201c', '"'},    {U'\u201d', '"'},  {U'\u201e', '"'},  {U'\u2033', '"'},    {U'\u2010', '-'},
    {U'\u2011', '-'},    {U'\u2012', '-'},  {U'\u2013', '-'},  {U'\u2014', '-'},    {U'\u2015', '-'},
    {U'\u2212', '-'},    {U'\u2026', '.'},  {U'\u00d7', 'x'},  {U'\u2044', '/'},    {U'\u00a9', 'c'},
    {U'\u00ae', 'R'},    {U'\u2122', 'T'},  {U'\u20ac', 'E'},  {U'\u2713', '\xFB'}, {U'\u2714', '\xFB'},
    {U'\u2022', '\xF9'}, {U'\u00b8', ','},  {U'\u02c6', '^'},  {U'\u02dc', '~'},    {U'\u2039', '<'},
    {U'\u203a', '>'},
};

// Latin-1 and Latin Extended-A letters from U+00C0 to U+017F without their marks ('?' where a
// letter has no plain form).
constexpr std::string_view latin_bases =
    "AAAAAAACEEEEIIII"   // U+00C0
    "DNOOOOO?OUUUUYTs"   // U+00D0
    "aaaaaaaceeeeiiii"   // U+00E0
    "dnooooo?ouuuuyty"   // U+00F0
    "AaAaAaCcCcCcCcDd"   // U+0100
    "DdEeEeEeEeEeGgGg"   // U+0110
    "GgGgHhHhIiIiIiIi"   // U+0120
    "IiJjJjKkkLlLlLlL"   // U+0130
    "lLlNnNnNnnNnOoOo"   // U+0140
    "OoOoRrRrRrSsSsSs"   // U+0150
    "SsTtTtTtUuUuUuUu"   // U+0160
    "UuUuWwYyYZzZzZzs";  // U+0170

}  // namespace

std::optional<unsigned char> nearest_cp437(char32_t code_point) {
  for (const Near& n : signs)
    if (n.from == code_point) return static_cast<unsigned char>(n.to);
  if (code_point >= 0xC0 && code_point < 0xC0 + latin_bases.size()) {
    const char base = latin_bases[code_point - 0xC0];
    if (base == '?') return std::nullopt;
    return static_cast<unsigned char>(base);
  }
  // A full-width form of an ASCII character.
  if (code_point >= 0xFF01 && code_point <= 0xFF5E) return static_cast<unsigned char>(code_point - 0xFF01 + '!');
  return std::nullopt;
}

}  // namespace pack
