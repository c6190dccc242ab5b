#pragma once

#include <functional>
#include <vector>

#include "engine/flow/task.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "game/core/config/records.h"
#include "game/menu/shell/page.h"

namespace game {

class EquipGroup;
class EquipItem;
class EquipItemBase;
class EquipSlot;
class HeroUIAvatar;

/// The equipment page: the cards chosen for the battle bag on its slots, the other unlocked ones
/// in a grid and the locked ones in another, with the chapter that unlocks them. Tapping a card
/// offers to put it into or take it out of the bag and to open its details. It also points the
/// equipment tutorial at its card.
class EquipPage : public Page {
 public:
  /// Builds the page, with its card templates, into its object.
  static EquipPage& Build(engine::Object& page);

  engine::Ref<HeroUIAvatar> avatar;
  engine::Template templateLocked;
  engine::Template templateGreen;
  engine::Template templateBlue;
  engine::Template templatePurple;
  engine::Ref<EquipGroup> unlockGroup;
  engine::Ref<EquipGroup> lockedGroup;
  /// One per bag slot, in the order of the slots' unlock chapters.
  std::vector<engine::Ref<EquipSlot>> slots;
  engine::Ref<engine::Object> bagRoot;
  engine::Ref<engine::Label> bagCapacity;
  /// The equipment that the upgrade tutorial points at; 0 for none.
  int guideEquip = 0;

  void OnShow() override;
  void OnHide() override;

  EquipItemBase& CreateLockedItem(int sid, int lv, const cfg::Equip& config);
  EquipItem& CreateUnLockItem(int sid, int lv, bool inbag, const cfg::Equip& config);
  void ShowButtons(int sid, EquipItem& card);
  void HideButtons();
  void PutInBag(int sid, EquipItem& card);
  void RemoveFromBag(int sid, EquipItem& card);
  void SetCapacity();
  void ShowIntro(bool unlock, EquipItemBase& card);

  /// Whether every card has been made.
  bool built() const { return built_; }

 protected:
  void OnStarted() override;

 private:
  engine::Task Build();
  const engine::Template& QualityTemplate(cfg::EQuality quality) const;
  /// Points the equipment tutorial at its card in the bag, once that card exists.
  void PointGuide();

  bool built_ = false;
  bool showing_ = false;
};

}  // namespace game
