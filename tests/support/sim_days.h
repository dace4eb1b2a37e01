// Reading kestravo-sim's snapshots of a day's run, for the tests that run a whole data file day
// after day (a year of each installed dictionary, the bundled year of words): the screen at the
// closing prompt, its cells, and the checks that an entry fitted its pop-up.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

namespace kt {

constexpr int sim_screen_rows = 25;
constexpr int popup_first_row = 6;  // inside the border, 1-based
constexpr int popup_last_row = 24;
constexpr int popup_last_column = 79;

// The code points of a screen row, one string each.
inline std::vector<std::string> cells(const std::string& row) {
  std::vector<std::string> out;
  for (const char c : row) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) out.emplace_back();
    out.back() += c;
  }
  return out;
}

// Every screen of the run's snapshots ("=== N ..." lines, then the screen), as 25 rows each.
inline std::vector<std::vector<std::string>> sim_screens(const std::string& out) {
  std::vector<std::vector<std::string>> screens;
  for (std::size_t at = out.rfind("=== ", 0) == 0 ? 0 : out.find("\n=== "); at != std::string::npos;
       at = out.find("\n=== ", at + 1)) {
    const std::size_t start = out.find('\n', at + 1);
    if (start == std::string::npos || out.compare(at + (at == 0 ? 4 : 5), 4, "exit") == 0) break;
    std::vector<std::string> rows;
    for (std::size_t from = start + 1; from <= out.size() && rows.size() < sim_screen_rows;) {
      const std::size_t lf = std::min(out.find('\n', from), out.size());
      rows.push_back(out.substr(from, lf - from));
      from = lf + 1;
    }
    screens.push_back(rows);
  }
  return screens;
}

// The screen that shows the closing prompt; empty when no screen does.
inline std::vector<std::string> closing_screen(const std::string& out) {
  for (const std::vector<std::string>& screen : sim_screens(out))
    for (const std::string& row : screen)
      if (row.find("any key to end...") != std::string::npos) return screen;
  return {};
}

// The date of the day-th day from 1 January 2027, as kestravo-sim's --now takes it.
inline std::string date_of(int day) {
  std::tm when{};
  when.tm_year = 2027 - 1900;
  when.tm_mday = 1 + day;
  when.tm_hour = 12;
  std::mktime(&when);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &when);
  return text;
}

// The closing screen shows text from the pop-up's first row, where the entry began, so nothing
// ran past the last row and scrolled it away; and no line reached the last column, where it
// would wrap by itself.
inline void expect_fits_popup(const std::vector<std::string>& screen, const std::string& what) {
  ASSERT_EQ(screen.size(), static_cast<std::size_t>(sim_screen_rows)) << what << ": no closing prompt";
  const std::vector<std::string> first = cells(screen[popup_first_row - 1]);
  ASSERT_GT(first.size(), 3u) << what;
  EXPECT_EQ(first[1] + first[2], "  ") << what;
  EXPECT_NE(first[3], " ") << what << ": the pop-up's first row is blank";
  for (int row = popup_first_row; row <= popup_last_row; ++row)
    EXPECT_EQ(cells(screen[row - 1])[popup_last_column - 1], " ") << what << " row " << row;
}

}  // namespace kt
