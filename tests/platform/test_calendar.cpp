// The calendar: day counts and civil dates both ways across leap days, century years and 1970,
// and the dates the PC's clock can show.
#include <cstdint>

#include "platform/calendar.h"
#include "tests/support/table.h"

namespace {

struct Day {
  const char* label;
  int year, month, day;
  std::int64_t days;  // since 1970-01-01
};

// Day counts worked out apart from the code, by a calendar library of another language.
constexpr Day days[] = {
    {"the epoch", 1970, 1, 1, 0},
    {"the day before it", 1969, 12, 31, -1},
    {"a leap day of a year divisible by 400", 2000, 2, 29, 11016},
    {"a leap day", 2024, 2, 29, 19782},
    {"2100 is no leap year", 2100, 2, 28, 47540},
    {"so March follows February 28", 2100, 3, 1, 47541},
    {"a leap day four centuries back", 1600, 2, 29, -135081},
};

TEST(CalendarTest, DaysAndDatesAgreeBothWays) {
  kt::each_case(days, [](const Day& c) {
    EXPECT_EQ(pc::civil_ms(c.year, c.month, c.day, 0, 0, 0), c.days * pc::ms_per_day);
    const DosDate date = pc::date_of_day(c.days);
    EXPECT_EQ(date.year, c.year);
    EXPECT_EQ(date.month, c.month);
    EXPECT_EQ(date.day, c.day);
  });
}

TEST(CalendarTest, TimesOfDayAndTheDayTheyFallOn) {
  EXPECT_EQ(pc::civil_ms(2024, 2, 29, 23, 59, 58, 95), 1709251198950);
  EXPECT_EQ(pc::day_of_ms(1709251198950), 19782);
  EXPECT_EQ(pc::day_of_ms(0), 0);
  EXPECT_EQ(pc::day_of_ms(-1), -1);  // the last millisecond of 1969-12-31
  EXPECT_EQ(pc::day_of_ms(-pc::ms_per_day), -1);
}

TEST(CalendarTest, ValidDatesAreThoseThePcCanShow) {
  struct Case {
    const char* label;
    int year, month, day;
    bool valid;
  };
  const Case cases[] = {
      {"the first day", 1980, 1, 1, true},  {"the day before", 1979, 12, 31, false},
      {"the last day", 2099, 12, 31, true}, {"the day after", 2100, 1, 1, false},
      {"a leap day", 2024, 2, 29, true},    {"no leap day", 2023, 2, 29, false},
      {"2000 has one", 2000, 2, 29, true},  {"past a month of 30", 2026, 4, 31, false},
      {"month 13", 2026, 13, 1, false},     {"month 0", 2026, 0, 1, false},
      {"day 0", 2026, 1, 0, false},         {"a month of 31 days", 2026, 12, 31, true},
  };
  kt::each_case(cases, [](const Case& c) { EXPECT_EQ(pc::valid_date(c.year, c.month, c.day), c.valid); });
}

}  // namespace
