#pragma once

#include <cstdint>
#include <random>

#include "engine/core/service.h"

namespace engine {

/// A pseudo-random generator that gives the same draws for the same seed on every platform.
class RandomGenerator {
 public:
  explicit RandomGenerator(int seed = 0) : bits_(static_cast<uint32_t>(seed)) {}

  /// Uniform in [0, 1).
  float Value();
  /// Uniform in [first, end); `first` when that range is empty.
  int Range(int first, int end);

 private:
  std::mt19937 bits_;
};

/// The generator that the whole run shares.
class Random : public Service<Random> {
 public:
  static void Seed(int seed) { Current().generator_ = RandomGenerator(seed); }
  static float Value() { return Current().generator_.Value(); }
  static int Range(int first, int end) { return Current().generator_.Range(first, end); }

 private:
  RandomGenerator generator_;
};

}  // namespace engine
