// Fuzz target: kestravo-pack's round trip. The first byte chooses UTF-8 or raw sources; the
// rest is a source. Whatever encode accepts must decode to that same source, read back from
// the data file as the program reads it (a CR LF line end of the source comes back as LF, as
// encode reads it); a source refused must name at least one problem. The data file is kept
// in memory and decoded there, so nothing is left on the disk.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pack/pack.h"

namespace {

// The source as encode reads it: each CR LF line end a line feed.
std::string with_lf_ends(std::string_view source) {
  std::string lines;
  for (std::size_t i = 0; i < source.size(); ++i)
    if (!(source[i] == '\r' && i + 1 < source.size() && source[i + 1] == '\n')) lines += source[i];
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool raw = (data[0] & 1) != 0;
  const std::string_view source(reinterpret_cast<const char*>(data + 1), size - 1);
  std::string stored;
  std::vector<pack::Problem> problems;
  if (!pack::encode_source(source, raw, stored, problems)) {
    if (problems.empty()) std::abort();  // refused without a reason
    return 0;
  }
  if (pack::decode_bytes(stored, raw) != with_lf_ends(source)) std::abort();  // decode(encode(x)) must give x
  return 0;
}
