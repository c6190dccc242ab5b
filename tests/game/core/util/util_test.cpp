/*
 * Checks that a range runs by ones from its first argument toward the second, upward or downward,
 * and leaves the second out.
 */
#include "game/core/util/util.h"

#include <limits>

#include <gmock/gmock.h>

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int MAX = std::numeric_limits<int>::max();
constexpr int MIN = std::numeric_limits<int>::min();

TEST(UtilTest, RangeArrayCountsTowardsStopWithoutIt) {
  EXPECT_THAT(Util::RangeArray(3001, 3011),
              ElementsAre(3001, 3002, 3003, 3004, 3005, 3006, 3007, 3008, 3009, 3010));
  EXPECT_THAT(Util::RangeArray(5, 2), ElementsAre(5, 4, 3));
  EXPECT_THAT(Util::RangeArray(7, 7), IsEmpty());
  // At the limits of int the range must end without stepping past the stop, which would overflow.
  EXPECT_THAT(Util::RangeArray(MAX - 2, MAX), ElementsAre(MAX - 2, MAX - 1));
  EXPECT_THAT(Util::RangeArray(MIN + 2, MIN), ElementsAre(MIN + 2, MIN + 1));
}

}  // namespace
}  // namespace game
