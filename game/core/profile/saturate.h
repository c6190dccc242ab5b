#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Sums and conversions of the economy never wrap: a value beyond the range of int stops at its end.

namespace game {

constexpr int ClampToInt(int64_t value) {
  if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

constexpr int AddSaturated(int a, int b) { return ClampToInt(int64_t{a} + b); }
constexpr int SubSaturated(int a, int b) { return ClampToInt(int64_t{a} - b); }
constexpr int MulSaturated(int a, int b) { return ClampToInt(int64_t{a} * b); }

/// The integer part, toward zero; NaN gives 0.
inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace game
