// The standard streams: on the screen teletype fashion, and to the front end.
#include "platform/dos_stream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/machine.h"
#include "platform/video.h"

void dos_write(pc::Stream stream, const char* bytes, std::size_t count) {
  pc::front_end().stream_output(stream, bytes, count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto ch = static_cast<std::uint8_t>(bytes[i]);
    if (ch == '\n') bios_teletype('\r');  // text-mode streams write a line feed as CR LF
    bios_teletype(ch);
  }
}

void dos_puts(pc::Stream stream, const char* text) { dos_write(stream, text, std::strlen(text)); }

void dos_printf(pc::Stream stream, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length > 0) {
    std::string text(static_cast<std::size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    dos_write(stream, text.data(), text.size());
  }
  va_end(args);
}
