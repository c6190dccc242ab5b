/*
 * Checks the spread and the bounds of `RandomGenerator` with a fixed seed, which makes each run
 * draw the same numbers.
 */
#include "engine/core/random.h"

#include <climits>
#include <map>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomGenerator, DrawsEvenlyWithinItsBounds) {
  constexpr int DRAWS = 13000;
  RandomGenerator random(42);
  std::map<int, int> counts;
  double sum = 0;
  for (int i = 0; i < DRAWS; ++i) {
    // The upper bound is left out: -6 to 6 makes 13 outcomes, so 13000 draws give about 1000 each.
    ++counts[random.Range(-6, 7)];
    const float value = random.Value();
    ASSERT_TRUE(value >= 0 && value < 1);
    sum += value;
  }
  EXPECT_EQ(counts.size(), 13);
  for (int outcome = -6; outcome <= 6; ++outcome) EXPECT_NEAR(counts[outcome], 1000, 120);
  EXPECT_NEAR(sum / DRAWS, 0.5, 0.01);
  EXPECT_EQ(random.Range(3, 3), 3);
  EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
}

}  // namespace
}  // namespace engine
