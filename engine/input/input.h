#pragma once

#include <vector>

#include "engine/core/service.h"
#include "engine/input/pointer_handler.h"

namespace engine {

/// What a mouse or a finger did, as the window or a test reports it.
struct PointerInput {
  enum class Kind { Down, Move, Up, Wheel };

  Kind kind = Kind::Move;
  int pointerId = 0;
  /// A screen point.
  Vec2 position{0};
  float notches = 0;
};

/// Turns pointer input into the events of `PointerHandler`s, and keeps this frame's state of the
/// primary pointer: the mouse, or the finger that went down when no other was.
class Input : public Service<Input> {
 public:
  /// How far, in canvas units, a pointer may stray and still be a tap.
  static constexpr float TAP_SLOP = 16;

  static Vec2 position() { return Current().position_; }
  static bool pressedThisFrame() { return Current().pressed_; }
  static bool releasedThisFrame() { return Current().released_; }

  void Queue(const PointerInput& input) { queue_.push_back(input); }
  void Dispatch();
  /// Lifts every pointer without a click, for when its release will not reach the app.
  void CancelPresses();

 private:
  struct Press {
    PointerEvent event;
    Vec2 start{0};
    bool primary = false;
    Ref<PointerHandler> pressed;
    Ref<PointerHandler> dragged;
  };

  void Handle(const PointerInput& input);
  void Down(const PointerInput& input);
  void Move(Press& press, Vec2 position);
  void Lift(Press press, bool mayClick);

  std::vector<PointerInput> queue_;
  std::vector<Press> presses_;
  Vec2 position_{0};
  bool pressed_ = false;
  bool released_ = false;
};

}  // namespace engine
