#pragma once

#include "engine/core/math.h"

namespace engine {

/// The simulated phone's screen. A screen point is in canvas units from its bottom left corner,
/// whatever the size of the window.
struct Screen {
  static constexpr Vec2 SIZE{1080, 2160};
  static constexpr Vec2 CENTER{SIZE.x / 2, SIZE.y / 2};
  static constexpr Rect AREA{{0, 0}, SIZE};
  /// The part that no notch or rounded corner covers. This phone has neither.
  static constexpr Rect SAFE_AREA = AREA;

  /// The map from screen points to an output of the given size, whose y runs down: as large as
  /// fits, and centred.
  static Affine FitInto(Vec2 output) {
    const float scale = glm::min(output.x / SIZE.x, output.y / SIZE.y);
    const Vec2 margin = glm::floor((output - SIZE * scale) * 0.5f + 0.01f);
    return {{scale, 0}, {0, -scale}, {margin.x, output.y - margin.y}};
  }
};

}  // namespace engine
