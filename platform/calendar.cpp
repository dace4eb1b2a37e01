// Civil dates and day counts, by the era arithmetic of 400-year cycles (146097 days each).
#include "platform/calendar.h"

namespace pc {
namespace {

// Days from 0000-03-01 to 1970-01-01: the eras start in March, so a leap day ends its year.
constexpr std::int64_t days_to_1970 = 719468;

// Rounds down where plain division rounds toward zero, so a time before 1970 lands on the day it
// belongs to: -1 ms gives day -1, not 0.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool valid_date(int year, int month, int day) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month was checked above, so the index stays within the table.
  return day <= (month == 2 && leap ? 29 : days[month - 1]);
}

std::int64_t civil_ms(int year, int month, int day, int hour, int minute, int second, int hundredths) {
  const int y = year - (month <= 2 ? 1 : 0);
  // Division truncates, so a negative year is first moved down by 399: year -1 falls in era -1,
  // not 0.
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  // Day of the year counted from 1 March, which is 0; 1 January gives (153 * 10 + 2) / 5 = 306.
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const std::int64_t days = static_cast<std::int64_t>(era) * 146097 + doe - days_to_1970;
  return ((days * 24 + hour) * 60 + minute) * 60'000 + second * 1000 + hundredths * 10;
}

std::int64_t day_of_ms(std::int64_t ms) { return floor_div(ms, ms_per_day); }

DosDate date_of_day(std::int64_t days) {
  days += days_to_1970;
  const std::int64_t era = floor_div(days, 146097);
  const std::int64_t doe = days - era * 146097;
  // Takes out the leap days before dividing; otherwise day 1460, a 29 February, would give year 4
  // instead of 3.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  // January and February close the March-based year, so they belong to the next civil one.
  const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
  return DosDate{year, month, day};
}

}  // namespace pc
