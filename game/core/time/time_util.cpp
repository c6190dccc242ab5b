/*
 * Turns Unix seconds into calendar fields and day boundaries. `At` does the calendar arithmetic
 * without any time zone lookup; `TimeFromUnixTimeSeconds` feeds it the wall clock's offset, and
 * `DiffDay` and `NextDayStart` work on the fields it filled in.
 */
#include "game/core/time/time_util.h"

#include <algorithm>
#include <limits>

#include "engine/core/time.h"

namespace game {

namespace {

// Rounds down where plain division rounds towards zero. Second -1 thus falls on day -1 at second
// 86399, which is 23:59:59 on 31 December 1969.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a % b < 0) != (b < 0)); }

// Leaves a few thousand years of headroom on either side, so that no step below can overflow.
constexpr int64_t LIMIT = int64_t{1} << 52;

}  // namespace

DateTime DateTime::At(int64_t unixSeconds, int offsetSeconds) {
  DateTime time;
  time.unixSeconds = unixSeconds;
  time.offsetSeconds = offsetSeconds;
  // Only the calendar fields come from the clamped instant; `unixSeconds` keeps the value it was
  // given.
  const int64_t local = std::clamp(unixSeconds, -LIMIT, LIMIT) + offsetSeconds;
  const int64_t days = FloorDiv(local, TimeUtil::SECONDS_PER_DAY);
  const int64_t secondOfDay = local - days * TimeUtil::SECONDS_PER_DAY;
  time.hour = static_cast<int>(secondOfDay / 3600);
  time.minute = static_cast<int>(secondOfDay / 60 % 60);
  time.second = static_cast<int>(secondOfDay % 60);

  // The proleptic Gregorian calendar in eras of 400 years, counted from 1 March of year 0.
  const int64_t shifted = days + 719468;
  const int64_t era = FloorDiv(shifted, 146097);
  const int64_t dayOfEra = shifted - era * 146097;
  // Takes out the leap days passed so far, so that 365 divides evenly: day 1460, a 29 February,
  // gives 1459 / 365 = 3 and stays in year 3.
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfMarchYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Five months from March span 153 days. Day 31 gives 157 / 153 = 1, April, and the next line
  // makes it the 1st.
  const int64_t monthFromMarch = (5 * dayOfMarchYear + 2) / 153;
  time.day = static_cast<int>(dayOfMarchYear - (153 * monthFromMarch + 2) / 5 + 1);
  time.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  time.year = static_cast<int>(yearOfEra + era * 400 + (time.month <= 2));

  const bool leap = (time.year % 4 == 0 && time.year % 100 != 0) || time.year % 400 == 0;
  constexpr int DAYS_BEFORE_MONTH[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  time.dayOfYear = DAYS_BEFORE_MONTH[time.month - 1] + time.day + (leap && time.month > 2);
  return time;
}

int64_t TimeUtil::now() { return engine::Time::wallClock().UnixSeconds(); }

int32_t TimeUtil::timestampSecond() {
  return static_cast<int32_t>(std::clamp<int64_t>(now(), std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

DateTime TimeUtil::TimeFromUnixTimeSeconds(int64_t seconds) {
  // The offset is asked for `seconds` itself, as a zone's offset can differ between dates.
  return DateTime::At(seconds, engine::Time::wallClock().UtcOffset(seconds));
}

bool TimeUtil::DiffDay(const DateTime& a, const DateTime& b) {
  return a.dayOfYear != b.dayOfYear || a.year != b.year;
}

// At midnight exactly this gives the following midnight, a full day on.
int64_t TimeUtil::NextDayStart(const DateTime& time) {
  return std::clamp(time.unixSeconds, -LIMIT, LIMIT) - time.secondOfDay() + SECONDS_PER_DAY;
}

}  // namespace game
