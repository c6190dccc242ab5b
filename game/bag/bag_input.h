#pragma once

#include <functional>

#include "engine/input/pointer_handler.h"

namespace game {

/// Takes the pointer for the bag screen, one pointer at a time: a second finger is ignored until
/// the first is lifted.
class BagInput : public engine::PointerHandler {
 public:
  BagInput() : PointerHandler(Takes::PressesAndDrags) {}

  std::function<void(engine::Vec2)> onPointerDown;
  std::function<void(engine::Vec2)> onDrag;
  std::function<void(bool dragging, engine::Vec2)> onPointerUp;

  int pointerId() const { return pointerId_; }
  bool pointerExist() const { return pointerExist_; }

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnDrag(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 private:
  int pointerId_ = -1;
  bool pointerExist_ = false;
};

}  // namespace game
