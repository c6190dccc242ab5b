/*
 * Runs the shop's cards for free currency, gem packs, gold packs and super chests. Each card fills
 * its labels when it starts and binds its button; a tap then asks the profile for the purchase,
 * directly or after an advertisement or a store payment. A result other than 0 from the profile
 * ends the tap there, so icons, sounds and the chest opening follow granted purchases. The profile
 * keeps the balances and counters, and the amounts held here are for labels and flying icons.
 */
#include "game/menu/shop/shop_cards.h"

#include <algorithm>
#include <vector>

#include <fmt/core.h>

#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/popups/chest_open_layer.h"

namespace game {

using namespace engine;

namespace {

constexpr int FREE_GEMS = 20;
constexpr int FREE_GOLD = 100;

struct GoldPackOffer {
  int gold;
  int gems;
};
// These figures are what the card shows. The purchase passes the pack's index to the profile, so
// they have to agree with what the profile charges and grants.
constexpr GoldPackOffer SMALL_GOLD_PACK = {2500, 500};
constexpr GoldPackOffer LARGE_GOLD_PACK = {10000, 1500};

/// Where a card's gained icons start: its child "ItemIcon", or the card itself.
Vec2 IconPoint(const Object& card) {
  const Object* icon = card.Find("ItemIcon");
  return (icon ? *icon : card).worldPosition();
}

Button& CardButton(const Component& card) { return card.object().Get<Button>(); }

// Relies on the gem products being consecutive in the enum and in the order of the packs: index 2
// becomes the value of gem1 plus 2.
SDK::EProduct GemProduct(int index) {
  return static_cast<SDK::EProduct>(static_cast<int>(SDK::EProduct::gem1) + index);
}

}  // namespace

ShopFreeGem::ShopFreeGem()
    : ShopFreeCard({.amount = FREE_GEMS,
                    .counter = &ShopData::freegem_buycount,
                    .placement = SDK::KelmRVPos::RV_ShopGems,
                    .resource = menu::Resource::Gem,
                    .sound = menu::Sound::BuyGem,
                    .grant = [] { return Player::inst().BuyGem(); }}) {}

// Index 0 of BuyGold is the free grant; the packs bought with gems use 1 and 2.
ShopFreeGold::ShopFreeGold()
    : ShopFreeCard({.amount = FREE_GOLD,
                    .counter = &ShopData::freegold_buycount,
                    .placement = SDK::KelmRVPos::RV_ShopCoins,
                    .resource = menu::Resource::Gold,
                    .sound = menu::Sound::BuyGold,
                    .grant = [] { return Player::inst().BuyGold(0); }}) {}

void ShopFreeCard::OnStarted() {
  amount->Format("x{}", rules_.amount);
  SetData();
}

// With 0 uses the card reads "FREE (4)" and a tap grants at once. With 1 it reads "FREE (3)" and a
// tap plays an advertisement first. With 4 nothing remains, so the sold-out face shows and a tap
// gives a toast.
void ShopFreeCard::SetData() {
  const int used = Player::inst().shop().*rules_.counter;
  const int remain = DAILY_USES - used;
  count->Format("FREE ({})", std::max(0, remain));
  free->SetActive(used == 0);
  ad->SetActive(remain > 0 && used > 0);
  soldout->SetActive(remain <= 0);
  std::function<void()> action;
  if (remain <= 0) {
    action = [] { Global::ShowToast("Sold Out"); };
  } else if (used == 0) {
    action = [this] { Buy(); };
  } else {
    action = [this] { SDK::ShowRewardedAD(rules_.placement, *this, [this] { Buy(); }); };
  }
  // The action was chosen for the present count, so SetData has to run again after each grant or
  // the next tap would still do the old thing.
  ExtendsEngineAPI::SetClickListener(CardButton(*this), std::move(action));
}

void ShopFreeCard::Buy() {
  if (rules_.grant() != 0) return;
  // The grant comes first because this reads the counter again and moves the card to its next
  // face.
  SetData();
  menu::FlyIn(rules_.resource, rules_.amount, IconPoint(object()));
  menu::Play(rules_.sound);
}

void ShopGemPack::OnStarted() { SetData(index); }

void ShopGemPack::SetData(int packIndex) {
  index = packIndex;
  // A negative index turns into a huge size_t, which at() rejects as out of range.
  const ShopData::GemPack& pack = ShopData::GEM_PACK.at(static_cast<size_t>(packIndex));
  amount->Format("x{}", pack.gems);
  // The g format drops trailing zeros: 4.99 gives "$4.99" and 5.0 gives "$5".
  price->SetText(fmt::format("${:.7g}", pack.dollars));
  ExtendsEngineAPI::SetClickListener(CardButton(*this), [this, packIndex] {
    const SDK::EProduct product = GemProduct(packIndex);
    SDK::Buy(product, *this, [this, packIndex, product](const std::string&) {
      // The result goes back to the store call: false when the profile refuses the pack, true once
      // it is granted.
      if (Player::inst().BuyGemPack(packIndex, SDK::ProductName(product)) != 0) return false;
      const int gems = ShopData::GEM_PACK.at(static_cast<size_t>(packIndex)).gems;
      menu::FlyIn(menu::Resource::Gem, gems, IconPoint(object()));
      menu::Play(menu::Sound::BuyGem);
      return true;
    });
  });
}

void ShopGoldPack::OnStarted() { SetData(index); }

void ShopGoldPack::SetData(int packIndex) {
  index = packIndex;
  // Any index other than 1 shows the large pack, while the listener below passes the index on
  // unchanged.
  const GoldPackOffer& pack = packIndex == 1 ? SMALL_GOLD_PACK : LARGE_GOLD_PACK;
  amount->Format("x{}", pack.gold);
  ExtendsEngineAPI::UpdateText(*price, fmt::format("{}", pack.gems));
  ExtendsEngineAPI::SetClickListener(CardButton(*this), [this, packIndex, gold = pack.gold] {
    if (Player::inst().BuyGold(packIndex) != 0) return;
    menu::FlyIn(menu::Resource::Gold, gold, IconPoint(object()));
    menu::Play(menu::Sound::BuyGold);
  });
}

void ShopSuperChest::OnStarted() {
  ExtendsEngineAPI::UpdateText(*open1Price, fmt::format("{}", ONE_PRICE));
  ExtendsEngineAPI::UpdateText(*open10Price, fmt::format("{}", TEN_PRICE));
  ExtendsEngineAPI::SetClickListener(*open1Button, [this] { Open(1); });
  ExtendsEngineAPI::SetClickListener(*open10Button, [this] { Open(10); });
}

void ShopSuperChest::Open(int index) {
  std::vector<std::vector<RewardItem>> lists;
  if (Player::inst().OpenSuperChest(index, lists) != 0) return;
  // The profile has already opened the chests by now; a missing layer skips the display and
  // nothing else.
  if (ChestOpenLayer* opening = menu::ChestOpening()) opening->Show(std::move(lists));
}

}  // namespace game
