/*
 * Plays the steps of a tween against the frame time, carrying what one step leaves over into the
 * next.
 */
#include "engine/flow/tween.h"

#include <algorithm>

#include "engine/core/log.h"

namespace engine::detail {

void TweenStep::Apply(float progress) {
  const float eased = Eased(ease, progress);
  if (Tracked* target = subject.get()) {
    // Read only once, so a looping sequence starts each round from the same value.
    if (!from) from = property.get(*target);
    property.set(*target, glm::mix(*from, to, eased));
  }
  if (animate) Guarded([&] { animate(eased); });
  if (call) Guarded(call);
}

void Tween::Step() {
  begun_ = true;
  elapsed_ += WaitedThisFrame();
  // Once round at most: a loop of steps that take no time would never return.
  for (size_t taken = 0; taken <= steps.size() && current_ < steps.size(); ++taken) {
    TweenStep& step = steps[current_];
    if (step.seconds > 0 && elapsed_ < step.seconds - Time::TOLERANCE) {
      return step.Apply(static_cast<float>(std::max(elapsed_, 0.0) / step.seconds));
    }
    // A step of 0.1 seconds reached at 0.13 leaves 0.03 for the next one. The tolerance can leave
    // this slightly negative, hence the max above.
    elapsed_ -= step.seconds;
    if (++current_ == steps.size() && loops) current_ = 0;
    step.Apply(1);
    // A callback or setter may have cancelled the tween.
    if (!running()) return;
  }
  if (current_ == steps.size()) Cancel();
}

void Tween::Reset() {
  steps.clear();
  loops = begun_ = false;
  current_ = 0;
  elapsed_ = 0;
}

}  // namespace engine::detail
