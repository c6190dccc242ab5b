#pragma once

#include <array>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "game/battle/actors/role.h"
#include "game/battle/equipment/equip.h"

namespace game {

class BattleView;

/// The hero at the bottom of the field: two health pools (its own and the equipment's) and the
/// queue of volleys its equipment has asked for.
class Hero : public Role {
 public:
  /// The rig's two throws, played in turn.
  static constexpr std::array<std::string_view, 2> ATTACK_CLIPS = {"gongji1chaifen1",
                                                                   "gongji1chaifen2"};

  float hp_add = 0;
  float atk_add = 0;
  int equipHealth = 0;
  int equipDamage = 0;
  int star = 0;
  std::map<int, std::unique_ptr<Equip>> equips;
  std::vector<Equip*> waitAtks;
  float atk_delay = 0;
  float atk_anim_interval = 0;
  int attackPlayCount = 0;
  /// How long each of `ATTACK_CLIPS` lasts in the rig. A throw ends when its clip has played
  /// through; one of length 0 never ends.
  std::array<float, 2> attackClips{};
  /// World time left of the attack clip that plays, 0 when none.
  float attackClipLeft = 0;

  Hero();
  void Bind(BattleView& view) { view_ = &view; }

  int maxHealth() const;
  int currentHealth() const;

  /// From the saved hero's bonus fractions.
  void Init(float hpAdd, float atkAdd, int stars);
  void Heal(int v);
  void AppendAtk(Equip& equip);
  /// The equipment whose volley fires now, or null.
  Equip* Step(float dt);
  void ClearWaitAtk();
  void PlayAttack();
  void Play(std::string_view clip, bool loop);
  std::vector<const Equip*> GetEquipsFilterPouch() const;

  void Damage(int v) override;
  void DamageHealth(int v) override;

 private:
  BattleView* view_ = nullptr;
};

}  // namespace game
