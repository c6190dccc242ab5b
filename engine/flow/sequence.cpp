/*
 * Turns a chain of builder calls into the steps of one tween. The constructor already puts the
 * tween in the schedule, so there is no call that starts it, and steps can be added only until the
 * frame loop first advances it. Changes to an object are described by a Property, a pair of plain
 * functions that read and write through Tracked, together with a target value. The functions at
 * the end find tweens by the object they were made for.
 */
#include "engine/flow/sequence.h"

#include <algorithm>
#include <stdexcept>

#include "engine/flow/tween.h"

namespace engine {

using detail::Property;
using detail::Tween;
using Tweens = detail::Schedule<Tween>;

namespace {

// The cast is unchecked. It holds because the properties below are only paired with object_, which
// is an Object.
const Object& AsObject(const Tracked& subject) { return static_cast<const Object&>(subject); }
Object& AsObject(Tracked& subject) { return static_cast<Object&>(subject); }

// The accessors are template arguments, so the lambdas capture nothing and convert to the plain
// function pointers that a Property holds.
template <Vec2 (Object::*GET)() const, Object& (Object::*SET)(Vec2)>
struct Vector {
  static constexpr Property WHOLE{
      [](const Tracked& subject) { return (AsObject(subject).*GET)(); },
      [](Tracked& subject, Vec2 value) { (AsObject(subject).*SET)(value); }};

  // Each of these leaves the other axis to whoever else moves it.
  static constexpr Property X{WHOLE.get, [](Tracked& subject, Vec2 value) {
                                // The tween blends both axes, but only x is taken from the result
                                // and y is read afresh: at (3, 7), a value of (5, 5) writes (5,
                                // 7).
                                WHOLE.set(subject, {value.x, WHOLE.get(subject).y});
                              }};
  static constexpr Property Y{WHOLE.get, [](Tracked& subject, Vec2 value) {
                                WHOLE.set(subject, {WHOLE.get(subject).x, value.y});
                              }};
};

using Local = Vector<&Object::localPosition, &Object::SetLocalPosition>;
using Anchored = Vector<&Object::anchoredPosition, &Object::SetAnchoredPosition>;
using World = Vector<&Object::worldPosition, &Object::SetWorldPosition>;
using Scale = Vector<&Object::scale, &Object::SetScale>;
using Size = Vector<&Object::size, &Object::SetSize>;

constexpr Property ROTATION{
    [](const Tracked& subject) { return Vec2(AsObject(subject).rotation()); },
    [](Tracked& subject, Vec2 value) { AsObject(subject).SetRotation(value.x); }};

}  // namespace

// The owner decides how long the tween lives, while the object is what KillTweens and IsTweening
// compare. A component's sequence is thus found through its object.
Sequence::Sequence(const Tracked& owner, Object& object)
    : tween_(Tweens::Current().Add(owner)), object_(object) {
  tween_->object = object;
}

Sequence& Sequence::MoveTo(Vec2 position, float seconds) {
  return Change(object_, Local::WHOLE, position, seconds);
}

Sequence& Sequence::MoveYTo(float y, float seconds) {
  return Change(object_, Local::Y, Vec2(y), seconds);
}

Sequence& Sequence::MoveAnchoredXTo(float x, float seconds) {
  return Change(object_, Anchored::X, Vec2(x), seconds);
}

Sequence& Sequence::MoveAnchoredYTo(float y, float seconds) {
  return Change(object_, Anchored::Y, Vec2(y), seconds);
}

Sequence& Sequence::MoveWorldTo(Vec2 position, float seconds) {
  return Change(object_, World::WHOLE, position, seconds);
}

Sequence& Sequence::RotateTo(float degrees, float seconds) {
  // Degrees are blended as plain numbers, with no wrapping: from 350 to 10 turns back through 340
  // degrees, not on through 20.
  return Change(object_, ROTATION, Vec2(degrees), seconds);
}

Sequence& Sequence::ScaleTo(float scale, float seconds) {
  return Change(object_, Scale::WHOLE, Vec2(scale), seconds);
}

Sequence& Sequence::ResizeTo(Vec2 size, float seconds) {
  return Change(object_, Size::WHOLE, size, seconds);
}

Sequence& Sequence::Animate(float seconds, std::function<void(float)> apply) {
  return Add({.seconds = seconds, .animate = std::move(apply)});
}

Sequence& Sequence::Wait(float seconds) { return Add({.seconds = seconds}); }

Sequence& Sequence::Call(std::function<void()> callback) {
  // With its seconds left at 0, the step is over as soon as it is reached, and is applied once.
  return Add({.call = std::move(callback)});
}

Sequence& Sequence::WithEase(Ease ease) {
  // Without any step the index wraps round to the largest size_t, and at() throws
  // std::out_of_range.
  tween_->steps.at(tween_->steps.size() - 1).ease = ease;
  return *this;
}

Sequence& Sequence::Loop() {
  tween_->loops = true;
  return *this;
}

Sequence& Sequence::Add(detail::TweenStep step) {
  // Tween::Step holds a reference into the steps while callbacks run, and growing the vector then
  // could leave it dangling.
  if (tween_->begun()) throw std::logic_error("a sequence that has begun takes no more steps");
  tween_->steps.push_back(std::move(step));
  return *this;
}

Sequence& Sequence::Change(Tracked& subject, Property property, Vec2 to, float seconds) {
  return Add({.seconds = seconds, .subject = subject, .property = property, .to = to});
}

void KillTweens(const Object& object) {
  for (const auto& tween : Tweens::Current().jobs()) {
    // Cancelling leaves the job in the list until the next sweep, so the loop's iterators stay
    // valid.
    if (tween->object.get() == &object) tween->Cancel();
  }
}

bool IsTweening(const Object& object) {
  return std::ranges::any_of(Tweens::Current().jobs(), [&](const auto& tween) {
    // A cancelled tween may still be listed, so the check on running() makes the answer false
    // right after KillTweens.
    return tween->running() && tween->object.get() == &object;
  });
}

}  // namespace engine
