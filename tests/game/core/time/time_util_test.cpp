#include "game/core/time/time_util.h"

#include <gmock/gmock.h>

#include "tests/support/harness.h"

namespace game {
namespace {

constexpr int HOUR = 3600;

TEST(TimeUtilTest, ReadsTheCalendarInTheZoneItIsGiven) {
  struct Case {
    int64_t unix;
    int offset;
    int year, month, day, hour, minute, second, dayOfYear;
  };
  const Case cases[] = {
      {0, 0, 1970, 1, 1, 0, 0, 0, 1},
      {-1, 0, 1969, 12, 31, 23, 59, 59, 365},
      {1'709'164'800, 0, 2024, 2, 29, 0, 0, 0, 60},      // a leap day
      {1'735'689'540, 0, 2024, 12, 31, 23, 59, 0, 366},  // the last day of a leap year
      {1'735'689'540, 2 * HOUR, 2025, 1, 1, 1, 59, 0, 1},
      {1'749'988'800, -13 * HOUR, 2025, 6, 14, 23, 0, 0, 165},
  };
  for (const Case& c : cases) {
    const DateTime time = DateTime::At(c.unix, c.offset);
    SCOPED_TRACE(c.unix);
    EXPECT_EQ(time.unixSeconds, c.unix);
    EXPECT_EQ(time.offsetSeconds, c.offset);
    EXPECT_EQ((std::array{time.year, time.month, time.day, time.hour, time.minute, time.second,
                          time.dayOfYear}),
              (std::array{c.year, c.month, c.day, c.hour, c.minute, c.second, c.dayOfYear}));
  }
}

TEST(TimeUtilTest, DiffDayComparesCalendarDates) {
  const int64_t newYearsEve = 1'735'689'540;  // 31 December 2024, 23:59 UTC
  const DateTime lateOnEve = DateTime::At(newYearsEve, 0);
  EXPECT_TRUE(TimeUtil::DiffDay(lateOnEve, DateTime::At(newYearsEve + 120, 0)));
  // 1 January of 2024 and of 2025 share the day of the year only.
  EXPECT_TRUE(TimeUtil::DiffDay(DateTime::At(1'704'067'200, 0), DateTime::At(1'735'689'600, 0)));
  EXPECT_FALSE(TimeUtil::DiffDay(DateTime::At(newYearsEve - 23 * HOUR, 0), lateOnEve));
  // Each side is read in its own zone: the same instant is two dates in two zones.
  EXPECT_TRUE(TimeUtil::DiffDay(lateOnEve, DateTime::At(newYearsEve, HOUR)));
}

TEST(TimeUtilTest, NextDayStartIsTheFollowingLocalMidnight) {
  const int64_t midnight = 1'749'945'600;  // 15 June 2025, 00:00 UTC
  EXPECT_EQ(TimeUtil::NextDayStart(DateTime::At(midnight, 0)), midnight + 86400);
  EXPECT_EQ(TimeUtil::NextDayStart(DateTime::At(midnight + 86399, 0)), midnight + 86400);
  // At two hours ahead of UTC, 23:00 UTC is already 01:00 of the next day.
  EXPECT_EQ(TimeUtil::NextDayStart(DateTime::At(midnight + 23 * HOUR, 2 * HOUR)),
            midnight + 2 * 86400 - 2 * HOUR);
}

TEST(TimeUtilTest, ClocksFollowTheWallClockAndItsZone) {
  test::Harness harness;
  harness.clock.now = 1'749'988'800;
  harness.clock.utcOffset = 9 * HOUR;
  EXPECT_EQ(TimeUtil::now(), 1'749'988'800);
  EXPECT_EQ(TimeUtil::timestampSecond(), 1'749'988'800);
  const DateTime local = TimeUtil::TimeFromUnixTimeSeconds(TimeUtil::now());
  EXPECT_EQ(local.hour, 21);
  EXPECT_EQ(local.offsetSeconds, 9 * HOUR);

  harness.clock.now = 4'294'967'296.0;  // past the range of a 32-bit count
  EXPECT_EQ(TimeUtil::now(), 4'294'967'296);
  EXPECT_EQ(TimeUtil::timestampSecond(), std::numeric_limits<int32_t>::max());
}

}  // namespace
}  // namespace game
