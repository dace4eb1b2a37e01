// kestravo-sim's --now option.
#pragma once

#include <cstdint>
#include <string>

namespace sim {

// "YYYY-MM-DD HH:MM:SS" as local civil milliseconds; empty means now, by the real clock. The
// text must have exactly that layout and name a real date (years 1980 to 2099): a day past its
// month's end would otherwise run as a day of the next month. False for any other text.
bool parse_now(const std::string& text, std::int64_t& civil);

}  // namespace sim
