#pragma once

#include <cstdint>

namespace Kelm {

/// The SDK's clock, in Unix seconds of the engine's wall clock.
class KelmTimeTools {
 public:
  static int64_t GetCurrentTimestamp();
  /// The calendar days in UTC from the date of t1 to that of t2, negative when t2's is earlier;
  /// the time of day does not count.
  static int64_t GetDaysBetweenTimestamps(int64_t t1, int64_t t2);
};

}  // namespace Kelm
