// Date, time of day, waits and the random generator.
#include "platform/clock.h"

#include "platform/internal.h"
#include "platform/machine.h"

namespace {

std::uint32_t random_state = 0;

constexpr std::int64_t ms_per_day = 86'400'000;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The civil date of a day count since 1970-01-01 (proleptic Gregorian).
DosDate date_of_day(std::int64_t days) {
  days += 719468;
  const std::int64_t era = floor_div(days, 146097);
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return DosDate{year, month, day};
}

std::int64_t now_ms() { return pc::front_end().clock_ms(); }

void pass(std::int64_t ms) {
  if (ms <= 0) return;
  pc::show_screen();
  pc::front_end().sleep_ms(static_cast<std::uint32_t>(ms));
}

}  // namespace

namespace pc::internal {
void reset_clock(const MachineConfig&) { random_state = 0; }
}  // namespace pc::internal

DosDate get_date() { return date_of_day(floor_div(now_ms(), ms_per_day)); }

DosTime get_time() {
  const std::int64_t in_day = now_ms() - floor_div(now_ms(), ms_per_day) * ms_per_day;
  return DosTime{static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                 static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day / 10 % 100)};
}

std::int64_t time_now() { return floor_div(now_ms(), 1000); }

void wait_ms(std::uint16_t ms) {
  pc::show_screen();
  pc::front_end().sleep_ms(ms);
}

void wait_secs(int n) {
  for (int i = 0; i < n; ++i) {
    const std::int64_t start = now_ms();
    const int hundredths = static_cast<int>(start / 10 % 100);
    const std::int64_t next_second = (floor_div(start, 1000) + 1) * 1000;
    pass(next_second + (hundredths > 90 ? 90 : hundredths) * 10 - start);
  }
}

void rand_seed(std::uint16_t seed) { random_state = seed; }

int rand_next() {
  random_state = random_state * 22695477u + 1u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}
