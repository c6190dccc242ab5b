#pragma once

#include "engine/core/random.h"

namespace game {

/// Where the battle's draws come from: the engine's shared generator, or one of its own when a
/// fight is run on its own (a replay, a test, a benchmark).
class RandomSource {
 public:
  /// Draws from the engine's shared generator.
  RandomSource() = default;
  explicit RandomSource(int seed) : own_(seed), hasOwn_(true) {}

  /// Uniform in [0, 1).
  float Value() { return hasOwn_ ? own_.Value() : engine::Random::Value(); }
  /// Uniform in [first, end).
  int Range(int first, int end) {
    return hasOwn_ ? own_.Range(first, end) : engine::Random::Range(first, end);
  }

 private:
  engine::RandomGenerator own_;
  bool hasOwn_ = false;
};

}  // namespace game
