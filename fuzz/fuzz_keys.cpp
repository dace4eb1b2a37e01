// Fuzz target: the terminal's key parser. The first byte chooses UTF-8 or Latin-1 input and
// how the rest arrives (whole, or in pieces whose lengths the following bytes give, with an
// escape delay passing between some of them), as a terminal delivers bytes. Afterwards no
// byte may be held once the delay has passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "frontend/terminal/key_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = data[0];
  pc::KeyParser parser((mode & 1) != 0);
  if ((mode & 2) != 0) parser.add_sequence("\x1b[99~", pc::Key{0, 0x3B});  // a terminfo form
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<pc::Key> keys;
  if ((mode & 4) == 0) {
    parser.feed(bytes, keys);
  } else {
    for (std::size_t at = 0; at < bytes.size();) {
      const std::size_t piece = 1 + static_cast<std::uint8_t>(bytes[at]) % 8;
      parser.feed(bytes.substr(at, piece), keys);
      if ((static_cast<std::uint8_t>(bytes[at]) & 0x80) != 0) parser.timeout(keys);
      at += piece;
    }
  }
  parser.timeout(keys);
  if (parser.pending()) std::abort();  // the delay passed: nothing may stay held
  return 0;
}
