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

/// a - b for the 64-bit stamps of a save, which may hold any value.
constexpr int64_t SubSaturated64(int64_t a, int64_t b) {
  int64_t difference = 0;
  if (!__builtin_sub_overflow(a, b, &difference)) return difference;
  return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

/// The integer part, toward zero; NaN gives 0.
inline int TruncToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

}  // namespace game
