// Fuzz target: kestravo-sim's option values from the command line. The first byte chooses
// --keys (a key script) or --now (a date and time); the rest is the value. A value either
// reads or is refused (a key script with a reason); a date it reads names a real moment.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "frontend/headless/headless.h"
#include "frontend/headless/key_script.h"
#include "tools/sim/now.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string value(reinterpret_cast<const char*>(data + 1), size - 1);
  if ((data[0] & 1) == 0) {
    std::vector<pc::Key> keys;
    std::string error;
    if (!pc::parse_key_script(value, keys, error) && error.empty()) std::abort();  // refused without a reason
    return 0;
  }
  if (value.empty()) return 0;  // the real clock
  std::int64_t civil = 0;
  if (!sim::parse_now(value, civil)) return 0;
  // Accepted: 1980-01-01 00:00:00 to 2099-12-31 23:59:59.
  if (civil < pc::civil_ms(1980, 1, 1, 0, 0, 0) || civil > pc::civil_ms(2099, 12, 31, 23, 59, 59)) std::abort();
  return 0;
}
