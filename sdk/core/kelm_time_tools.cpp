#include "sdk/core/kelm_time_tools.h"

#include "engine/core/time.h"

namespace Kelm {
namespace {

constexpr int64_t SECONDS_PER_DAY = 86400;

/// Rounds down for stamps before 1970 too.
int64_t UtcDay(int64_t stamp) {
  return stamp >= 0 ? stamp / SECONDS_PER_DAY : -((-stamp + SECONDS_PER_DAY - 1) / SECONDS_PER_DAY);
}

}  // namespace

int64_t KelmTimeTools::GetCurrentTimestamp() { return engine::Time::wallClock().UnixSeconds(); }

int64_t KelmTimeTools::GetDaysBetweenTimestamps(int64_t t1, int64_t t2) {
  return UtcDay(t2) - UtcDay(t1);
}

}  // namespace Kelm
