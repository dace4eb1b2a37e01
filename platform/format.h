// printf-style formatting into a string of the right length.
#pragma once

#include <cstdarg>
#include <string>

namespace pc {
// The text that vprintf would print; empty on a format error.
std::string vformat(const char* format, va_list args);
}  // namespace pc
