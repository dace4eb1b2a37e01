// Bracketed number lists: "[3,10]" after a code letter or a command name.
#include "screen/cterp_args.h"

#include <cctype>
#include <cstring>

#include "screen/internal.h"

namespace {

constexpr int max_values = 7;
constexpr int work_size = 30;  // at most 28 characters between the brackets, the ']' and a NUL

// One number as "%d" reads it: leading white space, an optional sign, decimal digits. The value
// is taken in 16 bits, wrapping like the machine's int. False when there are no digits.
bool read_number(const char*& s, std::int16_t& value) {
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*s))) return false;
  std::uint16_t v = 0;
  for (; std::isdigit(static_cast<unsigned char>(*s)); ++s)
    v = static_cast<std::uint16_t>(v * 10u + static_cast<unsigned>(*s - '0'));
  if (negative) v = static_cast<std::uint16_t>(0u - v);
  value = static_cast<std::int16_t>(v);
  return true;
}

// Reads "%d,%d,%d,%d,%d,%d,%d": a comma must follow a number directly; reading stops at the
// first character that does not fit, and the values not read keep their -1.
void read_list(const char* s, std::int16_t (&values)[max_values]) {
  for (int i = 0; i < max_values; ++i) {
    if (i > 0) {
      if (*s != ',') return;
      ++s;
    }
    if (!read_number(s, values[i])) return;
  }
}

}  // namespace

int cterp_int_args(const char*& pos, std::int16_t* a, std::int16_t* b, std::int16_t* c, std::int16_t* d,
                   std::int16_t* e, std::int16_t* f, std::int16_t* g) {
  std::int16_t values[max_values] = {-1, -1, -1, -1, -1, -1, -1};
  int found = 0;
  // Over the current character and the '[' place; a list that would start past the end of the
  // text has no ']'.
  if (step_within(pos, 2) == 2) {
    const char* close = std::strchr(pos, ']');
    if (close != nullptr) {
      // A longer list is read from its first 28 characters; the buffer is never overrun.
      char work[work_size] = {};
      const std::size_t n = static_cast<std::size_t>(close - pos) + 1;
      std::memcpy(work, pos, n < work_size - 1 ? n : work_size - 1);
      read_list(work, values);
      pos = close;
      found = 1;
    }
  }
  std::int16_t* const refs[max_values] = {a, b, c, d, e, f, g};
  for (int i = 0; i < max_values; ++i) {
    if (refs[i] != nullptr) *refs[i] = values[i];
  }
  return found;
}
