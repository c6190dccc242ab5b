/*
 * Drives the chest area of the shop: two chest cards and the level they share. Starting it fills
 * both cards, binds the buttons and subscribes to the event for a bought chest, which refreshes
 * the level and both cards. A card opens a chest through the profile, with gems or after an
 * advertisement, then shows the rewards and plays the sound. Prices, free-open counters and level
 * come from the shop record, so the methods can be run again whenever that changes.
 */
#include "game/menu/shop/shop_chest.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shop/menu_access.h"

namespace game {

using namespace engine;

void ShopChestCard::SetData(int type) {
  ExtendsEngineAPI::UpdateText(*price, fmt::format("{}", ShopData::ChestPrice(type)));
  SetADButton(type);
  SetDesc(type);
  // Any type other than the common one is treated as exquisite, here and in the choice of counter
  // in SetADButton.
  const SDK::KelmRVPos placement = type == ShopData::COMMON_CHEST
                                       ? SDK::KelmRVPos::RV_CommonChest
                                       : SDK::KelmRVPos::RV_ExquisiteChest;
  ExtendsEngineAPI::SetClickListener(*openWithAD, [this, type, placement] {
    SDK::ShowRewardedAD(placement, *this, [this, type] { Open(type, 1); });
  });
  // Gem and advertisement opens share one path; the last argument, 0 or 1, tells the profile which
  // it is.
  ExtendsEngineAPI::SetClickListener(*openWithGem, [this, type] { Open(type, 0); });
}

void ShopChestCard::SetADButton(int type) {
  const ShopData& shop = Player::inst().shop();
  const int opened =
      type == ShopData::COMMON_CHEST ? shop.chest_common_free : shop.chest_exquisite_free;
  ExtendsEngineAPI::SetClickState(*openWithAD, opened == 0);
}

void ShopChestCard::SetDesc(int type) {
  std::vector<RewardItem> rewards;
  ShopData::FillChestReward(type, Player::inst().shop().chest_level, rewards);
  // Starting from 0 makes an empty list read as Common. Rewards of quality 0, 1 and 1 give a best
  // of 1, so Rare; 2 and above read as Epic.
  int best = 0;
  for (const RewardItem& reward : rewards)
    best = std::max(best, static_cast<int>(GameItem::GetItemQuality(reward.type)));
  const char* quality = best == 0   ? "<color=#11F055>Common</color>"
                        : best == 1 ? "<color=#7AF6E6>Rare</color>"
                                    : "<color=#FC68F5>Epic</color>";
  desc->SetText(fmt::format("Guaranteed {} Blueprint", quality));
}

void ShopChestCard::Open(int type, int ad) {
  std::vector<RewardItem> rewards;
  if (Player::inst().BuyChest(type, ad, rewards) != 0) return;
  // A gem open leaves the button's state alone, since it depends on the count of free opens.
  if (ad > 0) SetADButton(type);
  SetDesc(type);
  menu::ShowRewards(rewards);
  menu::Play(menu::Sound::BuyChest);
}

void ShopChest::OnStarted() {
  SetLevel();
  // The level is shared and each card's description depends on it, so buying either chest
  // refreshes both cards.
  GameEvent::On(GameEvent::CHEST_BOUGHT, EventListener::Of<&ShopChest::Refresh>(*this), &object());
  ExtendsEngineAPI::SetClickListener(*levelInfo, [] { menu::ShowChestLevel(); });
  ExtendsEngineAPI::SetClickListener(commonCard->object().Get<Button>(),
                                     [] { menu::ShowChestDetail(ShopData::COMMON_CHEST); });
  ExtendsEngineAPI::SetClickListener(exquisiteCard->object().Get<Button>(),
                                     [] { menu::ShowChestDetail(ShopData::EXQUISITE_CHEST); });
  commonCard->SetData(ShopData::COMMON_CHEST);
  exquisiteCard->SetData(ShopData::EXQUISITE_CHEST);
}

void ShopChest::Refresh() {
  SetLevel();
  commonCard->SetData(ShopData::COMMON_CHEST);
  exquisiteCard->SetData(ShopData::EXQUISITE_CHEST);
}

void ShopChest::SetLevel() {
  const ShopData& shop = Player::inst().shop();
  level->Format("LV.{}", shop.chest_level);
  // The top level returns early, which also keeps the method from asking for the experience of a
  // level beyond it.
  if (shop.chest_level > ShopData::MAX_CHEST_LEVEL - 1) {
    levelExp->SetText("MAX LEVEL");
    levelProgress->SetFill(1);
    return;
  }
  const int need = ShopData::ChestLevelUpExp(shop.chest_level);
  levelExp->Format("{}/{}", shop.chest_exp, need);
  // Without the casts the integer division would give 0 until the level is full: 30 of 120 has to
  // fill 0.25 of the bar.
  levelProgress->SetFill(static_cast<float>(shop.chest_exp) / static_cast<float>(need));
}

}  // namespace game
