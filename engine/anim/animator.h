#pragma once

#include <functional>

#include "engine/anim/rig_player.h"
#include "engine/core/signal.h"
#include "engine/scene/object.h"

namespace engine {

/// Plays the clips of an effect as named states, once each, and calls back at their events.
class Animator : public RigPlayer {
 public:
  explicit Animator(const Rig& rig) : RigPlayer(rig) {}

  /// Plays a state from its start.
  void Play(std::string_view state);

  /// Calls `callback` at every event of that name, for as long as `owner` lasts.
  void On(std::string event, const Tracked& owner, std::function<void()> callback);

  /// Adds a child that takes a bone's place, turn, scale and alpha: a holder for a label, say. Only
  /// for an animator on a canvas.
  Object& AddFollower(std::string_view bone);

 protected:
  void Tick() override;
  void OnEvent(std::string_view name) override { events_.Emit(name); }

 private:
  struct Follower {
    size_t bone;
    Ref<Object> object;
  };

  void PlaceFollowers();

  Signal<std::string_view> events_;
  std::vector<Follower> followers_;
};

}  // namespace engine
