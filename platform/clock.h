// The clock: date, time of day, calendar seconds and waits; and the random generator.
#pragma once

#include <cstdint>

// A date and a time of day as DOS gives them.
struct DosDate {
  int year = 1980, month = 1, day = 1;  // four-digit year, 1-12, 1-31
};
struct DosTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};

// The local date and time of day from the front end's clock. Cannot fail.
DosDate get_date();
DosTime get_time();
// Seconds since 1970-01-01 00:00 of the local date and time.
std::int64_t time_now();
// Waits that long; keys are not looked at. The screen is shown first.
void wait_ms(std::uint16_t ms);
// n times: waits until the second of the time of day changes, then until the hundredths
// reach those read at the start, or 90 when those were above 90.
void wait_secs(int n);

// The random generator: 32-bit state; rand_seed sets it; rand_next steps it to
// state * 22695477 + 1 and returns bits 16-30 (0 to 32767).
void rand_seed(std::uint16_t seed);
int rand_next();
