#pragma once

#include <functional>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/config/records.h"
#include "game/core/ui/popup.h"

namespace game {

class EquipItemBase;

/// The details of one equipment: its card, battle values at its level and merge level 1, its four
/// skills with the level each unlocks at, and the level-up for gold and fragments. It always shows
/// a copy of the page's card, and hands a level-up back to the page through `onLevelUp`.
class PopupEquipDetail : public Popup {
 public:
  static constexpr engine::Color lockedColor{120.0f / 255, 118.0f / 255, 140.0f / 255, 1};
  /// The equipment level at which each of the four skills unlocks.
  static constexpr std::array<int, 4> SKILL_UNLOCK_LEVELS = {1, 3, 5, 6};

  /// Builds the popup, hidden, into an object that covers the screen.
  static PopupEquipDetail& Build(engine::Object& popup);

  engine::Ref<engine::Object> cardRoot;
  /// Four rows, each with "SkillBg" (with "SkillIcon") and "Text".
  engine::Ref<engine::Object> skillRoot;
  engine::Ref<engine::Object> target;
  engine::Ref<engine::Object> cd;
  engine::Ref<engine::Object> atk;
  engine::Ref<engine::Object> range;
  engine::Ref<engine::Object> hp;
  engine::Ref<engine::Object> heal;
  engine::Ref<engine::Object> armor;
  /// With the children "Text_MaxLevel" and "LevelUp".
  engine::Ref<engine::Button> levelUpButton;
  engine::Ref<engine::Label> levelUpPrice;
  engine::Ref<engine::Label> title;
  const engine::AudioClip* levelUpAudio = nullptr;

  engine::Ref<EquipItemBase> item;
  std::function<void()> onLevelUp;

  using Popup::Show;
  void Show(bool unlock, EquipItemBase& card, std::function<void()> levelledUp);
  void Hide() override;

  void SetLevelData(bool unlock);
  void SetValue(engine::Object& row, std::string_view text);
  void SetValue(engine::Object& row, float value);
  void SetSkillData(int lv);
  void SetSkill(int index, const cfg::Skill& skill, int lv, int unlockLv);
  void SetLevelUpButton();
  void OnLevelUp();
};

}  // namespace game
