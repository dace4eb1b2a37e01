// The program's standard output and standard error streams. What is written shows at the
// cursor teletype fashion (BEL rings the bell); the front end receives the bytes too.
#pragma once

#include <cstddef>

#include "platform/frontend.h"

// Writes the bytes to the program's standard output or error (shown at the cursor as the
// console shows them). Cannot fail.
void dos_write(pc::Stream stream, const char* bytes, std::size_t count);
void dos_puts(pc::Stream stream, const char* text);  // no line feed is added
[[gnu::format(printf, 2, 3)]] void dos_printf(pc::Stream stream, const char* format, ...);
