/*
 * Applies the rules that change a profile: energy and its timer, rewards, new profiles, and the
 * checks and daily reset of a saved one. CPlayer::Load fills the profile, then calls
 * CompleteProfile and LoginUpdate in that order, or NewProfile when there is nothing usable to
 * read. One service is in use at a time; Init retires the old one before the next loads. Changes
 * are announced through GameEvent, and saving is left to the subclass.
 */
#include "game/core/profile/player.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/core/log.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/cplayer.h"
#include "game/core/profile/saturate.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/time/time_util.h"
#include "game/core/time/timer.h"

namespace game {

using engine::Log;

namespace {

constexpr int FIRST_EQUIP = 101;
// The ids run from 101 to 116, and the entry at index i holds id 101 + i.
constexpr int EQUIP_KINDS = 16;
/// Equipments 101 to 106 start in the bag.
constexpr int STARTING_BAG = 6;
constexpr int DAILY_AD_USES = 3;

}  // namespace

Player::Player(std::string userId)
    : userId_(std::move(userId)), rand_(TimeUtil::timestampSecond()) {}

// The timer's callback holds `this`, so it must not outlive the object.
Player::~Player() { StopRegeneration(); }

void Player::Init(const std::string& userId) {
  std::unique_ptr<Player>& service = Service();
  // The old service must neither regenerate nor save over the profile the new one reads.
  if (service) service->Retire();
  // The old service is destroyed only by this assignment, after the new one has loaded; until then
  // its retired flag keeps it from saving.
  service = CPlayer::Load(userId);
}

// Seconds until the next point of energy: 40 seconds after the stamp it is ENERGY_INTERVAL - 40,
// and 0 once the interval is over.
int Player::energyCountdown() const {
  const int64_t passed = SubSaturated64(TimeUtil::now(), user_.energyTime);
  return passed < ENERGY_INTERVAL ? ClampToInt(SubSaturated64(ENERGY_INTERVAL, passed)) : 0;
}

// Energy may rise above MAX_ENERGY here; the maximum only ends regeneration.
void Player::AddEnergy(int amount) {
  user_.energy = AddSaturated(user_.energy, amount);
  if (user_.energy >= MAX_ENERGY) StopRegeneration();
  GameEvent::Dispatch(GameEvent::ENERGY);
}

int Player::SubEnergy(int amount) {
  // The subtraction is done in 64 bits so that it can't overflow. A refusal leaves the profile
  // unchanged.
  if (int64_t{user_.energy} - amount < 0) return CheckError(ERR_ENERGY);
  user_.energy = SubSaturated(user_.energy, amount);
  // A timer that already runs keeps its stamp, so spending again does not restart the wait.
  if (user_.energy < MAX_ENERGY && !energyTimer_) {
    user_.energyTime = TimeUtil::now();
    StartEnergyTimer();
  }
  GameEvent::Dispatch(GameEvent::ENERGY);
  return 0;
}

void Player::StartEnergyTimer() {
  // Stopping first means that a second timer never runs beside the first.
  StopRegeneration();
  if (retired_) return;
  energyTimer_ = Timer::Call([this] { return RegenerateEnergy(); }, ENERGY_INTERVAL);
}

void Player::StopRegeneration() {
  if (!energyTimer_) return;
  energyTimer_->Stop();
  // SubEnergy takes a null timer to mean that none is running.
  energyTimer_.reset();
}

void Player::Retire() {
  retired_ = true;
  StopRegeneration();
}

bool Player::RegenerateEnergy() {
  user_.energy = AddSaturated(user_.energy, 1);
  user_.energyTime = TimeUtil::now();
  GameEvent::Dispatch(GameEvent::ENERGY);
  Save();
  // The result tells the timer whether to go on. At the maximum the handle is cleared too, so that
  // the next SubEnergy can start a new timer.
  if (user_.energy < MAX_ENERGY) return true;
  energyTimer_.reset();
  return false;
}

// The base keeps nothing; CPlayer overrides this to write the file.
void Player::Save() {}

void Player::RemoveAD() {
  user_.removeAD = 1;
  Save();
  GameEvent::Dispatch(GameEvent::AD_REMOVED);
}

int Player::CheckError(int err) { return err; }

// The list is filled in place, so the caller gets back the equipment actually drawn and can show
// it.
void Player::GetRewards(std::vector<RewardItem>& rewards) {
  FillRewards(rewards);
  for (const RewardItem& reward : rewards) GetReward(reward);
}

void Player::FillRewards(std::vector<RewardItem>& rewards) {
  // Goes from the back, because one entry may become several: the indices still to visit stay
  // valid, and the drawn entries are not visited again.
  for (size_t i = rewards.size(); i-- > 0;) {
    const RewardItem reward = rewards[i];
    if (!reward.IsEquip() || reward.id > 0) continue;
    const std::vector<RewardItem> drawn = FillEquipFragRewards(reward.type, reward.amount);
    rewards.erase(rewards.begin() + static_cast<std::ptrdiff_t>(i));
    rewards.insert(rewards.begin() + static_cast<std::ptrdiff_t>(i), drawn.begin(), drawn.end());
  }
}

void Player::GetReward(const RewardItem& reward) {
  // A zero or negative amount is ignored, so a reward can never take anything away.
  if (reward.amount <= 0) return;
  switch (reward.type) {
    case GameItem::GOLD:
      user_.gold = AddSaturated(user_.gold, reward.amount);
      GameEvent::Dispatch(GameEvent::GOLD);
      break;
    case GameItem::GEM:
      user_.gem = AddSaturated(user_.gem, reward.amount);
      GameEvent::Dispatch(GameEvent::GEM);
      Report::GemsGet(reward.amount);
      break;
    case GameItem::ENERGY:
      AddEnergy(reward.amount);
      break;
    case GameItem::MEAT:
      user_.meat = AddSaturated(user_.meat, reward.amount);
      GameEvent::Dispatch(GameEvent::MEAT);
      break;
    case GameItem::HERO_FRAGMENTS:
      // Hero ids count from 1 without gaps, so the number of heroes is also the highest id.
      if (reward.id < 1 || reward.id > static_cast<int>(user_.hero.items.size())) {
        Log::Error("There is no hero {} to take {} fragments", reward.id, reward.amount);
        break;
      }
      GetHero(reward.id).frg = AddSaturated(GetHero(reward.id).frg, reward.amount);
      break;
    case GameItem::GREEN_FRAGMENTS:
    case GameItem::BLUE_FRAGMENTS:
    case GameItem::PURPLE_FRAGMENTS:
      // Fragments still without an equipment are dropped here; GetRewards draws their ids
      // beforehand.
      if (reward.id <= 0) break;
      if (!HasEquip(reward.id)) {
        Log::Error("There is no equipment {} to take {} fragments", reward.id, reward.amount);
        break;
      }
      GetEquip(reward.id).frg = AddSaturated(GetEquip(reward.id).frg, reward.amount);
      GameEvent::Dispatch(GameEvent::EQUIP_CHANGED);
      Report::EquipGet(reward.id, reward.amount);
      break;
    default:
      break;
  }
}

// Replaces the whole profile, including anything a failed read left in it. It does not save;
// CPlayer::Load does that afterwards.
void Player::NewProfile() {
  UserData user;
  user.energy = MAX_ENERGY;
  user.loginTime = TimeUtil::now();
  user.hero.items.push_back({.id = 1});
  for (int i = 0; i < EQUIP_KINDS; ++i) {
    user.equips.push_back({.id = FIRST_EQUIP + i, .lv = 1, .inbag = i < STARTING_BAG ? 1 : 0});
  }
  user_ = std::move(user);
  // The offers are drawn from the equipment and chapters just made.
  user_.shop = ShopData();
  user_.shop.blueprints = RefreshShopBlueprints();
}

// Throws on values that can't be used, which makes CPlayer::Load keep the file aside and start a
// new profile. Lists that are merely short are filled up instead, so a save with fewer equipments
// or offers stays usable.
void Player::CompleteProfile() {
  const auto unusable = [](std::string what) { throw std::invalid_argument(std::move(what)); };
  // Amounts drive what the screens draw and what the rules loop over, so one out of range would
  // show as nonsense or stall a purchase.
  const auto amount = [&](const std::string& what, int64_t value) {
    if (value < 0) unusable(fmt::format("{} is {}", what, value));
  };
  amount("the gold", user_.gold);
  amount("the gems", user_.gem);
  amount("the meat", user_.meat);
  amount("the energy", user_.energy);
  const ShopData& shop = user_.shop;
  if (shop.chest_level < 1 || shop.chest_level > ShopData::MAX_CHEST_LEVEL) {
    unusable(
        fmt::format("the chest is at level {} of {}", shop.chest_level, ShopData::MAX_CHEST_LEVEL));
  }
  amount("the chest's experience", shop.chest_exp);

  std::vector<EquipData>& equips = user_.equips;
  if (equips.size() > EQUIP_KINDS) unusable(fmt::format("it holds {} equipments", equips.size()));
  for (size_t i = 0; i < equips.size(); ++i) {
    const EquipData& equip = equips[i];
    const int id = FIRST_EQUIP + static_cast<int>(i);
    if (equip.id != id) unusable(fmt::format("equipment entry {} holds the id {}", i, equip.id));
    // An equipment without level rows still allows level 1, the level that new entries get.
    const int levels = std::max(1, static_cast<int>(Res::TbEquip().Get(id).Level.size()));
    if (equip.lv < 1 || equip.lv > levels) {
      unusable(fmt::format("equipment {} is at level {} of {}", id, equip.lv, levels));
    }
    amount(fmt::format("the fragments of equipment {}", id), equip.frg);
  }
  // Adds only the missing tail: a save with 14 equipments gains 115 and 116 at level 1, outside
  // the bag.
  for (int i = static_cast<int>(equips.size()); i < EQUIP_KINDS; ++i) {
    equips.push_back({.id = FIRST_EQUIP + i, .lv = 1, .inbag = i < STARTING_BAG ? 1 : 0});
  }

  std::vector<HeroData::Item>& heroes = user_.hero.items;
  if (heroes.empty()) heroes.push_back({.id = 1});
  for (size_t i = 0; i < heroes.size(); ++i) {
    const HeroData::Item& hero = heroes[i];
    if (hero.id != static_cast<int>(i) + 1) {
      unusable(fmt::format("hero entry {} holds the id {}", i, hero.id));
    }
    if (hero.star < 0 || hero.star > HeroData::MAX_STAR) {
      unusable(fmt::format("hero {} has {} stars of {}", hero.id, hero.star, HeroData::MAX_STAR));
    }
    // The level limit depends on the stars, so they are checked first: 1 star allows up to level
    // 40.
    if (hero.lv < 0 || hero.lv > HeroData::MaxLv(hero.star)) {
      unusable(fmt::format("hero {} is at level {} of {}", hero.id, hero.lv,
                           HeroData::MaxLv(hero.star)));
    }
    amount(fmt::format("the fragments of hero {}", hero.id), hero.frg);
  }

  const std::vector<ChapterData::Item>& chapters = user_.chapter.items;
  for (size_t i = 0; i < chapters.size(); ++i) {
    if (chapters[i].id != static_cast<int>(i) + 1) {
      unusable(fmt::format("chapter entry {} holds the id {}", i, chapters[i].id));
    }
  }

  std::vector<ShopData::Blueprint>& offers = user_.shop.blueprints;
  for (const ShopData::Blueprint& offer : offers) {
    // An offer that could not be drawn names no equipment and is never for sale.
    const bool undrawn = offer.id == 0 && offer.sold > 0;
    if (!HasEquip(offer.id) && !undrawn) {
      unusable(fmt::format("a daily offer names equipment {}", offer.id));
    }
    if (!IsDrawableOffer(offer)) {
      unusable(fmt::format("a daily offer of {} for {} gold or {} gems at {}% off", offer.amount,
                           offer.gold, offer.gem, offer.discount));
    }
  }
  std::vector<std::string>& orders = user_.orders;
  if (orders.size() > UserData::MAX_GRANTED_ORDERS) {
    // Drops entries from the front, so the ones added last are kept.
    orders.erase(orders.begin(), orders.end() - UserData::MAX_GRANTED_ORDERS);
  }
  if (offers.size() < ShopData::BLUEPRINT_AMOUNT) {
    // Comes after the equipment has been completed, since offers are drawn from it. Stored offers
    // keep their places: with two stored, only the drawn ones from index 2 on are added.
    const std::vector<ShopData::Blueprint> drawn = RefreshShopBlueprints();
    offers.insert(offers.end(), drawn.begin() + static_cast<std::ptrdiff_t>(offers.size()),
                  drawn.end());
  }
}

// Credits the energy gained while away, then resets the daily parts if the day has changed. Energy
// already at or above the maximum is left alone.
void Player::LoginUpdate() {
  const int64_t now = TimeUtil::now();
  if (user_.energy < MAX_ENERGY) {
    if (user_.energyTime < now) {
      // Only whole intervals count: two and a half of them turn 3 energy into 5, if the maximum
      // allows it.
      const int64_t gained = SubSaturated64(now, user_.energyTime) / ENERGY_INTERVAL;
      user_.energy = ClampToInt(user_.energy + gained);
      if (user_.energy >= MAX_ENERGY) {
        user_.energy = MAX_ENERGY;
      } else {
        // What had passed of the current interval is dropped.
        user_.energyTime = now;
        StartEnergyTimer();
      }
    } else {
      // A stamp that is not in the past (the clock was set back) restarts regeneration from now.
      user_.energyTime = now;
      StartEnergyTimer();
    }
  }

  if (TimeUtil::DiffDay(TimeUtil::TimeFromUnixTimeSeconds(now),
                        TimeUtil::TimeFromUnixTimeSeconds(user_.loginTime))) {
    Log::Info("New Day");
    // The stamp moves only on a new day, so another login on the same day keeps the offers and
    // counters.
    user_.loginTime = now;
    ShopData shop;
    // The chest's level and experience are the only shop values carried over; the rest returns to
    // its defaults.
    shop.chest_level = user_.shop.chest_level;
    shop.chest_exp = user_.shop.chest_exp;
    user_.shop = std::move(shop);
    // The offers are stored after the new shop is in place, or the move above would overwrite
    // them.
    user_.shop.blueprints = RefreshShopBlueprints();
    user_.chapter.sweep = 0;
    user_.chapter.double_claim = 0;
    user_.hero.levelup_ad = DAILY_AD_USES;
    user_.hero.freefrg_ad = DAILY_AD_USES;
  }
}

}  // namespace game
