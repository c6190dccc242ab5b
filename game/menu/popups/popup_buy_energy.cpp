/*
 * Fills in the two energy offers and runs their purchases. Both buttons lead to Buy, which puts a
 * rewarded advertisement before the grant when the second offer has any left. Grant then asks the
 * player profile to make the purchase, and on success refreshes the counts and lets the energy fly
 * in.
 */
#include "game/menu/popups/popup_buy_energy.h"

#include <algorithm>

#include <fmt/core.h>

#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shop/menu_access.h"

namespace game {

using namespace engine;

void PopupBuyEnergy::OnStarted() {
  amount1->Format("x{}", GEM_ENERGY);
  amount2->Format("x{}", AD_ENERGY);
  ExtendsEngineAPI::UpdateText(*price1, fmt::format("{}", GEM_PRICE));
  ExtendsEngineAPI::SetClickListener(*withGem, [this] { Buy(0); });
  ExtendsEngineAPI::SetClickListener(*withAD, [this] { Buy(1); });
  SetData();
}

void PopupBuyEnergy::SetData() {
  const ShopData& shop = Player::inst().shop();
  // The floor of 0 keeps a counter past its limit from showing as negative: with 4 bought of 3 the
  // label reads 0/3.
  count1->Format("{}/{}", std::max(0, GEM_LIMIT - shop.energy_buywithgem), GEM_LIMIT);
  count2->Format("{}/{}", std::max(0, AD_LIMIT - shop.energy_buywithad), AD_LIMIT);
}

void PopupBuyEnergy::Buy(int index) {
  if (index == 1 && AD_LIMIT - Player::inst().shop().energy_buywithad > 0) {
    SDK::ShowRewardedAD(SDK::KelmRVPos::RV_Energy, *this, [this] { Grant(1); });
    return;
  }
  // With none left, the grant itself says so.
  Grant(index);
}

void PopupBuyEnergy::Grant(int index) {
  // Any result but 0 means no purchase, so the sound, the new counts and the flying energy are
  // skipped.
  if (Player::inst().BuyEnergy(index) != 0) return;
  Global::PlaySFX(buyEnergyAudio, 1);
  SetData();
  const Ref<Object>& from = index == 0 ? spawner1 : spawner2;
  menu::FlyIn(menu::Resource::Energy, index == 0 ? GEM_ENERGY : AD_ENERGY,
              from ? from->worldPosition() : object().worldPosition());
}

}  // namespace game
