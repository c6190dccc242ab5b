/*
 * Drives three chest popups: the contents of one chest with its purchase buttons, the fragments at
 * each chest level, and the equipment behind a fragment quality. The first two get their numbers
 * from ShopData::FillChestReward and show them the same way: they hide the parent of each amount
 * label, then show again those that the rewards fill. FragmentSlot ties a fragment type to its
 * label, so the label arrays must keep the order green, blue, purple. A purchase goes through the
 * player profile, and rewards are shown only when it reports 0.
 */
#include "game/menu/popups/popup_chest.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/core.h>

#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shop/menu_access.h"
#include "game/widgets/item_widget.h"

namespace game {

using namespace engine;

namespace {

SDK::KelmRVPos ChestPlacement(int type) {
  return type == ShopData::COMMON_CHEST ? SDK::KelmRVPos::RV_CommonChest
                                        : SDK::KelmRVPos::RV_ExquisiteChest;
}

/// Whether today's advertisement open of the chest is still there.
bool AdOpenLeft(int type) {
  // Each kind of chest has its own counter, and only 0 means that the advertisement open is
  // unspent.
  const ShopData& shop = Player::inst().shop();
  return (type == ShopData::COMMON_CHEST ? shop.chest_common_free : shop.chest_exquisite_free) == 0;
}

void ShowIn(Label& label, std::string_view text) {
  label.SetText(text);
  if (Object* parent = label.object().parent()) parent->SetActive(true);
}

// Takes a label that may be unset or have no parent, and then does nothing.
void HideParent(const Ref<Label>& label) {
  if (label && label->object().parent()) label->object().parent()->SetActive(false);
}

/// The amount labels of the three fragment qualities, by item type.
int FragmentSlot(int itemType) {
  switch (itemType) {
    case GameItem::GREEN_FRAGMENTS:
      return 0;
    case GameItem::BLUE_FRAGMENTS:
      return 1;
    case GameItem::PURPLE_FRAGMENTS:
      return 2;
    default:
      // Gold and other items have no fragment label; callers must test for -1 before using the
      // slot as an index.
      return -1;
  }
}

}  // namespace

void PopupChestDetail::Show(int type) {
  object().BringToFront();
  Popup::Show();
  SetADButton(type);
  const bool common = type == ShopData::COMMON_CHEST;
  title->SetText(common ? "Common Chest" : "Exquisite Chest");
  commonIcon->SetActive(common);
  exquisiteIcon->SetActive(!common);
  const SDK::KelmRVPos placement = ChestPlacement(type);
  Report::RVButtonShow(placement);
  ExtendsEngineAPI::UpdateText(*price, fmt::format("{}", ShopData::ChestPrice(type)));
  // The listeners capture the type by value, so each Show has to set them again for the chest now
  // on display.
  ExtendsEngineAPI::SetClickListener(*openWithGem, [this, type] { Open(type, 0); });
  ExtendsEngineAPI::SetClickListener(*openWithAD, [this, type, placement] {
    // Open runs from the advertisement's callback rather than from the tap itself.
    SDK::ShowRewardedAD(placement, *this, [this, type] { Open(type, 1); });
  });
  SetRewards(type, Player::inst().shop().chest_level);
}

std::string PopupChestDetail::OpenHint(int type) {
  if (AdOpenLeft(type)) return "Open it with a short video.";
  if (Player::inst().gem() >= ShopData::ChestPrice(type)) return "Open it with gems.";
  return "Come back tomorrow for a free opening.";
}

void PopupChestDetail::SetADButton(int type) {
  ExtendsEngineAPI::SetClickState(*openWithAD, AdOpenLeft(type));
}

void PopupChestDetail::SetRewards(int type, int lv) {
  // The labels keep their state from the chest shown before, so each is hidden first; otherwise an
  // amount that this chest lacks would stay on show.
  for (const Ref<Label>* label : {&gold, &green, &blue, &purple}) HideParent(*label);
  std::vector<RewardItem> rewards;
  ShopData::FillChestReward(type, lv, rewards);
  for (const RewardItem& reward : rewards) {
    const std::string amount = fmt::format("{}", reward.amount);
    if (reward.type == GameItem::GOLD) {
      ShowIn(*gold, amount);
      continue;
    }
    const int slot = FragmentSlot(reward.type);
    if (slot < 0) continue;
    const std::array<Ref<Label>, 3> fragments = {green, blue, purple};
    const Ref<Label>& label = fragments[static_cast<size_t>(slot)];
    ShowIn(*label, amount);
    const cfg::EQuality quality = GameItem::GetItemQuality(reward.type);
    if (Button* button = label->object().parent()->TryGet<Button>())
      ExtendsEngineAPI::SetClickListener(*button, [this, quality] { ShowQualityRewards(quality); });
  }
}

void PopupChestDetail::ShowQualityRewards(cfg::EQuality quality) {
  menu::ShowChestQuality(quality);
}

void PopupChestDetail::Open(int type, int ad) {
  std::vector<RewardItem> rewards;
  // On any result but 0 the popup stays as it is, with no rewards shown and no sound.
  if (Player::inst().BuyChest(type, ad, rewards) != 0) return;
  // Only an advertisement open spends the daily one, so a gem purchase leaves that button alone.
  if (ad > 0) SetADButton(type);
  menu::ShowRewards(rewards);
  menu::Play(menu::Sound::BuyChest);
}

void PopupChestLevel::OnStarted() {
  ExtendsEngineAPI::SetClickListener(*prevLv, [this] {
    if (currentLv > 1) SetLevel(--currentLv);
  });
  ExtendsEngineAPI::SetClickListener(*nextLv, [this] {
    // Together with the check on the other arrow, this keeps currentLv from 1 to MAX_CHEST_LEVEL
    // while browsing.
    if (currentLv <= ShopData::MAX_CHEST_LEVEL - 1) SetLevel(++currentLv);
  });
}

void PopupChestLevel::Show() {
  Popup::Show();
  if (currentLv <= 0) currentLv = Player::inst().shop().chest_level;
  SetLevel(currentLv);
}

void PopupChestLevel::SetLevel(int lv) {
  level->Format("LV.{}", lv);
  prevLv->object().SetActive(lv > 1);
  nextLv->object().SetActive(lv < ShopData::MAX_CHEST_LEVEL);
  // Runs once for each kind of chest, so both columns always show the same level. Rewards without
  // a fragment slot, such as gold, are passed over.
  const auto fill = [lv](int type, const std::array<Ref<Label>, 3>& amounts) {
    for (const Ref<Label>& label : amounts) HideParent(label);
    std::vector<RewardItem> rewards;
    ShopData::FillChestReward(type, lv, rewards);
    for (const RewardItem& reward : rewards) {
      const int slot = FragmentSlot(reward.type);
      if (slot >= 0) ShowIn(*amounts[static_cast<size_t>(slot)], fmt::format("x{}", reward.amount));
    }
  };
  fill(ShopData::COMMON_CHEST, commonAmounts);
  fill(ShopData::EXQUISITE_CHEST, exquisiteAmounts);
}

void PopupChestQuality::OnStarted() {
  ExtendsEngineAPI::SetClickListener(GetRoot().At("Button_Confirm").Get<Button>(),
                                     [this] { Hide(); });
}

void PopupChestQuality::Show(cfg::EQuality quality) {
  object().BringToFront();
  Popup::Show();
  icon->SetSprite(Res::GetQualityCard(quality));
  const std::vector<int> ids = Player::inst().GetEquipsByQuality(quality);
  for (int id : ids) {
    Object& tile = itemsRoot->Instantiate(itemTemplate);
    tile.Get<ItemWidget>().SetEquip(id, -1);
  }
  // The chance of each, cut to two decimals.
  float chance = 0;
  if (!ids.empty()) {
    // Scaling by 100 before the floor keeps two decimals: 7 equipments give 14.2857, then 1428
    // after the floor, shown as 14.28%. An empty list skips the division and shows 0%.
    chance = std::floor(100.0f / static_cast<float>(ids.size()) * 100.0f) / 100.0f;
  }
  percent->SetText(fmt::format("{:.7g}%", chance));
}

void PopupChestQuality::Hide() {
  Popup::Hide();
  // Show only adds tiles, so they have to be cleared here or the next quality would be listed
  // after this one.
  ExtendsEngineAPI::DestroyAllChildren(*itemsRoot);
}

}  // namespace game
