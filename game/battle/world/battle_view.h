#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "game/battle/world/battle_types.h"
#include "game/core/audio/game_audio_type.h"
#include "game/core/config/records.h"

namespace game {

class Enemy;
class Equip;

/// What the player is offered at a level-up; the skill choice layer calls these.
struct SkillChoice {
  std::function<void(int)> onSelect;
  /// Takes every skill that is on the screen.
  std::function<void()> onSelectAll;
  /// A fresh draw of up to three skills, which is then the one on the screen.
  std::function<std::vector<int>()> onReplace;
};

/// How the battle simulation reaches what shows and plays it: the scene controller, the hero's
/// HUD, the floating numbers, the effects, the skill choice and the actors' pictures. The battle
/// scene implements it; every operation does nothing by default, so a fight can run unseen.
class BattleView {
 public:
  virtual ~BattleView() = default;

  // The scene controller.
  virtual void PlayAudio(GameAudioType) {}
  virtual void PlayBossWave() {}
  /// A second after the hero fell.
  virtual void OnDefeat(bool /*reviveEnable*/) {}
  virtual void AddCoin(int /*amount*/) {}
  virtual void LevelUpBagEquip(int /*id*/) {}
  virtual void SetCheckGloveNear() {}
  virtual void SetCheckHatNear() {}

  // The hero's HUD.
  virtual void HideHeroState() {}
  virtual void ShowHeroState() {}
  virtual void SetHealth(int /*current*/, int /*max*/) {}
  virtual void SetShield(int /*armor*/) {}
  virtual void SetEquips(const std::vector<const Equip*>& /*equips*/) {}
  virtual void RefreshEquip() {}
  /// Adds the integer part of (1 + `expAdd`) x `exp`; true when a battle level was gained.
  virtual bool AddExp(int /*exp*/, float /*expAdd*/) { return false; }
  virtual void RefreshExpView() {}
  virtual void EquipLevelUp(int /*id*/, int /*lv*/) {}

  // Floating numbers and effects, at world positions.
  virtual void PlayHurt(int /*value*/, Vec2 /*pos*/, bool /*crit*/) {}
  virtual void PlayVfx(VFXType, Vec2 /*pos*/) {}

  // Skills.
  virtual void ShowSkillLayer(const std::vector<int>& /*options*/, const SkillChoice&) {}
  /// A chosen skill's icon joins the grid, which now has cells of `cellSize` and that spacing.
  virtual void AddSkillIcon(int /*skillId*/, cfg::EQuality, float /*cellSize*/, Vec2 /*spacing*/) {}
  /// The analytics reports of the choice; by default the game's reports.
  virtual void ReportSkillShow();
  virtual void ReportSkillClick(int skillId, cfg::EQuality quality, int chapter, int wave);

  // Pictures of the actors.
  virtual void PlayHeroAnimation(std::string_view /*clip*/, bool /*loop*/) {}
  virtual void SetHeroAnimating(bool /*running*/) {}
  virtual void HeroHitFlash() {}
  virtual void PlayEnemyAnimation(const Enemy&, std::string_view /*clip*/, bool /*loop*/) {}
  /// A melee enemy without an attack clip strikes: its body dips 0.6 down in `seconds` of engine
  /// time and comes back in as long, and then it stands.
  virtual void BobEnemy(const Enemy&, float /*seconds*/) {}
  /// A ranged enemy's projectile: after `delay` s of engine time, while the enemy is still active,
  /// it flies from `RemoteAtkEnemy::GetBulletInitPos` to `target` in `flight` s. Only a picture:
  /// the hit is the simulation's.
  virtual void LaunchEnemyProjectile(const Enemy&, Vec2 /*target*/, float /*delay*/,
                                     float /*flight*/) {}
  virtual void SetAnimationTimeScale(int /*scale*/) {}
};

}  // namespace game
