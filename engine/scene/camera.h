#pragma once

#include "engine/core/screen.h"

namespace engine {

/// The view of the objects that are not on a canvas. It shows the world's origin in the middle of
/// the screen, behind every canvas.
class Camera {
 public:
  static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;
  static constexpr Affine WORLD_TO_SCREEN{
      {CANVAS_UNITS_PER_WORLD_UNIT, 0}, {0, CANVAS_UNITS_PER_WORLD_UNIT}, Screen::CENTER};
};

}  // namespace engine
