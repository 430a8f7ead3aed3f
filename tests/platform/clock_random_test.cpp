/*
 * Checks that a VirtualClock moves only when told, keeps sleeping apart from advancing and rolls
 * the date at midnight, and that the system clock is monotonic and gives plausible times.
 */
#include <gtest/gtest.h>

#include "calendar/ole_date.h"
#include "platform/clock.h"

namespace kirrik {
namespace {

TEST(VirtualClock, SleepAdvancesAtOnceAndRollsTheDayOver) {
  // Day 45292, half a second before midnight.
  VirtualClock clock(45292, 86399.5);
  EXPECT_EQ(clock.today(), 45292);
  clock.sleep(250);
  EXPECT_EQ(clock.milliseconds(), 250u);
  EXPECT_EQ(clock.sleptMicroseconds(), 250000u);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 86399.75);
  clock.advance(500);  // advancing is not sleeping
  EXPECT_EQ(clock.sleptMicroseconds(), 250000u);
  // 250 ms slept plus 500 advanced puts it at 86399.5 + 0.75 = 86400.25 seconds, which rolls to
  // the next day at 0.25.
  EXPECT_EQ(clock.today(), 45293);
  EXPECT_DOUBLE_EQ(clock.secondsSinceMidnight(), 0.25);
}

TEST(SystemClock, IsMonotonicAndSleeps) {
  Clock& clock = systemClock();
  const auto before = clock.microseconds();
  clock.sleep(2);
  EXPECT_GE(clock.microseconds() - before, 2000u);
  EXPECT_GE(clock.secondsSinceMidnight(), 0.0);
  EXPECT_LT(clock.secondsSinceMidnight(), 86401.0);
  EXPECT_GT(clock.today(), oleDateFromCivil({2020, 1, 1}));
}

}  // namespace
}  // namespace kirrik
