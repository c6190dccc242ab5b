/*
 * Draws the offers for the shelf and hands them over to it. The coin, advertisement and automatic
 * refills settle how many offers to draw and whether a level 2 is promised, and all of them end in
 * FillShelf. Random draws read the weights and id pools that InitRefreshPool builds, so it has to
 * run before them. While guideStep is 1 or 2, Refresh takes a fixed row instead of drawing.
 */
#include "engine/core/random.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_host.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"

namespace game {

using namespace engine;

namespace {

/// The offers of the first two refills of the first battle, which the tutorial talks through.
constexpr int GUIDE_OFFERS[2][3] = {{102, 101, 105}, {102, 104, 100}};

}  // namespace

void BagPanel::InitRefreshPool() {
  weightPool.clear();
  weightPool.emplace_back(POOLCELL, static_cast<int>(partTemplates.size()) * PART_WEIGHT);
  // The pouch is in the green pool from the start but opens no kinds itself, so the first green id
  // is the one that finds size 1.
  std::vector<int> pools[3] = {{POUCH_ID}, {}, {}};
  for (int id : Player::inst().GetEquipsIdInBag()) {
    const cfg::EQuality quality = Res::TbEquip().Get(id).Quality;
    // Any quality other than green or blue lands in the purple pool.
    const int pool = quality == cfg::EQuality::GREEN ? 0 : quality == cfg::EQuality::BLUE ? 1 : 2;
    // The first equipment of a quality opens that quality's kinds of offer.
    const bool first = pool == 0 ? pools[0].size() == 1 : pools[pool].empty();
    pools[pool].push_back(id);
    if (!first) continue;
    const int level1 = (pool + 1) * 10 + 1;
    if (pool < 2) {
      weightPool.emplace_back(level1, COMMON_LV1_WEIGHT);
      weightPool.emplace_back(level1 + 1, COMMON_LV2_WEIGHT);
    } else {
      weightPool.emplace_back(level1, PURPLE_LV1_WEIGHT);
      weightPool.emplace_back(level1 + 1, PURPLE_LV2_WEIGHT);
    }
  }
  totalWeight = 0;
  for (const auto& [kind, weight] : weightPool) totalWeight += weight;
  qualityEquipPool.clear();
  // Keys 1 to 3 match kind / 10, which RandomEquip looks up.
  for (int pool = 0; pool < 3; ++pool) qualityEquipPool[pool + 1] = pools[pool];
}

// Walks the weights, taking each from the roll until it fits. With six templates and only green
// open, the total is 8400 + 50000 + 15000 = 73400; a roll of 60000 leaves 51600, then 1600, and
// gives kind 12.
int BagPanel::RandomFromPool() const {
  int r = Random::Range(0, totalWeight);
  for (const auto& [kind, weight] : weightPool) {
    if (r < weight) return kind;
    r -= weight;
  }
  return POOLCELL;
}

BagPart& BagPanel::RandomPart() {
  int r = Random::Range(0, partTotalWeight);
  const BagPartTemplate::Setup* chosen = &partTemplates.at(0);
  for (const BagPartTemplate::Setup& setup : partTemplates) {
    if (r < setup.weight) {
      chosen = &setup;
      break;
    }
    r -= setup.weight;
  }
  return NewPart(*chosen, {0, 0});
}

BagEquip& BagPanel::RandomEquip(int kind) {
  const std::vector<int>& pool = qualityEquipPool.at(kind / 10);
  const int sid = pool.at(static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size()))));
  return NewEquip(sid, kind % 10, {0, 0});
}

Vec2 BagPanel::RandomDelt() {
  const float r1 = Random::Value();
  const float r2 = Random::Value();
  return {DELT_SPREAD * (r1 - 0.5f), DELT_SPREAD * (r2 - 0.5f)};
}

std::vector<Ref<BagItem>> BagPanel::RandomRefreshItems(int count, bool forceLv2) {
  std::vector<Ref<BagItem>> list;
  bool hasLevel2 = false;
  for (int i = 0; i < count; ++i) {
    const int kind = RandomFromPool();
    BagItem* item = nullptr;
    if (kind == POOLCELL) {
      item = &RandomPart();
    } else {
      item = &RandomEquip(kind);
      hasLevel2 = hasLevel2 || kind % 10 >= 2;
    }
    item->object().SetLocalPosition(storagePosition + RandomDelt());
    list.emplace_back(*item);
  }
  // Raises the first equipment by one level; a draw of nothing but pieces of bag stays as it is.
  if (forceLv2 && !hasLevel2) {
    for (const Ref<BagItem>& item : list) {
      if (auto* equip = dynamic_cast<BagEquip*>(item.get())) {
        equip->MergeLevelUp();
        break;
      }
    }
  }
  return list;
}

void BagPanel::Refresh(int count, bool forceLv2) {
  PlayAudio(GameAudioType::bag_refresh);
  std::vector<Ref<BagItem>> list;
  // The guided rows ignore both count and forceLv2. The step after the second row is 3, which ends
  // the guided refills.
  if (guideStep == 1 || guideStep == 2) {
    for (int sid : GUIDE_OFFERS[guideStep - 1]) {
      list.emplace_back(NewEquip(sid, 1, storagePosition + RandomDelt()));
    }
    ++guideStep;
  } else {
    list = RandomRefreshItems(count, forceLv2);
  }
  FillShelf(std::move(list));
}

void BagPanel::FillShelf(std::vector<Ref<BagItem>> items) {
  storage->Refresh(std::move(items));
  // A refill that comes while the bag is being enlarged greys its equipment like the rest.
  storage->SetEnlarge(enlarge);
}

void BagPanel::RefreshWithCoin() {
  // The chance is rolled only from seven stars up.
  const bool bonus = heroStar_ > COIN_BONUS_STARS && Random::Value() < COIN_BONUS_CHANCE;
  Refresh(bonus ? 4 : 3, false);
}

void BagPanel::RefreshWithAd() { Refresh(4, true); }

void BagPanel::RefreshAuto() {
  const BagHost* bagHost = host();
  const int n = autoRefreshAmount() + (bagHost ? bagHost->AutoRefreshCountAdd() : 0);
  // Counted before the test, so 1 means the first automatic refill.
  ++autoRefreshCount;
  if (autoRefreshCount == 1 && Player::inst().maxPassedChapter() >= GIFT_PART_CHAPTERS) {
    std::vector<Ref<BagItem>> list = RandomRefreshItems(n, false);
    BagPart& gift = NewPart(partTemplates.at(GIFT_PART_INDEX), storagePosition);
    const auto replaced = static_cast<size_t>(Random::Range(0, n));
    // The drawn offer already exists in the scene, so it is destroyed before its slot takes the
    // gift, which keeps the count at n.
    list.at(replaced)->object().Destroy();
    list.at(replaced) = gift;
    FillShelf(std::move(list));
    return;
  }
  Refresh(n, false);
}

}  // namespace game
