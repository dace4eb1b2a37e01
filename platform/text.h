// Letter case as the PC's C library has it: only the letters a-z and A-Z have a case; every
// other byte (the code page's accented letters among them) stays as it is, whatever locale
// the process runs in.
#pragma once

namespace pc {

// c in upper (lower) case when it is an ASCII letter; every other byte as it is.
constexpr char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
constexpr char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Upper-cases a NUL-terminated text where it stands.
void upper_case(char* text);

}  // namespace pc
