/*
 * Shows the daily blueprint offers, sells them and replaces them after an advertisement. The
 * profile holds the offers, and a card knows its own by index alone, so a refresh changes the
 * offers there and has each card read its index again. The countdown is set once at start and runs
 * towards the beginning of the day after the last recorded login.
 */
#include "game/menu/shop/shop_daily_deal.h"

#include <algorithm>

#include <fmt/core.h>

#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/sdk.h"
#include "game/core/time/time_util.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shop/menu_access.h"
#include "game/widgets/item_widget.h"

namespace game {

using namespace engine;

namespace {

/// The table row of an offer's equipment; none for an offer that could not be drawn.
const cfg::Equip* EquipRow(int id) {
  // The pointer leads into the table's own row, so it is good for as long as the table keeps its
  // rows in place.
  const std::vector<cfg::Equip>& rows = Res::TbEquip().DataList();
  auto row =
      std::find_if(rows.begin(), rows.end(), [id](const cfg::Equip& e) { return e.Id == id; });
  return row == rows.end() ? nullptr : &*row;
}

}  // namespace

void ShopBlueprint::SetData(int index) {
  const ShopData::Blueprint& offer = Player::inst().GetShopBlueprint(index);
  const cfg::Equip* config = EquipRow(offer.id);
  equipName->SetText(config ? config->NameEN : "");
  // An offer without a table row gets an empty name, and its item widget is left as it was.
  if (config) item->SetEquip(offer.id, -1);

  amount->Format("x{}", offer.amount);
  discount->Format("{}%", offer.discount);
  // The badge is the label's parent, so hiding it takes the background along with the number.
  discount->object().parent()->SetActive(offer.discount > 0);
  gem->object().SetActive(offer.gem > 0);
  gold->object().SetActive(offer.gold > 0);
  // The larger value is the price in the currency used: gold 0 and gem 60 show the gem icon and
  // "60".
  ExtendsEngineAPI::UpdateText(*price, fmt::format("{}", std::max(offer.gold, offer.gem)));
  Object& priceBox = *price->object().parent();
  Object& soldOut = object().At("Text_SoldOut");
  priceBox.SetActive(offer.sold == 0);
  soldOut.SetActive(offer.sold > 0);

  // The index is captured rather than the offer, so a tap reads whatever offer stands at that
  // place by then.
  ExtendsEngineAPI::SetClickListener(object().Get<Button>(), [this, index] {
    if (Player::inst().BuyBlueprints(index) != 0) return;
    // Switches the card to its sold face directly, the same two objects that SetData sets from the
    // sold count.
    price->object().parent()->SetActive(false);
    object().At("Text_SoldOut").SetActive(true);
    const ShopData::Blueprint& sold = Player::inst().GetShopBlueprint(index);
    if (const cfg::Equip* equip = EquipRow(sold.id)) {
      std::vector<RewardItem> rewards{Res::CreateEquipReward(*equip, sold.amount)};
      menu::ShowRewards(rewards);
    }
    menu::Play(menu::Sound::BuyBlueprint);
  });
}

void ShopDailyDeal::OnStarted() {
  SetData();
  const DateTime reset = TimeUtil::TimeFromUnixTimeSeconds(Player::inst().loginTime());
  const int64_t left = TimeUtil::NextDayStart(reset) - TimeUtil::now();
  // When that day has already begun, the countdown is left unset.
  if (left <= 0) return;
  // One second more, counted off at once, so that the time shows from the first frame.
  refreshCountDown->SetTime(static_cast<int>(left) + 1);
  refreshCountDown->UpdateSecond();
}

void ShopDailyDeal::SetData() {
  refreshAmount->Format("Refresh  ({})",
                        std::max(0, DAILY_REFRESHES - Player::inst().shop().refresh_count));
  for (size_t i = 0; i < blueprints.size(); ++i) {
    // The position in the list is the offer's index, and empty entries are passed over without
    // shifting the others.
    if (blueprints[i]) blueprints[i]->SetData(static_cast<int>(i));
  }
}

void ShopDailyDeal::Refresh() {
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_ShopRefresh, *this, [this] {
    // New offers, count and sound follow only when the profile accepts the refresh; otherwise the
    // cards stay as they are.
    if (Player::inst().RefreshShop() != 0) return;
    SetData();
    Global::PlaySFX(refreshAudio, 1);
  });
}

}  // namespace game
