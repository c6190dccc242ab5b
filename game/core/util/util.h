#pragma once

#include <vector>

namespace game {

/// Small helpers that the game shares.
class Util {
 public:
  /// The integers from `start` towards `stop`, `stop` excluded, counting down when stop < start.
  static std::vector<int> RangeArray(int start, int stop);
};

}  // namespace game
