#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace game {

/// Small arithmetic helpers that the rules share. Amounts saturate at the ends of `int` rather than
/// wrap, and a real stored into an int keeps its integer part.
class Util {
 public:
  /// The integers from `start` towards `stop`, `stop` excluded, counting down when stop < start.
  static std::vector<int> RangeArray(int start, int stop);

  /// a + b, held within the range of `int`.
  static int AddClamped(int64_t a, int64_t b) { return Clamp(a + b); }
  /// a * b, held within the range of `int`.
  static int MulClamped(int64_t a, int64_t b);
  static int Clamp(int64_t value) {
    if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
  }

  /// The integer part of a real, held within the range of `int`; not-a-number gives 0.
  template <class Real>
  static int Truncate(Real value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<Real>(std::numeric_limits<int>::max())) {
      return std::numeric_limits<int>::max();
    }
    if (value <= static_cast<Real>(std::numeric_limits<int>::min())) {
      return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
  }
};

}  // namespace game
