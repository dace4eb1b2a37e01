// Fuzz target: a FreeDict article (headword, pronunciation, grammar tags, translations, notes),
// read into an entry and laid out for the window, which it must fit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/dict_fuzz.h"
#include "tools/dict/freedict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view article(reinterpret_cast<const char*>(data), size);
  fuzzdict::expect_layout_fits(dict::parse_freedict(article));
  return 0;
}
