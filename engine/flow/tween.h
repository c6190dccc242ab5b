#pragma once

#include <optional>
#include <vector>

#include "engine/flow/schedule.h"
#include "engine/flow/sequence.h"

namespace engine::detail {

/// Changes a property, animates, calls back or only waits, depending on which members are set.
struct TweenStep {
  float seconds = 0;
  Ease ease = Ease::OutQuad;
  Ref<Tracked> subject;
  Property property;
  std::optional<Vec2> from;
  Vec2 to{0};
  std::function<void(float)> animate;
  std::function<void()> call;

  void Apply(float progress);
};

/// The job behind a `Sequence`.
class Tween : public Job {
 public:
  /// With room for the usual sequence, so that any tween from the pool serves without growing.
  Tween() { steps.reserve(4); }

  void Step();
  void Reset();
  bool begun() const { return begun_; }

  Ref<const Object> object;
  std::vector<TweenStep> steps;
  bool loops = false;

 private:
  bool begun_ = false;
  size_t current_ = 0;
  double elapsed_ = 0;
};

}  // namespace engine::detail
