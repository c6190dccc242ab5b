/*
 * Fills equipment cards from config rows and the player's saved data, and sizes the grids that
 * hold them. Init stores the identity and config of a card first, and the derived cards then add
 * their own part: the saved level and fragments, or the chapter that unlocks them. The widgets are
 * found by child name, so the card layouts must keep those names.
 */
#include "game/menu/equipment/equip_items.h"

#include <cmath>

#include "engine/flow/sequence.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"

namespace game {

using namespace engine;

void EquipGroup::AddItem(Object& card) { card.SetParent(root.get()); }

void EquipGroup::UpdateHeight() {
  const int cards = root->childCount();
  // Rounds up to whole rows: 9 cards give (9 + 3) / 4 = 3 rows, and 0 cards give 0. Three rows of
  // 290 with gaps of 28 come to 3 * 290 + 2 * 28 = 926.
  const int rows = (cards + COLUMNS - 1) / COLUMNS;
  const float height =
      rows > 0 ? cellHeight * static_cast<float>(rows) + spacingY * static_cast<float>(rows - 1)
               : 0.0f;
  object().SetSize({object().size().x, height});
  object().SetActive(cards > 0);
  if (header) header->SetActive(cards > 0);
}

void EquipItemBase::Init(int sid, int lv, const cfg::Equip& config) {
  sid_ = sid;
  // The card keeps a pointer to the config row, which must therefore outlive it. It is set before
  // SetLevel, which reads the icon's name from it.
  config_ = &config;
  if (Object* block = object().Find("Block"))
    block->Get<Image>().SetSprite(Res::GetUISprite(cfg::ToString(config.Block)));
  if (Object* name = object().Find("Text_Name")) name->Get<Label>().SetText(config.NameEN);
  SetLevel(lv);
}

void EquipItemBase::SetLevel(int lv) {
  lv_ = lv;
  if (Object* icon = object().Find("Icon"))
    icon->Get<Image>().SetSprite(Res::GetEquipIcon(config_->Res, Res::GetEquipIconLevel(lv)));
}

void EquipItemBase::HideName() {
  if (Object* name = object().Find("Text_Name")) name->SetActive(false);
}

void EquipItem::Init(int sid, int lv, const cfg::Equip& config) {
  EquipItemBase::Init(sid, lv, config);
  // SetData reads the level from the profile again, so the saved level wins over the lv passed in.
  SetData();
}

void EquipItem::SetData() {
  const EquipData& saved = Player::inst().GetEquip(sid());
  SetLevel(saved.lv);
  object().At("LevelBg/Text_Level").Get<Label>().Format("LV. {}", saved.lv);
  Object& frags = object().At("Frags");
  Label& amount = frags.At("Text_FragAmount").Get<Label>();
  Image& fill = frags.At("Image_FragFill").Get<Image>();
  Object& fragIcon = frags.At("Icon_Frag");
  Object& levelUp = frags.At("Icon_LevelUp");
  const auto& levels = config().Level;
  // Level has one entry per level, so with 10 entries level 10 is the last and there is no next
  // price to look up.
  if (saved.lv >= static_cast<int>(levels.size())) {
    amount.SetText("MAX LEVEL");
    fragIcon.SetActive(false);
    levelUp.SetActive(false);
    fill.SetSprite(yellowFill).SetFill(1);
    return;
  }
  // Levels count from 1 and the entries from 0: a card at level 1 reads entry 0 for the fragments
  // it needs to reach level 2.
  const int need = levels.at(static_cast<size_t>(saved.lv - 1)).Frag;
  amount.Format("{}/{}", saved.frg, need);
  if (saved.frg < need) {
    fragIcon.SetActive(true);
    levelUp.SetActive(false);
    fill.SetSprite(yellowFill).SetFill(need > 0 ? static_cast<float>(saved.frg) / need : 1.0f);
  } else {
    fragIcon.SetActive(false);
    levelUp.SetActive(true);
    fill.SetSprite(greenFill).SetFill(1);
    PlayLevelUpArrow(levelUp);
  }
}

void EquipItem::PlayLevelUpArrow(Object& arrow) {
  // SetData can run again while the arrow is still bobbing. The old loop is stopped and the height
  // reset to 0, or two loops would move the same arrow and the new one would start from wherever
  // the old one stopped.
  KillTweens(arrow);
  arrow.SetAnchoredPosition({arrow.anchoredPosition().x, 0});
  Sequence(arrow)
      .MoveAnchoredYTo(ARROW_RISE, ARROW_SECONDS)
      .MoveAnchoredYTo(0, ARROW_SECONDS)
      .Loop();
}

void EquipItem::OnRemoved() {
  // The arrow's sequence loops without end, so it is stopped here when the card goes.
  if (Object* arrow = object().Find("Frags/Icon_LevelUp")) KillTweens(*arrow);
}

void EquipItemLocked::Init(int sid, int lv, const cfg::Equip& config) {
  EquipItemBase::Init(sid, lv, config);
  object().At("Text_Unlock").Get<Label>().Format("Unlock Chapter {}", config.Unlock);
}

void EquipSlot::SetState(bool locked) {
  if (Object* lock = object().Find("Bg/Lock")) lock->SetActive(locked);
}

}  // namespace game
