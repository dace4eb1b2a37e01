// Fuzz target: GCIDE's markup and article layout, read into an entry and laid out for the
// window, which it must fit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/dict_fuzz.h"
#include "tools/dict/gcide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view article(reinterpret_cast<const char*>(data), size);
  dict::gcide_plain(article);
  fuzzdict::expect_layout_fits(dict::parse_gcide(article));
  return 0;
}
