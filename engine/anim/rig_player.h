#pragma once

#include <string_view>
#include <vector>

#include "engine/anim/rig.h"
#include "engine/draw/graphic.h"
#include "engine/flow/schedule.h"

namespace engine {

/// Draws a rig around its object's origin and plays one clip at a time while it is shown: what a
/// `Skeleton` and an `Animator` have in common.
class RigPlayer : public Graphic {
 public:
  bool HasClip(std::string_view name) const { return rig_.clips.contains(name); }
  /// The clip that plays, or that ended last; empty in the set-up pose.
  std::string_view clipName() const { return clip_ ? clip_->name : std::string_view(); }

  void Draw(Renderer& renderer, const ViewState& state) override;

  /// The job that gives a player its frame time.
  struct Ticker : detail::Job {
    void Step() { player->Tick(); }
    void Reset() {}

    Ref<RigPlayer> player;
  };

 protected:
  explicit RigPlayer(const Rig& rig) : rig_(rig), poses_(rig.bones.size()) {}

  const Rig& rig() const { return rig_; }
  /// Throws when the rig has no such clip.
  void Start(std::string_view clip, bool loop);
  void ReturnToSetUp();
  void Advance(float seconds);
  std::span<const Rig::BonePose> Pose();

  void OnCreated() override;
  virtual void Tick() = 0;
  virtual void OnEvent(std::string_view /*name*/) {}
  virtual void OnComplete(std::string_view /*clip*/) {}

 private:
  const Rig& rig_;
  std::vector<Rig::BonePose> poses_;
  const Rig::Clip* clip_ = nullptr;
  float time_ = 0;
  size_t nextEvent_ = 0;
  bool loops_ = false;
  bool playing_ = false;
  /// Counts the changes of clip, so that `Advance` notices one that a callback made.
  unsigned changes_ = 0;
};

}  // namespace engine
