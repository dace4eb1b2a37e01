// Fuzz target: GCIDE's articles. The input is an article. Its markup made plain holds no brace
// and is at most twice as long (the longest code's text is half as long again as the code);
// the entry read from it keeps no brace, bracket, backslash or grave of GCIDE's markup in its
// senses, example and part of speech, and can be written as kestravo-dict writes it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/dict_checks.h"
#include "tools/dict/gcide.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view article(reinterpret_cast<const char*>(data), size);
  const std::string plain = dict::gcide_plain(article);
  fuzz::require_none_of(plain, "{}");
  if (plain.size() > 2 * article.size()) std::abort();
  const dict::Entry entry = dict::parse_gcide(article);
  fuzz::require_none_of(entry.headword, "{}");
  constexpr std::string_view markup = "{}[]\\`";
  fuzz::require_none_of(entry.part_of_speech, markup);
  fuzz::require_none_of(entry.example, markup);
  for (const dict::Sense& sense : entry.senses) fuzz::require_none_of(sense.text, markup);
  fuzz::require_writable(entry);
  return 0;
}
