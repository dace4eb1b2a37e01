// Fuzz target: a dictd index (NAME.index) as kestravo-dict reads it, then the words matched
// against it. A line it takes must give back a headword within the file.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/dict_fuzz.h"
#include "tools/dict/dict_index.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  dict::DictIndex index;
  std::string error;
  if (!index.load(fuzzdict::put("fuzz.index", bytes), error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  for (std::size_t i = 0; i < index.size(); ++i)
    if (index.word(i).size() > size) std::abort();
  const auto found = index.matches({"a", "zorb", std::string(index.word(0))});
  if (found.size() != 3 || found[2].empty()) std::abort();  // the first headword matches itself
  return 0;
}
