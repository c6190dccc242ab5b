#pragma once

#include <bitset>

#include "engine/core/screen.h"
#include "engine/core/service.h"

namespace engine {

/// The view of the objects that are not on a canvas. It shows the world's origin in the middle of
/// the screen, behind every canvas.
class Camera : public Service<Camera> {
 public:
  static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;
  static constexpr Affine WORLD_TO_SCREEN{
      {CANVAS_UNITS_PER_WORLD_UNIT, 0}, {0, CANVAS_UNITS_PER_WORLD_UNIT}, Screen::CENTER};

  static void HideLayer(int layer) { Current().hidden_.set(static_cast<size_t>(layer)); }
  static bool Shows(int layer) { return !Current().hidden_.test(static_cast<size_t>(layer)); }

 private:
  std::bitset<32> hidden_;
};

}  // namespace engine
