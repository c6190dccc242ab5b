#pragma once

#include <cmath>
#include <limits>

#include "engine/core/math.h"

// Values that every part of the battle shares.

namespace game {

using engine::Vec2;

/// The status effects, in the order of the world's effect templates.
enum class BuffType { Poison = 0, Slow = 1, Freeze = 2, Weak = 3, Stun = 4, Electric = 5 };
inline constexpr int BUFF_TYPE_COUNT = 6;

/// The battle's visual effects that the simulation asks for.
enum class VFXType { Death = 0, PoisonExplode = 1, FireBoom = 2, Quake = 3, Thunder = 4 };

/// One piece of the bag handed to a wave: per-battle id, equipment id, merge level.
struct BattleBagItem {
  int id = 0;
  int sid = 0;
  int lv = 1;
};

inline constexpr float LARGEST_FLOAT = std::numeric_limits<float>::max();
inline constexpr int LARGEST_INT = std::numeric_limits<int>::max();

/// The signed angle in degrees from the up direction (0, 1) to `v`, counter-clockwise positive; a
/// vector of no length gives 0.
inline float AngleFromUp(Vec2 v) {
  if (std::sqrt(v.x * v.x + v.y * v.y) < 1e-15f) return 0;
  return std::atan2(-v.x, v.y) * 57.29577951308232f;
}

/// The up direction of something turned by `degrees` counter-clockwise.
inline Vec2 UpOf(float degrees) {
  const float radians = degrees * 0.017453292519943295f;
  return {-std::sin(radians), std::cos(radians)};
}

}  // namespace game
