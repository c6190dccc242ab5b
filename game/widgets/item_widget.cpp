/*
 * Builds a square item tile and fills it with an icon, a count and a background chosen by quality.
 * Build creates the parts and keeps references to them; SetReward and SetEquip work out what to
 * show, and both end in SetData, which alone changes the icon, count and background.
 */
#include "game/widgets/item_widget.h"

#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

ItemWidget& ItemWidget::Build(Object& tile, float side) {
  tile.SetSize(Vec2(side));
  ItemWidget& widget = tile.Add<ItemWidget>();
  // Looked up once here, so SetData only swaps pointers when the quality changes.
  widget.greenBg = &theme::UiSprite("ItemBgGreen");
  widget.blueBg = &theme::UiSprite("ItemBgBlue");
  widget.purpleBg = &theme::UiSprite("ItemBgPurple");
  widget.bg = tile.AddChild("Bg").Stretch().Add<Image>(widget.greenBg);
  widget.bg->SetCatchesPointer(false);
  // The insets scale with the tile: a side of 100 leaves the icon 76.
  Object& icon = tile.AddChild("Icon").Stretch(
      {.left = side * 0.12f, .top = side * 0.12f, .right = side * 0.12f, .bottom = side * 0.12f});
  widget.icon = icon.Add<Image>();
  widget.icon->KeepAspect().SetCatchesPointer(false);

  Object& puzzle = tile.AddChild("Puzzle").SetSize(Vec2(side * 0.36f));
  // Measured from the top left corner: for a side of 100, 20 to the right and 20 down.
  puzzle.SetAnchor({0, 1}).SetAnchoredPosition({side * 0.2f, -side * 0.2f});
  puzzle.Add<Image>(&theme::UiSprite("Icon_Fragment")).SetCatchesPointer(false);
  widget.puzzle = puzzle;

  TextStyle style = theme::Text(side * 0.24f);
  style.align = {1, 0.5f};
  Object& amount = tile.AddChild("Amount").SetSize({side - 20, side * 0.3f});
  amount.SetAnchor({0.5f, 0}).SetAnchoredPosition({0, side * 0.17f});
  widget.amount = amount.Add<Label>("", style);
  return widget;
}

void ItemWidget::SetReward(const RewardItem& reward) {
  if (puzzle) puzzle->SetActive(reward.IsFrag() || reward.id > 0);
  // Equipment with an id takes its icon and quality from its table row, not from the reward's
  // type.
  if (reward.IsEquip() && reward.id > 0) {
    SetEquip(reward.id, reward.amount);
    return;
  }
  SetData(reward.amount, Res::GameItemIcon(reward), GameItem::GetItemQuality(reward.type));
}

void ItemWidget::SetEquip(int sid, int count) {
  const cfg::Equip& row = Res::TbEquip().Get(sid);
  // The icon depends on the level of the player's own copy, so the same sid can look different as
  // that level changes.
  const int level = Player::inst().GetEquip(sid).lv;
  SetData(count, Res::GetEquipIcon(row.Res, Res::GetEquipIconLevel(level)), row.Quality);
}

void ItemWidget::SetData(int count, const Sprite* sprite, cfg::EQuality quality) {
  if (amount) {
    if (count < 0)
      amount->object().SetActive(false);
    else
      amount->Format("x{}", count);
  }
  if (icon) icon->SetSprite(sprite);
  if (bg) {
    switch (quality) {
      case cfg::EQuality::GREEN:
        bg->SetSprite(greenBg);
        break;
      case cfg::EQuality::BLUE:
        bg->SetSprite(blueBg);
        break;
      // Every quality other than green and blue gets the purple background.
      default:
        bg->SetSprite(purpleBg);
    }
  }
}

}  // namespace game
