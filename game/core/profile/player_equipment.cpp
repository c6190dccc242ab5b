// The equipment and hero rules of the profile: what is unlocked, the bag's choice and its slots,
// levelling equipment, spreading fragments over equipments, and the hero's levels and stars.

#include <algorithm>
#include <array>

#include "engine/core/log.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/core/profile/saturate.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"

namespace game {

namespace {

// An equipment's place in `user_.equips` is its id minus this, so 101 is at index 0 and 116 at
// index 15. The list has to stay in id order without gaps, or lookups by id give another
// equipment.
constexpr int FIRST_EQUIP = 101;
/// The hero page opens once more chapters than this are passed.
constexpr int HERO_UNLOCK_CHAPTERS = 3;
constexpr int AD_HERO_FRAGMENTS = 2;

/// The star bonus of hero 1: from `stars` on, the HP and ATK fractions gain these.
struct StarBonus {
  // The lowest star count that earns the row.
  int stars;
  float hp;
  float atk;
};
constexpr std::array<StarBonus, 4> STAR_BONUS = {{
    {8, 0.75f, 0.75f},
    {6, 0.75f, 0.5f},
    {4, 0.5f, 0.5f},
    {2, 0, 0.5f},
}};

}  // namespace

// The lower bound is tested first, so the subtraction below it cannot overflow for a very small
// id. Code that holds an id from a reward or an offer asks here first, since `GetEquip` throws for
// an unknown one.
bool Player::HasEquip(int sid) const {
  return sid >= FIRST_EQUIP && sid - FIRST_EQUIP < static_cast<int>(user_.equips.size());
}

// An id below 101 turns into a huge index in the cast, so `at` throws for it just as for one past
// the end. The reference is good only while the list is not resized.
EquipData& Player::GetEquip(int sid) {
  return user_.equips.at(static_cast<size_t>(sid - FIRST_EQUIP));
}

const EquipData& Player::GetEquip(int sid) const {
  return user_.equips.at(static_cast<size_t>(sid - FIRST_EQUIP));
}

std::vector<int> Player::GetEquipsIdInBag() const {
  std::vector<int> ids;
  for (const EquipData& equip : user_.equips) {
    if (equip.inbag > 0) ids.push_back(equip.id);
  }
  return ids;
}

std::map<int, EquipData> Player::GetEquipsInBag() const {
  std::map<int, EquipData> inBag;
  for (const EquipData& equip : user_.equips) {
    if (equip.inbag > 0) inBag.emplace(equip.id, equip);
  }
  return inBag;
}

// `Unlock` is compared with the chapters passed, not with the highest one open. The ids come in
// profile order, and the result may be empty, which callers that draw from it must test.
std::vector<int> Player::GetEquipsByQuality(cfg::EQuality quality) const {
  const int passed = maxPassedChapter();
  std::vector<int> ids;
  for (const EquipData& equip : user_.equips) {
    const cfg::Equip& row = Res::TbEquip().Get(equip.id);
    if (row.Quality == quality && passed >= row.Unlock) ids.push_back(equip.id);
  }
  return ids;
}

// Each of the three qualities gets a key, even with no equipment unlocked, so the daily offers can
// look one up with `at` and find an empty list.
std::map<cfg::EQuality, std::vector<int>> Player::UnlockedEquips() const {
  std::map<cfg::EQuality, std::vector<int>> unlocked;
  for (const cfg::EQuality quality :
       {cfg::EQuality::GREEN, cfg::EQuality::BLUE, cfg::EQuality::PURPLE}) {
    unlocked[quality] = GetEquipsByQuality(quality);
  }
  return unlocked;
}

std::pair<int, int> Player::UnlockEquipAmount() const {
  const int passed = maxPassedChapter();
  const auto unlocked = std::ranges::count_if(user_.equips, [passed](const EquipData& equip) {
    return passed >= Res::TbEquip().Get(equip.id).Unlock;
  });
  return {static_cast<int>(unlocked), static_cast<int>(user_.equips.size())};
}

std::pair<int, int> Player::GetBagCapacity() const {
  const int passed = maxPassedChapter();
  const auto inBag =
      std::ranges::count_if(user_.equips, [](const EquipData& equip) { return equip.inbag > 0; });
  // Each entry is the number of passed chapters that opens one slot. With 3 chapters passed, the
  // entries of 3 or less count.
  const auto slots = std::ranges::count_if(EquipData::SlotUnlockChapter,
                                           [passed](int chapters) { return chapters <= passed; });
  return {static_cast<int>(inBag), static_cast<int>(slots)};
}

bool Player::BagIsFull() const {
  const auto [inBag, slots] = GetBagCapacity();
  // A bag holding more than the open slots is full as well, hence not a test for equality.
  return inBag >= slots;
}

void Player::RemoveFromBag(int sid) {
  GetEquip(sid).inbag = 0;
  Save();
}

int Player::PutInBag(int sid) {
  // A full bag changes and saves nothing, and the result is 0 in that case too.
  if (BagIsFull()) return 0;
  GetEquip(sid).inbag = 1;
  Save();
  Report::EquipPutIn(sid);
  return 0;
}

// All checks come before the first change, so a refusal leaves gold, fragments and level alone.
// Their order decides which text the player sees: someone short of both fragments and gold is told
// about the fragments.
int Player::LevelUpEquip(int sid) {
  const cfg::Equip& row = Res::TbEquip().Get(sid);
  EquipData& equip = GetEquip(sid);
  if (maxPassedChapter() < row.Unlock) return CheckError(ERR_LOCKED);
  // Level n leaves by row n - 1; a level below 1 has no row either.
  if (equip.lv >= static_cast<int>(row.Level.size()) || equip.lv < 1) {
    return CheckError(ERR_EQUIP_LEVEL_LIMIT);
  }
  // This refers to the row of the current level and stays on it when `equip.lv` rises below, so
  // the fragments taken after that are still those of the old level.
  const cfg::EquipLevel& cost = row.Level[static_cast<size_t>(equip.lv - 1)];
  if (equip.frg < cost.Frag) return CheckError(ERR_EQUIP_FRAGMENTS);
  if (user_.gold < cost.Gold) return CheckError(ERR_GOLD);

  user_.gold = SubSaturated(user_.gold, cost.Gold);
  equip.lv += 1;
  equip.frg = SubSaturated(equip.frg, cost.Frag);
  GameEvent::Dispatch(GameEvent::GOLD);
  GameEvent::Dispatch(GameEvent::EQUIP_CHANGED);
  Report::EquipLevel(sid);
  Save();
  return 0;
}

// Draws an equipment once for each fragment, among all unlocked ones of the quality and not just
// those in the bag. An amount of 5 may thus come out as 3 of one and 2 of another; the entries add
// up to `amount`.
std::vector<RewardItem> Player::FillEquipFragRewards(int fragType, int amount) {
  if (amount <= 0) return {};
  const std::vector<int> pool = GetEquipsByQuality(GameItem::GetItemQuality(fragType));
  // Without this return the loop would index an empty pool, as `Next(0)` gives 0.
  if (pool.empty()) {
    engine::Log::Error("No unlocked equipment takes {} fragments of type {}", amount, fragType);
    return {};
  }
  // In the order in which equipments were first drawn.
  std::vector<RewardItem> tally;
  for (int i = 0; i < amount; ++i) {
    const int id = pool[static_cast<size_t>(rand_.Next(static_cast<int>(pool.size())))];
    auto found = std::ranges::find(tally, id, &RewardItem::id);
    // `insert` returns the place of the new entry, so `found` is valid even when the vector has
    // moved. The entry starts at 0 and the next line makes it 1.
    if (found == tally.end()) found = tally.insert(tally.end(), {{fragType, id}, 0});
    found->amount += 1;
  }
  return tally;
}

HeroData::Item& Player::GetHero(int id) { return user_.hero.items.at(static_cast<size_t>(id - 1)); }

const HeroData::Item& Player::GetHero(int id) const {
  return user_.hero.items.at(static_cast<size_t>(id - 1));
}

bool Player::heroUnlock() const { return maxPassedChapter() > HERO_UNLOCK_CHAPTERS; }

int Player::HeroLevelUpAD() const { return user_.hero.levelup_ad; }

int Player::HeroFragAD() const { return user_.hero.freefrg_ad; }

// Level and stars are parameters and not read from the profile, so values the hero has not reached
// can be computed too. Below 2 stars, or for another hero, the level's fractions are returned
// alone.
std::pair<float, float> Player::GetHeroAdds(int id, int lv, int star) const {
  auto [hp, atk] = HeroData::LevelAdd(lv, HeroData::Unit(id));
  if (id == 1) {
    const auto bonus = std::ranges::find_if(
        STAR_BONUS, [star](const StarBonus& row) { return star >= row.stars; });
    if (bonus != STAR_BONUS.end()) {
      hp += bonus->hp;
      atk += bonus->atk;
    }
  }
  return {hp, atk};
}

// The level limit follows from the stars and holds for both ways of paying. By advertisement no
// meat is taken, and `levelup_ad` goes down by one.
int Player::HeroLevelUp(int id, bool ad) {
  HeroData::Item& hero = GetHero(id);
  if (hero.lv >= HeroData::MaxLv(hero.star)) return CheckError(ERR_HERO_LEVEL_LIMIT);
  if (ad) {
    user_.hero.levelup_ad = SubSaturated(user_.hero.levelup_ad, 1);
  } else {
    const int cost = HeroData::LevelUpMeat(hero.lv);
    if (user_.meat < cost) return CheckError(ERR_MEAT);
    user_.meat = SubSaturated(user_.meat, cost);
  }
  hero.lv += 1;
  GameEvent::Dispatch(GameEvent::HERO_LEVEL_UP);
  Save();
  return 0;
}

int Player::HeroStarUp(int id) {
  HeroData::Item& hero = GetHero(id);
  if (hero.star >= HeroData::MAX_STAR) return CheckError(ERR_HERO_STAR_LIMIT);
  // The cost is read for the current star count, so it has to come before the star is added.
  // Fragments beyond the cost stay with the hero.
  const int cost = HeroData::StarUpFrg(hero.star);
  if (hero.frg < cost) return CheckError(ERR_HERO_FRAGMENTS);
  hero.frg = SubSaturated(hero.frg, cost);
  hero.star += 1;
  GameEvent::Dispatch(GameEvent::HERO_STAR_UP);
  Save();
  return 0;
}

int Player::GetHeroFrgWithAD(int id) {
  // Looked up before the count changes, so an unknown id throws with the profile untouched.
  HeroData::Item& hero = GetHero(id);
  user_.hero.freefrg_ad = SubSaturated(user_.hero.freefrg_ad, 1);
  hero.frg = AddSaturated(hero.frg, AD_HERO_FRAGMENTS);
  Save();
  return 0;
}

}  // namespace game
