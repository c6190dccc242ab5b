#pragma once

#include <functional>

#include "engine/core/ease.h"
#include "engine/scene/object.h"

namespace engine {

namespace detail {

class Tween;
struct TweenStep;

/// Reads and writes one animated property. A single number travels in `x`.
struct Property {
  Vec2 (*get)(const Tracked&) = nullptr;
  void (*set)(Tracked&, Vec2) = nullptr;
};

}  // namespace detail

/// Builds a tween: steps that play one after another on an object, in seconds of frame time.
///
///     Sequence(root).ScaleTo(1.1f, 0.1f).ScaleTo(1.0f, 0.1f);
///
/// It plays by itself, also while the object is inactive, and ends with the object or component it
/// was made for. A step starts from the value it finds and eases out. Steps that should overlap go
/// in sequences of their own.
class Sequence {
 public:
  explicit Sequence(Object& object) : Sequence(object, object) {}
  explicit Sequence(Component& component) : Sequence(component, component.object()) {}

  /// These move the local position.
  Sequence& MoveTo(Vec2 position, float seconds);
  Sequence& MoveYTo(float y, float seconds);
  Sequence& MoveAnchoredXTo(float x, float seconds);
  Sequence& MoveAnchoredYTo(float y, float seconds);
  Sequence& MoveWorldTo(Vec2 position, float seconds);
  /// Turns through the whole difference, be it more than a circle.
  Sequence& RotateTo(float degrees, float seconds);
  Sequence& ScaleTo(float scale, float seconds);
  Sequence& ResizeTo(Vec2 size, float seconds);

  /// Fades a graphic or a canvas group, on this object or another.
  template <class T>
  Sequence& FadeTo(T& subject, float alpha, float seconds) {
    constexpr detail::Property ALPHA{
        [](const Tracked& faded) { return Vec2(static_cast<const T&>(faded).alpha()); },
        [](Tracked& faded, Vec2 value) { static_cast<T&>(faded).SetAlpha(value.x); }};
    return Change(subject, ALPHA, Vec2(alpha), seconds);
  }

  /// Calls `apply` each frame with the eased progress, which ends at exactly 1.
  Sequence& Animate(float seconds, std::function<void(float)> apply);
  Sequence& Wait(float seconds);
  Sequence& Call(std::function<void()> callback);

  /// Sets the ease of the step that was added last.
  Sequence& WithEase(Ease ease);
  /// Repeats the sequence for ever, each step from where it first started.
  Sequence& Loop();

 private:
  Sequence(const Tracked& owner, Object& object);

  Sequence& Add(detail::TweenStep step);
  Sequence& Change(Tracked& subject, detail::Property property, Vec2 to, float seconds);

  Ref<detail::Tween> tween_;
  Object& object_;
};

/// Ends, where they stand, the sequences of an object and of its components.
void KillTweens(const Object& object);
bool IsTweening(const Object& object);

}  // namespace engine
