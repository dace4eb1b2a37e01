// GCIDE's accent codes and braces made plain.
#include "tools/dict/gcide.h"

#include <cstring>

namespace dict {
namespace {

// The codes that stand for a whole character (or two), not for an accent on a letter.
constexpr Spelling codes[] = {
    {"ae", "æ"},       {"AE", "Æ"},       {"oe", "œ"},     {"OE", "Œ"},          {"root", "√"},   {"deg", "°"},
    {"sect", "§"},     {"para", "¶"},     {"frac12", "½"}, {"frac14", "¼"},      {"frac34", "¾"}, {"frac13", "1/3"},
    {"frac23", "2/3"}, {"frac18", "1/8"}, {"eth", "ð"},    {"thorn", "þ"},       {"dagger", "†"}, {"dag", "†"},
    {"mdash", "—"},    {"ndash", "–"},    {"sharp", "#"},  {"flat", "b"},        {"prime", "′"},  {"bprime", "″"},
    {"times", "×"},    {"divide", "÷"},   {"pound", "£"},  {"cent", "¢"},        {"cents", "¢"},  {"add", "ă"},
    {"edd", "ĕ"},      {"idd", "ĭ"},      {"odd", "ŏ"},    {"udd", "ŭ"},         {"asl", "a"},    {"esl", "e"},
    {"isl", "i"},      {"osl", "o"},      {"usl", "u"},    {"oomac", "oo"},      {"oocr", "oo"},  {"cced", "ç"},
    {"ntil", "ñ"},     {"ycr", "y"},      {"acr", "ă"},    {"ecr", "ĕ"},         {"icr", "ĭ"},    {"ocr", "ŏ"},
    {"ucr", "ŭ"},      {"sec", "″"},      {"min", "′"},    {"umlaut", "\u0308"}, {"hand", "->"},  {"pause", ""},
};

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
  for (std::size_t i = 1; i < inside.size(); ++i)
    if (!ascii_letter(inside[i])) return false;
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
      if (close != std::string_view::npos && close - i <= 8 && decode(text.substr(i + 1, close - i - 1), out)) {
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace dict
