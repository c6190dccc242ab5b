#pragma once

#include "engine/core/signal.h"
#include "engine/draw/sprite.h"
#include "engine/input/pointer_handler.h"

namespace engine {

/// Makes its object, and what is drawn below it, clickable. It sinks while it is held.
class Button : public PointerHandler {
 public:
  Button() : PointerHandler(Takes::Presses) {}

  /// A button that is not interactable still stops the pointer.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  /// The sprite that callers show on a button that they want to look disabled.
  const Sprite* disabledSprite() const { return disabledSprite_; }
  void SetDisabledSprite(const Sprite* sprite) { disabledSprite_ = sprite; }

  /// Off for a button that does not look like one, such as the shade behind a popup.
  void SetSinks(bool sinks) { sinks_ = sinks; }

  void Restrict(ViewState& state) const override;
  void OnPointerDown(const PointerEvent&) override { ++holders_; }
  void OnPointerUp(const PointerEvent&) override { --holders_; }
  void OnClick(const PointerEvent&) override;

  Signal<> onClick;

 private:
  const Sprite* disabledSprite_ = nullptr;
  int holders_ = 0;
  bool interactable_ = true;
  bool sinks_ = true;
};

}  // namespace engine
