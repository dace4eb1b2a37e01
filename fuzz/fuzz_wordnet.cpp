// Fuzz target: WordNet's files. The input is index.noun, a zero byte, then data.noun (the other
// parts' files empty); every headword's entry is read and laid out for the window.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/dict_fuzz.h"
#include "tools/dict/dictionary.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::size_t zero = bytes.find('\0');
  fuzzdict::put("index.noun", bytes.substr(0, zero));
  fuzzdict::put("data.noun", zero == std::string_view::npos ? "" : bytes.substr(zero + 1));
  for (const char* part : {"verb", "adj", "adv"}) {
    fuzzdict::put(std::string("index.") + part, "");
    fuzzdict::put(std::string("data.") + part, "");
  }
  std::string error;
  const std::unique_ptr<dict::Dictionary> wordnet = dict::open_wordnet(fuzzdict::scratch(), error);
  if (!wordnet) return 0;
  for (std::size_t id = 0; id < wordnet->headword_count() && id < 64; ++id) {
    dict::Entry entry;
    if (wordnet->entry(id, entry, error)) fuzzdict::expect_layout_fits(entry);
  }
  return 0;
}
