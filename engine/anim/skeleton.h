#pragma once

#include "engine/anim/rig_player.h"
#include "engine/core/signal.h"

namespace engine {

/// An animated figure.
class Skeleton : public RigPlayer {
 public:
  explicit Skeleton(const Rig& rig) : RigPlayer(rig) {}

  /// Plays a clip from its start. One that does not loop holds its last pose.
  void Play(std::string_view clip, bool loop) { Start(clip, loop); }
  /// Clears the clip and takes the set-up pose.
  void Stop() { ReturnToSetUp(); }

  void SetTimeScale(float scale) { timeScale_ = scale; }
  /// A paused figure holds its pose and is still drawn.
  void SetPaused(bool paused) { paused_ = paused; }

  /// With the clip's name, each time it reaches its end.
  Signal<std::string_view> onComplete;

 protected:
  void Tick() override {
    if (!paused_) Advance(Time::deltaTime() * timeScale_);
  }
  void OnComplete(std::string_view clip) override { onComplete.Emit(clip); }

 private:
  float timeScale_ = 1;
  bool paused_ = false;
};

}  // namespace engine
