// The shop rules of the profile: energy, gold and gem grants and purchases, the starter and gem
// packs, the daily offers and their refresh, the chests with their level, and the super chest.

#include <algorithm>
#include <array>
#include <map>

#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/core/profile/saturate.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"

namespace game {

namespace {

struct EnergyGrant {
  /// The grants a day.
  int limit;
  int energy;
  int gems;
};
// Five times a day, 10 energy for no gems.
constexpr EnergyGrant ENERGY_BY_AD = {5, 10, 0};
// Three times a day, 15 energy for 150 gems.
constexpr EnergyGrant ENERGY_BY_GEMS = {3, 15, 150};

constexpr int DAILY_FREE_GOLD = 4;
constexpr int FREE_GOLD = 100;
constexpr int DAILY_FREE_GEMS = 4;
constexpr int FREE_GEMS = 20;
constexpr int DAILY_REFRESHES = 20;

/// The two gold packs, by the index after the free grant.
struct GoldPack {
  const char* name;
  int gems;
  int gold;
};
constexpr std::array<GoldPack, 2> GOLD_PACKS = {
    {{"Coins2500", 500, 2500}, {"Coins10000", 1500, 10000}}};

struct SuperChest {
  const char* name;
  int gems;
  /// One exquisite chest of each level from 1 to this.
  int chests;
};
constexpr SuperChest ONE_SUPER_CHEST = {"SuperChest1", 200, 1};
constexpr SuperChest TEN_SUPER_CHESTS = {"SuperChest10", 1800, 10};

// Each percentage is equally likely to be drawn. `IsDrawableOffer` accepts only these, so removing
// one makes it reject offers made earlier with that discount.
constexpr std::array<int, 5> DISCOUNTS = {0, 10, 20, 30, 50};
/// Blue and purple offers gain this much of their base weight per unlocked chapter.
constexpr float RARE_WEIGHT_PER_CHAPTER = 0.05f;

/// A price after `discount` percent off: the integer part, and never free when it was not.
int Discounted(int price, int discount) {
  // A price of 0 returns here, before the minimum of 1 applies; otherwise an offer sold for gold
  // alone would also cost a gem. Below, 30 percent off 99 is 69.3 and gives 69, and 50 percent off
  // 1 is 0.5 and gives 1.
  if (discount <= 0 || price <= 0) return price;
  const float factor = static_cast<float>(discount) / -100.0f + 1.0f;
  return std::max(1, TruncToInt(factor * static_cast<float>(price)));
}

bool IsRare(int itemType) {
  return itemType == GameItem::BLUE_FRAGMENTS || itemType == GameItem::PURPLE_FRAGMENTS;
}

}  // namespace

// Index 0 pays with gems, any other index stands for an advertisement. The daily limit is tested
// before the gems. `AddEnergy` does not save, so the energy, the count and the payment reach the
// disk together in the save at the end.
int Player::BuyEnergy(int index) {
  ShopData& shop = user_.shop;
  const bool byAd = index != 0;
  const EnergyGrant& grant = byAd ? ENERGY_BY_AD : ENERGY_BY_GEMS;
  // A reference into the shop data, so the increase below lands on the counter of the chosen way.
  int& count = byAd ? shop.energy_buywithad : shop.energy_buywithgem;
  if (count >= grant.limit) return CheckError(ERR_SOLD_OUT);
  if (!byAd) {
    if (user_.gem < grant.gems) return CheckError(ERR_GEM);
    user_.gem = SubSaturated(user_.gem, grant.gems);
    Report::GemsCost("BuyEnergy", grant.gems);
  }
  count = AddSaturated(count, 1);
  AddEnergy(grant.energy);
  GameEvent::Dispatch(GameEvent::GEM);
  GameEvent::Dispatch(GameEvent::ENERGY);
  Save();
  return 0;
}

// Index 0 is the basic pack and any other index the best one; each is sold once per profile. The
// sold mark is set together with the goods, before the one save, so neither is stored alone.
int Player::BuyStarterPack(int index, std::vector<RewardItem>& rewards) {
  rewards.clear();
  int& sold = index == 0 ? user_.shop.starter_basic_sold : user_.shop.starter_best_sold;
  if (sold > 0) return CheckError(ERR_SOLD_OUT);
  sold = AddSaturated(sold, 1);
  // The packs' display names in the store, as the reports know them.
  Report::RewardScene() = index == 0 ? "Starter Pack l" : "Starter Pack 2";
  rewards = ShopData::StarterPackItems(index);
  GetRewards(rewards);
  Save();
  GameEvent::Dispatch(GameEvent::STARTER_PACK_BOUGHT);
  return 0;
}

// Index 1 opens the single chest, any other index the ten. The contents of level n go to
// `rewards[n - 1]`.
int Player::OpenSuperChest(int index, std::vector<std::vector<RewardItem>>& rewards) {
  const SuperChest& chest = index == 1 ? ONE_SUPER_CHEST : TEN_SUPER_CHESTS;
  rewards.assign(static_cast<size_t>(chest.chests), {});
  for (int level = 1; level <= chest.chests; ++level) {
    ShopData::FillChestReward(ShopData::EXQUISITE_CHEST, level,
                              rewards[static_cast<size_t>(level - 1)]);
  }
  Report::RewardScene() = chest.name;
  // A refusal leaves the contents built, so that the popup can still show what was on offer.
  if (user_.gem < chest.gems) return CheckError(ERR_GEM);

  Report::GemsCost(chest.name, chest.gems);
  user_.gem = SubSaturated(user_.gem, chest.gems);
  // One purchase counts once, whether it holds one chest or ten.
  user_.shop.all_chest_open_count = AddSaturated(user_.shop.all_chest_open_count, 1);
  // Taken by reference because `GetRewards` resolves fragments in place; the caller then shows
  // exactly what was granted.
  for (std::vector<RewardItem>& contents : rewards) GetRewards(contents);
  GameEvent::Dispatch(GameEvent::GEM);
  Save();
  return 0;
}

int Player::BuyGold(int index) {
  if (index == 0) {
    if (user_.shop.freegold_buycount >= DAILY_FREE_GOLD) return CheckError(ERR_SOLD_OUT);
    user_.shop.freegold_buycount = AddSaturated(user_.shop.freegold_buycount, 1);
    user_.gold = AddSaturated(user_.gold, FREE_GOLD);
  } else if (index == 1 || index == 2) {
    // Index 0 is the free grant, so the packs start at 1: index 2 is the second pack, 10000 gold
    // for 1500 gems.
    const GoldPack& pack = GOLD_PACKS[static_cast<size_t>(index - 1)];
    if (user_.gem < pack.gems) return CheckError(ERR_GEM);
    user_.gem = SubSaturated(user_.gem, pack.gems);
    user_.gold = AddSaturated(user_.gold, pack.gold);
    Report::GemsCost(pack.name, pack.gems);
  }
  GameEvent::Dispatch(GameEvent::GEM);
  GameEvent::Dispatch(GameEvent::GOLD);
  Save();
  return 0;
}

int Player::BuyGem() {
  if (user_.shop.freegem_buycount >= DAILY_FREE_GEMS) return CheckError(ERR_SOLD_OUT);
  Report::GemsGet("RV_ShopGems", FREE_GEMS);
  user_.gem = AddSaturated(user_.gem, FREE_GEMS);
  user_.shop.freegem_buycount = AddSaturated(user_.shop.freegem_buycount, 1);
  GameEvent::Dispatch(GameEvent::GEM);
  Save();
  return 0;
}

int Player::BuyGemPack(int index, std::string key) {
  // `at` throws for an index outside the packs before anything has changed. No price is checked or
  // charged here, and `key` goes only to the report.
  const int gems = ShopData::GEM_PACK.at(static_cast<size_t>(index)).gems;
  user_.gem = AddSaturated(user_.gem, gems);
  Report::GemsGet(key, gems);
  GameEvent::Dispatch(GameEvent::GEM);
  Save();
  return 0;
}

// An empty id is never noted by `GrantOrder`, so it never counts as granted.
bool Player::HasGrantedOrder(const std::string& orderId) const {
  return !orderId.empty() && std::ranges::find(user_.orders, orderId) != user_.orders.end();
}

// The order is noted before `grant` runs, so that a save inside `grant` already writes the note
// along with the goods. A true result means granted in memory; whether it reached the disk is told
// by `onDisk`.
bool Player::GrantOrder(const std::string& orderId, const std::function<bool()>& grant) {
  if (HasGrantedOrder(orderId)) return false;
  std::vector<std::string>& orders = user_.orders;
  // A full copy, since removing the last entry would not be enough to undo the note: the trimming
  // below may have dropped the oldest order.
  const std::vector<std::string> before = orders;
  if (!orderId.empty()) {
    orders.push_back(orderId);
    if (orders.size() > UserData::MAX_GRANTED_ORDERS) {
      // Keeps the newest entries. When the record was full, the push makes it one too long and the
      // oldest order goes.
      orders.erase(orders.begin(), orders.end() - UserData::MAX_GRANTED_ORDERS);
    }
  }
  // The operations that grant save; one that did not, or whose save failed, is saved here, so
  // that the note is never on the disk without the goods, nor the goods without it.
  bool landed = false;
  // Declared after `landed` and so destroyed before it; the listener below holds a reference to
  // `landed` and must not outlive it.
  const engine::Tracked listening;
  saved.Add(listening, [&landed] { landed = true; });
  // Only the record of orders is put back after a refusal. `grant` must therefore refuse before it
  // changes anything else.
  if (!grant()) {
    orders = before;
    return false;
  }
  if (!landed) Save();
  return true;
}

const ShopData::Blueprint& Player::GetShopBlueprint(int index) const {
  return user_.shop.blueprints.at(static_cast<size_t>(index));
}

int Player::BuyBlueprints(int index) {
  // A reference into the stored offers, so the sold mark set below is part of the save. An index
  // outside the list throws.
  ShopData::Blueprint& offer = user_.shop.blueprints.at(static_cast<size_t>(index));
  // An offer that names no equipment of the profile could not be made, and is never for sale.
  if (offer.sold > 0 || !HasEquip(offer.id)) return CheckError(ERR_SOLD_OUT);
  // Both prices are tested before either is taken, so a player with the gems but not the gold
  // loses nothing.
  if (user_.gem < offer.gem) return CheckError(ERR_GEM);
  if (user_.gold < offer.gold) return CheckError(ERR_GOLD);

  user_.gold = SubSaturated(user_.gold, offer.gold);
  user_.gem = SubSaturated(user_.gem, offer.gem);
  offer.sold = AddSaturated(offer.sold, 1);
  EquipData& equip = GetEquip(offer.id);
  equip.frg = AddSaturated(equip.frg, offer.amount);
  if (offer.gem > 0) {
    Report::RewardScene() = "ShopExchange";
    Report::GemsCost("ShopExchange", offer.gem);
    Report::EquipGet(offer.id, offer.amount);
  }
  GameEvent::Dispatch(GameEvent::GEM);
  GameEvent::Dispatch(GameEvent::GOLD);
  GameEvent::Dispatch(GameEvent::EQUIP_CHANGED);
  Save();
  return 0;
}

int Player::RefreshShop() {
  if (user_.shop.refresh_count >= DAILY_REFRESHES) return CheckError(ERR_REFRESH_EXHAUSTED);
  user_.shop.refresh_count = AddSaturated(user_.shop.refresh_count, 1);
  // The whole list is replaced, so a reference from `GetShopBlueprint` must not be kept across a
  // refresh. The count and the new offers share one save.
  user_.shop.blueprints = RefreshShopBlueprints();
  Save();
  return 0;
}

// Draws each offer by weight among the rows open at the current chapter. Rows are not taken out
// once drawn, so the same one can come up again. The offers are only returned; the caller stores
// and saves them.
std::vector<ShopData::Blueprint> Player::RefreshShopBlueprints(bool /*refresh*/) {
  const int unlocked = maxUnlockChapter();
  struct Candidate {
    const cfg::DailyShopItem* row;
    int weight;
  };
  std::vector<Candidate> candidates;
  // Summed in 64 bits so that large weights cannot overflow, then clamped because `Next` takes an
  // int.
  int64_t total = 0;
  // With 10 chapters unlocked the factor is 1.5, so a rare row of weight 30 counts as 45.
  const float rareFactor = static_cast<float>(unlocked) * RARE_WEIGHT_PER_CHAPTER + 1.0f;
  for (const cfg::DailyShopItem& row : Res::TbDailyShop().DataList()) {
    if (row.Unlock > unlocked) continue;
    int weight =
        IsRare(row.ItemType) ? TruncToInt(rareFactor * static_cast<float>(row.Weight)) : row.Weight;
    // A negative weight could never be drawn, and would throw the walk below off.
    weight = std::max(0, weight);
    candidates.push_back({&row, weight});
    total += weight;
  }
  const int drawTotal = ClampToInt(total);
  const std::map<cfg::EQuality, std::vector<int>> pool = UnlockedEquips();

  std::vector<ShopData::Blueprint> offers(ShopData::BLUEPRINT_AMOUNT);
  for (ShopData::Blueprint& offer : offers) {
    // No row is open or all weights are 0. The offer is marked sold, which keeps it from being
    // bought while the list keeps its length.
    if (drawTotal <= 0) {
      engine::Log::Error("No daily offer can be drawn at chapter {}", unlocked);
      offer.sold = 1;
      continue;
    }
    int r = rand_.Next(drawTotal);
    const cfg::DailyShopItem* drawn = nullptr;
    // Walks the weights until `r` falls inside one. With weights 10, 30 and 60, a draw of 25
    // passes the first row, leaving 15, and stops at the second. As `r` is below the total, a row
    // is always found and `drawn` is not null after the loop; a weight of 0 is never chosen.
    for (const Candidate& candidate : candidates) {
      if (candidate.weight > r) {
        drawn = candidate.row;
        break;
      }
      r -= candidate.weight;
    }
    const std::vector<int>& equips = pool.at(GameItem::GetItemQuality(drawn->ItemType));
    // Rows open with the highest unlocked chapter but equipments with the passed ones, so a row
    // can be drawn before its quality has any equipment.
    if (equips.empty()) {
      engine::Log::Error("No unlocked equipment for the daily offer {}", drawn->Id);
      offer.sold = 1;
      continue;
    }
    offer.id = equips[static_cast<size_t>(rand_.Next(static_cast<int>(equips.size())))];
    offer.amount = drawn->ItemAmount;
    offer.discount = DISCOUNTS[static_cast<size_t>(rand_.Next(static_cast<int>(DISCOUNTS.size())))];
    offer.gold = Discounted(drawn->Gold, offer.discount);
    offer.gem = Discounted(drawn->Gem, offer.discount);
  }
  return offers;
}

// Tests against bounds rather than single rows: each maximum is taken over the whole table, locked
// rows included. Given rows of 5 for 100 gold and 20 for 50 gold, an offer of 20 for 100 passes.
// Prices are compared with the undiscounted ones, which a discount can only lower.
bool Player::IsDrawableOffer(const ShopData::Blueprint& offer) {
  int amount = 0, gold = 0, gem = 0;
  for (const cfg::DailyShopItem& row : Res::TbDailyShop().DataList()) {
    amount = std::max(amount, row.ItemAmount);
    gold = std::max(gold, row.Gold);
    gem = std::max(gem, row.Gem);
  }
  return std::ranges::find(DISCOUNTS, offer.discount) != DISCOUNTS.end() && offer.amount >= 0 &&
         offer.amount <= amount && offer.gold >= 0 && offer.gold <= gold && offer.gem >= 0 &&
         offer.gem <= gem;
}

int Player::BuyChest(int type, int ad, std::vector<RewardItem>& rewards) {
  rewards.clear();
  ShopData& shop = user_.shop;
  const bool common = type == ShopData::COMMON_CHEST;
  // Needed for both ways of paying, as it is also the experience the chest gives.
  const int price = ShopData::ChestPrice(type);
  if (ad < 1) {
    if (user_.gem < price) return CheckError(ERR_GEM);
    user_.gem = SubSaturated(user_.gem, price);
    Report::RewardScene() = common ? "CommonChest" : "ExquisiteChest";
    // Reads back the name set on the line before, so the two must stay in this order.
    Report::GemsCost(Report::RewardScene(), price);
    GameEvent::Dispatch(GameEvent::GEM);
  } else {
    Report::RewardScene() = common ? "RV_CommonChest" : "RV_ExquisiteChest";
    int& opened = common ? shop.chest_common_free : shop.chest_exquisite_free;
    opened = AddSaturated(opened, 1);
  }

  // A copy from before the experience is added: a chest that raises the level is still filled by
  // the old one.
  const int level = shop.chest_level;
  ShopData::FillChestReward(type, level, rewards);
  // Opened by advertisement, a chest still counts its price; the last level gains nothing.
  if (level < ShopData::MAX_CHEST_LEVEL) {
    shop.chest_exp = AddSaturated(shop.chest_exp, price);
    const int needed = ShopData::ChestLevelUpExp(level);
    // A chest raises the level by one at most and the rest carries over. If 100 are needed, 90 are
    // held and the price is 30, the level rises and 20 remain.
    if (shop.chest_exp >= needed) {
      shop.chest_level = level + 1;
      shop.chest_exp = SubSaturated(shop.chest_exp, needed);
    }
  }
  GetRewards(rewards);
  shop.all_chest_open_count = AddSaturated(shop.all_chest_open_count, 1);
  GameEvent::Dispatch(GameEvent::CHEST_BOUGHT);
  Save();
  return 0;
}

}  // namespace game
