// kestravo-sim's --now: the text of a local date and time, read into civil milliseconds.
#include "tools/sim/now.h"

#include <ctime>
#include <string_view>

#include "platform/calendar.h"

namespace sim {

// Turns the --now text, or the real local time when it is empty, into civil milliseconds. The
// layout is checked character by character before any number is read, so the conversions meet
// digits only, and civil is set only on success.
bool parse_now(const std::string& text, std::int64_t& civil) {
  if (text.empty()) {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    civil =
        pc::civil_ms(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return true;
  }
  constexpr std::string_view layout = "dddd-dd-dd dd:dd:dd";
  if (text.size() != layout.size()) return false;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // A 'd' in the layout stands for one digit; other characters must match exactly, so
    // "2024-1-05" fails already by its length.
    if (layout[i] == 'd' ? !digit : text[i] != layout[i]) return false;
  }
  const auto field = [&text](std::size_t at, std::size_t length) { return std::stoi(text.substr(at, length)); };
  const int y = field(0, 4), mo = field(5, 2), d = field(8, 2), h = field(11, 2), mi = field(14, 2), s = field(17, 2);
  // Only upper limits are needed, as the layout admits no minus sign. A second of 60 is refused.
  if (!pc::valid_date(y, mo, d) || h > 23 || mi > 59 || s > 59) return false;
  civil = pc::civil_ms(y, mo, d, h, mi, s);
  return true;
}

}  // namespace sim
