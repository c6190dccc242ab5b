#include "game/core/util/util.h"

namespace game {

std::vector<int> Util::RangeArray(int start, int stop) {
  const int step = stop > start ? 1 : -1;
  std::vector<int> range;
  range.reserve(static_cast<size_t>(std::abs(int64_t{stop} - start)));
  for (int64_t value = start; value != stop; value += step)
    range.push_back(static_cast<int>(value));
  return range;
}

int Util::MulClamped(int64_t a, int64_t b) {
  int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
  }
  return Clamp(product);
}

}  // namespace game
