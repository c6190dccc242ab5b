#include "engine/core/random.h"

namespace engine {

// The standard fixes the bits of mt19937 but not what its distributions make of them.

float RandomGenerator::Value() { return static_cast<float>(bits_() >> 8) * 0x1p-24f; }

int RandomGenerator::Range(int first, int end) {
  if (end <= first) return first;
  constexpr int64_t OUTCOMES = int64_t{1} << 32;
  const int64_t count = int64_t{end} - first;
  const int64_t unbiasedLimit = OUTCOMES - OUTCOMES % count;
  int64_t draw = 0;
  do {
    draw = static_cast<int64_t>(bits_());
  } while (draw >= unbiasedLimit);
  return static_cast<int>(first + draw % count);
}

}  // namespace engine
