#pragma once

#include <vector>

#include "engine/draw/sprite.h"
#include "engine/scene/object.h"
#include "game/core/config/records.h"

namespace game {

/// A grid of cards, four to a row, whose height follows the number of cards, so that the page
/// scrolls over all of them.
class EquipGroup : public engine::Component {
 public:
  static constexpr int COLUMNS = 4;

  engine::Ref<engine::Object> root;
  /// The heading over the group, shown with it.
  engine::Ref<engine::Object> header;
  float cellHeight = 0;
  float spacingY = 0;

  /// Makes the card the group's last one.
  void AddItem(engine::Object& card);
  /// Fits the group's height to its rows of cards; a group without a card is hidden, with its
  /// heading.
  void UpdateHeight();
};

/// One equipment card: footprint, name and the icon of the level's tier.
class EquipItemBase : public engine::Component {
 public:
  int sid() const { return sid_; }
  int lv() const { return lv_; }
  const cfg::Equip& config() const { return *config_; }

  virtual void Init(int sid, int lv, const cfg::Equip& config);
  virtual void SetLevel(int lv);
  void HideName();

 private:
  int sid_ = 0;
  int lv_ = 0;
  const cfg::Equip* config_ = nullptr;
};

/// The card of an unlocked equipment, with its level and the fragments toward the next one.
class EquipItem : public EquipItemBase {
 public:
  /// How far the level-up arrow bobs, and how long each way takes.
  static constexpr float ARROW_RISE = 15;
  static constexpr float ARROW_SECONDS = 0.4f;

  const engine::Sprite* yellowFill = nullptr;
  const engine::Sprite* greenFill = nullptr;

  void Init(int sid, int lv, const cfg::Equip& config) override;
  /// Shows the saved level and fragments.
  void SetData();
  void PlayLevelUpArrow(engine::Object& arrow);

 protected:
  void OnRemoved() override;
};

/// The card of an equipment that a later chapter unlocks.
class EquipItemLocked : public EquipItemBase {
 public:
  void Init(int sid, int lv, const cfg::Equip& config) override;
};

/// One bag slot of the page; a slot that a later chapter opens shows which.
class EquipSlot : public engine::Component {
 public:
  void SetState(bool locked);
};

}  // namespace game
