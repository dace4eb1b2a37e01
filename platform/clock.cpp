// Date, time of day, waits and the random generator.
#include "platform/clock.h"

#include "platform/calendar.h"
#include "platform/internal.h"
#include "platform/machine.h"

namespace {

std::uint32_t random_state = 0;

constexpr std::int64_t ns_per_ms = 1'000'000;

// The deadline the last wait ended at on the monotonic clock; -1 after a key wait. The next
// wait counts from it rather than from now when the program came back to wait within that
// wait's length, with only its own work (a frame drawn, a tone set) in between: so that work
// is not added to every wait, and a tune, a sweep or a marquee keeps its nominal length.
std::int64_t schedule_ns = -1;

std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

std::int64_t now_ms() { return pc::front_end().clock_ms(); }

// A wait of length_ns on the schedule.
void wait_on_schedule(std::int64_t length_ns) {
  const std::int64_t now = pc::front_end().monotonic_ns();
  const bool continues = schedule_ns >= 0 && now >= schedule_ns && now - schedule_ns < length_ns;
  pc::internal::wait_until_ns((continues ? schedule_ns : now) + length_ns);
}

}  // namespace

namespace pc::internal {
void reset_clock(const MachineConfig&) {
  random_state = 0;
  schedule_ns = -1;
}

void wait_until_ns(std::int64_t deadline_ns) {
  schedule_ns = deadline_ns;
  pc::front_end().sleep_until_ns(deadline_ns);
}

void end_schedule() { schedule_ns = -1; }

void schedule_from(std::int64_t at_ns) { schedule_ns = at_ns; }
}  // namespace pc::internal

DosDate get_date() { return pc::date_of_day(pc::day_of_ms(now_ms())); }

DosTime get_time() {
  const std::int64_t in_day = now_ms() - pc::day_of_ms(now_ms()) * pc::ms_per_day;
  return DosTime{static_cast<int>(in_day / 3'600'000), static_cast<int>(in_day / 60'000 % 60),
                 static_cast<int>(in_day / 1000 % 60), static_cast<int>(in_day / 10 % 100)};
}

std::int64_t time_now() { return floor_div(now_ms(), 1000); }

void wait_ms(std::uint16_t ms) {
  pc::show_screen();
  wait_on_schedule(std::int64_t{ms} * ns_per_ms);
}

void wait_secs(int n) {
  for (int i = 0; i < n; ++i) {
    const std::int64_t start = now_ms();
    const int hundredths = static_cast<int>(start / 10 % 100);
    const std::int64_t next_second = (floor_div(start, 1000) + 1) * 1000;
    // The end is a time of day: it is counted from now, not from the schedule.
    const std::int64_t ms = next_second + (hundredths > 90 ? 90 : hundredths) * 10 - start;
    if (ms <= 0) continue;
    pc::show_screen();
    pc::internal::wait_until_ns(pc::front_end().monotonic_ns() + ms * ns_per_ms);
  }
}

void rand_seed(std::uint16_t seed) { random_state = seed; }

int rand_next() {
  random_state = random_state * 22695477u + 1u;
  return static_cast<int>((random_state >> 16) & 0x7FFF);
}
