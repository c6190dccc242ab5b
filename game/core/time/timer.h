#pragma once

#include <functional>
#include <memory>

#include "engine/flow/invoke.h"

namespace game {

/// A repeating timer on the frame loop: every `interval` seconds of frame time it runs its call,
/// whose result says whether it goes on. It measures time only while the app runs, and at most one
/// call happens in a frame; a surplus is worked off one interval a frame afterwards.
class Timer {
 public:
  /// Makes a running timer and registers it with the frame loop, which holds it until its step
  /// returns false. Keep the result to stop it.
  static std::shared_ptr<Timer> Call(std::function<bool()> call, float interval);

  /// A running timer that is not yet registered.
  Timer(std::function<bool()> call, float interval);

  /// The frame loop drops the timer at its next step, without calling it again.
  void Stop() { active_ = false; }

  /// One frame of `deltaTime` seconds; returns whether the timer stays registered.
  bool Step(float deltaTime);

  float interval() const { return interval_; }
  float elapsed() const { return elapsed_; }
  bool active() const { return active_; }

 private:
  float interval_;
  float elapsed_ = 0;
  bool active_ = true;
  std::function<bool()> call_;
  engine::Invocation registration_;
};

}  // namespace game
