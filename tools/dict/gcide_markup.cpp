// GCIDE's accent codes and braces made plain.
#include "tools/dict/gcide.h"

#include <cstring>

namespace dict {
namespace {

// The codes that stand for a whole character (or two), not for an accent on a letter.
constexpr Spelling codes[] = {
    {"ae", "æ"},       {"AE", "Æ"},       {"oe", "œ"},     {"OE", "Œ"},          {"root", "√"},     {"deg", "°"},
    {"sect", "§"},     {"para", "¶"},     {"frac12", "½"}, {"frac14", "¼"},      {"frac34", "¾"},   {"frac13", "1/3"},
    {"frac23", "2/3"}, {"frac18", "1/8"}, {"eth", "ð"},    {"thorn", "þ"},       {"dagger", "†"},   {"dag", "†"},
    {"mdash", "—"},    {"ndash", "–"},    {"sharp", "#"},  {"flat", "b"},        {"prime", "′"},    {"bprime", "″"},
    {"times", "×"},    {"divide", "÷"},   {"pound", "£"},  {"cent", "¢"},        {"cents", "¢"},    {"add", "ă"},
    {"edd", "ĕ"},      {"idd", "ĭ"},      {"odd", "ŏ"},    {"udd", "ŭ"},         {"asl", "a"},      {"esl", "e"},
    {"isl", "i"},      {"osl", "o"},      {"usl", "u"},    {"oomac", "oo"},      {"oocr", "oo"},    {"cced", "ç"},
    {"ntil", "ñ"},     {"ycr", "y"},      {"acr", "ă"},    {"ecr", "ĕ"},         {"icr", "ĭ"},      {"ocr", "ŏ"},
    {"ucr", "ŭ"},      {"sec", "″"},      {"min", "′"},    {"umlaut", "\u0308"}, {"hand", "->"},    {"pause", ""},
    {"imac", "ī"},     {"aum", "ä"},      {"ng", "ŋ"},     {"th", "th"},         {"yogh", "ȝ"},     {"schwa", "ə"},
    {"dsdot", "ḍ"},    {"zdot", "ż"},     {"lsdot", "ḷ"},  {"tsdo", "ṭ"},        {"nbsp", " "},     {"middot", "·"},
    {"ldqo", "“"},     {"rdqo", "”"},     {"rsquo", "’"},  {"lsquo", "‘"},       {"rarr", "->"},    {"larr", "<-"},
    {"divby", "÷"},    {"div", "÷"},      {"filig", "fi"}, {"ffllig", "ffl"},    {"fflig", "ff"},   {"break", ""},
    {"bar", "|"},      {"cuberoot", "∛"}, {"pounds", "£"}, {"natural", "♮"},     {"crescent", "☾"}, {"alpha", "α"},
    {"beta", "β"},     {"gamma", "γ"},    {"delta", "δ"},  {"epsilon", "ε"},     {"zeta", "ζ"},     {"eta", "η"},
    {"theta", "θ"},    {"iota", "ι"},     {"kappa", "κ"},  {"lambda", "λ"},      {"mu", "μ"},       {"nu", "ν"},
    {"xi", "ξ"},       {"omicron", "ο"},  {"pi", "π"},     {"rho", "ρ"},         {"sigma", "σ"},    {"sigmat", "ς"},
    {"tau", "τ"},      {"upsilon", "υ"},  {"phi", "φ"},    {"chi", "χ"},         {"psi", "ψ"},      {"omega", "ω"},
    {"digamma", "ϝ"},
};

// GCIDE's usage labels, as a reader takes them.
constexpr Spelling labels[] = {
    {"Obs.", "(obsolete)"},
    {"R.", "(rare)"},
    {"Obs. or R.", "(obsolete or rare)"},
    {"obsolete", "(obsolete)"},
    {"Archaic", "(archaic)"},
    {"archaic", "(archaic)"},
    {"Colloq.", "(colloquial)"},
    {"Slang", "(slang)"},
    {"slang", "(slang)"},
    {"informal", "(informal)"},
    {"vulgar", "(vulgar)"},
    {"Poetic", "(poetic)"},
    {"Prov. Eng.", "(dialect)"},
    {"Eng.", "(British)"},
    {"U.S.", "(US)"},
    {"U. S.", "(US)"},
    {"Scot.", "(Scottish)"},
    {"Local, U. S.", "(US, local)"},
    {"Obs. or Prov. Eng.", "(obsolete or dialect)"},
    {"Cant", "(cant)"},
    {"acronym", "(acronym)"},
    {"prenominal", ""},
    {"Low", "(vulgar)"},
};

// Whether the bracketed text names where an article came from ("1913 Webster", "PJC",
// "WordNet 1.5 +PJC"): an editor's note, no part of the text.
bool source_tag(std::string_view inside) {
  for (const std::string_view mark : {"Webster", "WordNet", "PJC", "RDH", "Century Dict", "Chambers"})
    if (inside.find(mark) != std::string_view::npos) return true;
  return inside == "AS" || inside == "JS" || inside == "MW";
}

struct Mark {
  char code;
  const char* combining;  // UTF-8 of the combining accent
};

// [=a] is a with a macron, ["o] o with a diaeresis: an accent code and the letters it goes on.
constexpr Mark marks[] = {
    {'=', "\u0304"}, {'"', "\u0308"}, {'`', "\u0300"}, {'\'', "\u0301"}, {'^', "\u0302"},
    {'~', "\u0303"}, {'.', "\u0307"}, {'*', "\u030A"}, {',', "\u0327"},
};

bool ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends the plain form of a bracketed code; false when the brackets hold plain text.
bool decode(std::string_view inside, std::string& out) {
  if (const char* text = spelt(codes, inside)) {
    out += text;
    return true;
  }
  if (inside.size() < 2 || inside.size() > 3) return false;
  // A breve after its letters: [i^] is ĭ, [oo^] is ŏŏ.
  if (inside.back() == '^' && ascii_letter(inside[0]) && (inside.size() == 2 || ascii_letter(inside[1]))) {
    for (const char letter : inside.substr(0, inside.size() - 1)) {
      out += letter;
      out += "\u0306";
    }
    return true;
  }
  for (std::size_t i = 1; i < inside.size(); ++i)
    if (!ascii_letter(inside[i])) return false;
  if (inside[0] == '-') {  // [-o]: a long vowel, as [=o]
    out.append(inside.substr(1));
    out += "\u0304";
    return true;
  }
  for (const Mark& mark : marks)
    if (inside[0] == mark.code) {
      out += inside[1];
      out += mark.combining;
      out.append(inside.substr(2));
      return true;
    }
  return false;
}

}  // namespace

std::string gcide_plain(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '{' || c == '}') continue;
    if (c == '[') {
      const std::size_t close = text.find(']', i + 1);
      const std::string_view inside =
          close == std::string_view::npos ? std::string_view() : text.substr(i + 1, close - i - 1);
      if (close != std::string_view::npos && close - i <= 10 && decode(inside, out)) {
        i = close;
        continue;
      }
      if (close != std::string_view::npos && inside.find('[') == std::string_view::npos) {
        const char* label = spelt(labels, inside);
        if (label != nullptr || source_tag(inside)) {
          out += label != nullptr ? label : "";
          i = close;
          continue;
        }
      }
    }
    out += c;
  }
  return out;
}

}  // namespace dict
