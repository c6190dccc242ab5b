#pragma once

#include <array>
#include <vector>

#include "engine/scene/object.h"
#include "game/battle/world/battle_types.h"

namespace game {

inline constexpr int VFX_TYPE_COUNT = 5;

/// A one-shot effect on the battlefield. The end of its animation hides it, which returns it to
/// its pool.
class VFX : public engine::Component {
 public:
  explicit VFX(VFXType type) : type(type) {}

  const VFXType type;
  /// The effect is playing.
  bool valid = true;

  /// Nothing while it plays; otherwise shows it again.
  virtual void Play();
  /// Called by the event at the end of the animation.
  virtual void Hide();

 protected:
  void OnCreated() override;
  /// Plays the animator's state.
  void PlayState(std::string_view state);
};

class VFXDeath : public VFX {
 public:
  VFXDeath() : VFX(VFXType::Death) {}
  void Play() override;
};

class VFXPoisonExplode : public VFX {
 public:
  VFXPoisonExplode() : VFX(VFXType::PoisonExplode) {}
  void Play() override;
};

class VFXFireBoom : public VFX {
 public:
  VFXFireBoom() : VFX(VFXType::FireBoom) {}
  void Play() override;
};

class VFXQuake : public VFX {
 public:
  VFXQuake() : VFX(VFXType::Quake) {}
  void Play() override;
};

class VFXThunder : public VFX {
 public:
  VFXThunder() : VFX(VFXType::Thunder) {}
  void Play() override;
};

/// The world's effects, reused per type: a new copy of a type's template is made only while
/// every earlier one of that type still plays, and none is destroyed during the battle.
class VFXPool {
 public:
  /// One template per type, at the type's index.
  std::array<engine::Template, VFX_TYPE_COUNT> vfxTemplates;
  /// Every effect made, in the order made.
  const std::vector<engine::Ref<VFX>>& vfxs() const { return vfxs_; }

  /// The template of each type from the shipped rigs.
  static std::array<engine::Template, VFX_TYPE_COUNT> DefaultTemplates();

  /// Plays an effect of that type at a world position; new copies go under `parent`.
  VFX& Play(engine::Object& parent, VFXType type, engine::Vec2 position);

 private:
  std::vector<engine::Ref<VFX>> vfxs_;
};

}  // namespace game
