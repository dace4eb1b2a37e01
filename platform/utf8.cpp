// Decoding UTF-8 one character at a time, saying exactly how many bytes a broken one takes, so
// that a reader can skip it and go on.
#include "platform/utf8.h"

namespace pc {
namespace {

// The number of bytes a character with this lead byte has; 0 for a byte that is no lead.
std::size_t sequence_length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead < 0xC2) return 0;  // a continuation byte, or the lead of an overlong 2-byte form
  if (lead < 0xE0) return 2;
  if (lead < 0xF0) return 3;
  if (lead < 0xF5) return 4;
  return 0;  // beyond U+10FFFF whatever follows
}

bool is_scalar(char32_t cp, std::size_t length) {
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  return !overlong && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF);
}

}  // namespace

Utf8Char utf8_decode(std::string_view bytes) {
  using Status = Utf8Char::Status;
  const auto lead = static_cast<std::uint8_t>(bytes[0]);
  const std::size_t length = sequence_length(lead);
  if (length == 0) return Utf8Char{Status::malformed, 0, 1};
  if (length == 1) return Utf8Char{Status::ok, lead, 1};
  char32_t cp = lead & (0x3F >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return Utf8Char{Status::truncated, 0, bytes.size()};
    const auto next = static_cast<std::uint8_t>(bytes[i]);
    if ((next & 0xC0) != 0x80) return Utf8Char{Status::malformed, 0, i};
    cp = cp << 6 | (next & 0x3F);
  }
  return Utf8Char{is_scalar(cp, length) ? Status::ok : Status::not_scalar, cp, length};
}

}  // namespace pc
