// Fuzz target: a dictd text in dictzip form (gzip with its table of chunks), opened and read at
// places the input's last bytes choose. No read may give more than it was asked for, nor more
// than an article's cap.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/dict_fuzz.h"
#include "tools/dict/dict_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 8) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size - 8);
  dict::DictText text;
  std::string error;
  if (!text.open(fuzzdict::put("fuzz.dict.dz", bytes), error)) {
    if (error.empty()) std::abort();
    return 0;
  }
  for (std::size_t read = 0; read < 4; ++read) {
    const std::uint64_t offset = text.size() == 0 ? 0 : data[size - 8 + 2 * read] * text.size() / 256;
    const std::uint64_t length = static_cast<std::uint64_t>(data[size - 7 + 2 * read]) << (read * 6);
    std::string out;
    if (text.read(offset, std::min<std::uint64_t>(length, text.size() - offset), out, error) &&
        (out.size() > length || out.size() > dict::article_max))
      std::abort();
  }
  return 0;
}
