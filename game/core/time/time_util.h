#pragma once

#include <cstdint>

namespace game {

/// A calendar date and time as it reads in one time zone, with the instant it stands for.
struct DateTime {
  int64_t unixSeconds = 0;
  /// The seconds by which this zone is ahead of UTC.
  int offsetSeconds = 0;
  int year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to 31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int dayOfYear = 1;  // 1 to 366

  /// The instant `unixSeconds` as it reads at `offsetSeconds` ahead of UTC.
  static DateTime At(int64_t unixSeconds, int offsetSeconds);
  int secondOfDay() const { return (hour * 60 + minute) * 60 + second; }
};

/// The clocks of the profile: the current time, the device's calendar, and the day boundaries that
/// the daily counters and the daily shop follow.
class TimeUtil {
 public:
  static constexpr int64_t SECONDS_PER_DAY = 86400;

  /// The current Unix time in whole seconds.
  static int64_t now();
  /// The same instant as `now`, as a 32-bit int; held at the end of its range past 2038.
  static int32_t timestampSecond();
  /// The instant in the device's local time zone.
  static DateTime TimeFromUnixTimeSeconds(int64_t seconds);
  /// Whether the two lie on different calendar dates, each read in the zone it carries.
  static bool DiffDay(const DateTime& a, const DateTime& b);
  /// The Unix seconds of the midnight that follows `time`, in its own zone.
  static int64_t NextDayStart(const DateTime& time);
};

}  // namespace game
