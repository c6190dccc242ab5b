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

  float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale; }
  /// A paused figure holds its pose and is still drawn.
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  /// Lights the figure up, from 0 to 1, as for a hit.
  float flash() const { return flash_; }
  void SetFlash(float flash) { flash_ = flash; }

  void Draw(Renderer& renderer, const ViewState& state) override;

  /// With the clip's name, each time it reaches its end.
  Signal<std::string_view> onComplete;

 protected:
  void Tick() override;
  void OnComplete(std::string_view clip) override { onComplete.Emit(clip); }

 private:
  float timeScale_ = 1;
  float flash_ = 0;
  bool paused_ = false;
};

}  // namespace engine
