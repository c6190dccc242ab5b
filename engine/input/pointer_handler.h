#pragma once

#include "engine/scene/visual.h"

namespace engine {

struct PointerEvent {
  /// 0 is the mouse; each finger has a higher one.
  int pointerId = 0;
  /// A screen point.
  Vec2 position{0};
  /// The way since the previous event of this pointer.
  Vec2 delta{0};
  /// Whether the pointer has strayed from where it went down by more than a tap would.
  bool dragging = false;
};

/// A component that takes the pointer events of its object and of whatever is hit below it. An
/// event goes to the nearest handler that takes its kind.
class PointerHandler : public Visual {
 public:
  enum class Takes { Presses, Drags, PressesAndDrags };

  explicit PointerHandler(Takes takes) : takes_(takes) {}

  bool takesPresses() const { return takes_ != Takes::Drags; }
  bool takesDrags() const { return takes_ != Takes::Presses; }
  bool catchesPointer() const override { return true; }

  // Presses. Every down is followed by one up, which comes early when another handler's drag begins.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  /// After the up, when the pointer is still on this handler.
  virtual void OnClick(const PointerEvent&) {}

  // Drags. A handler that also took the press gets every move; any other, those after the slop.
  virtual void OnGrab(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnLetGo(const PointerEvent&) {}
  /// Positive `notches` are away from the user.
  virtual void OnWheel(float /*notches*/) {}

 private:
  Takes takes_;
};

}  // namespace engine
