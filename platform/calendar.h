// The calendar: civil dates (proleptic Gregorian) and the days and milliseconds since
// 1970-01-01 that the clocks count in.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace pc {

// A civil day, as the clock counts it (no leap seconds).
inline constexpr std::int64_t ms_per_day = 86'400'000;

// True when the year, month and day name a day of the calendar that the emulated PC's clock
// can show (years 1980 to 2099); false for a day past its month's end or out of that range.
bool valid_date(int year, int month, int day);

// Local civil time as milliseconds since 1970-01-01 00:00:00. Any date is counted, none refused.
std::int64_t civil_ms(int year, int month, int day, int hour, int minute, int second, int hundredths = 0);

// The day a time in milliseconds since 1970-01-01 falls on, counted from that day (an earlier
// time gives a negative day); and the civil date of such a day. Neither can fail.
std::int64_t day_of_ms(std::int64_t ms);
DosDate date_of_day(std::int64_t days);

}  // namespace pc
