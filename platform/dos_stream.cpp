// The standard streams: on the screen teletype fashion, and to the front end.
#include "platform/dos_stream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/format.h"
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
  const std::string text = pc::vformat(format, args);
  va_end(args);
  dos_write(stream, text.data(), text.size());
}
