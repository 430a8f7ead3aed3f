#include "calendar/ole_date.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kirrik {
namespace {

TEST(OleDate, ShowsTheCalendarDayOfADayCount) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const struct {
    OleDate date;
    const char* text;
  } cases[] = {
      {0, "1899-12-30"},
      {1, "1899-12-31"},
      {60, "1900-02-28"},  // 1900 was no leap year
      {36526, "2000-01-01"},
      {36585, "2000-02-29"},  // 2000 was one
      {46369, "2026-12-13"},
      {1.9, "1899-12-31"},   // the time of day does not change the day
      {-1.5, "1899-12-29"},  // below zero the fraction is the time, too
      {kFirstOleDay, "100-01-01"},
      {kLastOleDay, "9999-12-31"},
      // What a damaged file may hold still gives a date that can be shown.
      {std::nan(""), "1899-12-30"},
      {kInf, "9999-12-31"},
      {-kInf, "100-01-01"},
      {1e300, "9999-12-31"},
  };
  for (const auto& c : cases) EXPECT_EQ(dateText(c.date), c.text) << c.date;
}

TEST(OleDate, CalendarDayAndDayCountAreInverses) {
  for (int32_t day = kFirstOleDay; day <= kLastOleDay; day += 97) {
    const CivilDate civil = civilFromOleDate(day);
    ASSERT_EQ(oleDateFromCivil(civil), day) << civil.year << "-" << civil.month << "-" << civil.day;
  }
  EXPECT_EQ(oleDateFromCivil({2026, 12, 13}), 46369);
}

}  // namespace
}  // namespace kirrik
