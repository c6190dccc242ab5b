/*
 * Builds integer ranges by stepping one at a time until `stop` is met.
 */
#include "game/core/util/util.h"

#include <cstdint>
#include <cstdlib>

namespace game {

std::vector<int> Util::RangeArray(int start, int stop) {
  const int step = stop > start ? 1 : -1;
  std::vector<int> range;
  // Widened to 64 bits, since the distance between two ints can overflow an int.
  range.reserve(static_cast<size_t>(std::abs(int64_t{stop} - start)));
  for (int64_t value = start; value != stop; value += step) {
    range.push_back(static_cast<int>(value));
  }
  return range;
}

}  // namespace game
