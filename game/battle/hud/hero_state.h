#pragma once

#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layouts.h"
#include "engine/ui/slider.h"

namespace game {

class Equip;

/// One equipment icon of the HUD, with the overlay that empties as its cooldown runs out.
class StateEquipItem : public engine::Component {
 public:
  engine::Ref<engine::Image> bg;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Image> cd;

  void Init(const Equip& equip);
  void SetSprite(const Equip& equip);
  /// Full right after the equipment acted, empty when it is ready.
  void SetProgress(float p);
};

/// The state of a running battle: the hero's health and shield, the battle level with its bar, and
/// the fighting equipment with their cooldowns. It also counts the battle experience, which decides
/// when the hero levels up.
class HeroState : public engine::Component {
 public:
  engine::Ref<engine::Slider> healthBar;
  engine::Ref<engine::Slider> shieldBar;
  engine::Ref<engine::Label> health;
  engine::Ref<engine::Label> shield;
  engine::Template equipTemplate;
  engine::Ref<engine::GridLayout> equipRoot;
  engine::Ref<engine::Slider> expBar;
  engine::Ref<engine::Label> expLv;
  engine::Ref<engine::Animator> mergetVFX;

  int maxHealth = 0;
  int exp = 0;
  int lv = 1;
  int maxLv = 0;
  std::vector<int> lv_exp;

  void RefreshExpView();
  /// Adds experience with the battle's bonus; true when that gained a level (at most one a call).
  bool AddExp(int amount, float add);
  void SetHealth(int value, int max);
  void SetHealth(int value);
  void SetShield(int value);
  void Clear() { SetShield(0); }
  void Show();
  void Hide();
  /// Rebuilds the icons for the wave's equipment.
  void SetEquips(const std::vector<const Equip*>& equips);
  void RefreshEquip();
  /// Shows an equipment's new merge level with a flash; nothing for one without an icon.
  void EquipLevelUp(const Equip& equip);
  /// The same for the wave's equipment of that per-battle id.
  void EquipLevelUp(int id);

  /// The icon of an equipment, or null.
  StateEquipItem* StateOf(const Equip& equip) const;

 protected:
  void OnStarted() override;

 private:
  /// In the order of the wave's equipment.
  std::vector<std::pair<const Equip*, engine::Ref<StateEquipItem>>> equipStates_;
};

}  // namespace game
