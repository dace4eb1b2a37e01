// Fuzz target: FreeDict's articles (and any other dictd article, read the same way). The input
// is an article. No sense of the entry keeps a brace, a bracket or a grammar tag in angle
// brackets, and the entry can be written as kestravo-dict writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "fuzz/dict_checks.h"
#include "tools/dict/freedict.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view article(reinterpret_cast<const char*>(data), size);
  const dict::Entry entry = dict::parse_freedict(article);
  for (const dict::Sense& sense : entry.senses) {
    fuzz::require_none_of(sense.text, "{}[]");
    const std::size_t open = sense.text.find('<');
    if (open != std::string::npos && sense.text.find('>', open) != std::string::npos) std::abort();
  }
  fuzz::require_writable(entry);
  return 0;
}
