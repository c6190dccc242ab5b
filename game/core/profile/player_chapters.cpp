// The chapter rules of the profile: what is unlocked and passed, starting and finishing a chapter,
// its wave chests, sweeps, double claims and the battle speed-up.

#include <algorithm>

#include "game/core/profile/player.h"
#include "game/core/profile/saturate.h"
#include "game/core/sdk/report.h"

namespace game {

namespace {

constexpr int DAILY_SWEEPS = 5;
constexpr int DAILY_DOUBLE_CLAIMS = 10;
/// The chapters that the chapter page shows beyond the highest unlocked one, locked.
constexpr int VISIBLE_BEYOND_UNLOCKED = 2;
/// Chapter 1 always grants one stack of at least this many fragments of a bag equipment, so that a
/// new player can level an equipment after the first battle.
constexpr int FIRST_CHAPTER_STACK = 5;
constexpr int WAVE_CHESTS = 3;
/// The whole chapter, for the rewards of a sweep.
constexpr int WHOLE_CHAPTER = -1;

}  // namespace

int Player::maxPassedChapter() const {
  const auto& items = user_.chapter.items;
  if (items.empty()) return 0;
  return static_cast<int>(items.size()) - (items.back().passed ? 0 : 1);
}

int Player::maxUnlockChapter() const {
  const auto& items = user_.chapter.items;
  if (items.empty()) return 1;
  return AddSaturated(items.back().id, items.back().passed ? 1 : 0);
}

int Player::maxVisibleChapter() const {
  return AddSaturated(maxUnlockChapter(), VISIBLE_BEYOND_UNLOCKED);
}

int Player::sweepAmount() const {
  return std::max(0, SubSaturated(DAILY_SWEEPS, user_.chapter.sweep));
}

int Player::doubleClaim() const {
  return std::max(0, SubSaturated(DAILY_DOUBLE_CLAIMS, user_.chapter.double_claim));
}

int Player::speedUpCount() const { return user_.chapter.speed_up_count; }

ChapterData::Item Player::GetChapter(int id) const {
  const auto& items = user_.chapter.items;
  if (id < 1 || static_cast<size_t>(id) > items.size()) return {};
  return items[static_cast<size_t>(id - 1)];
}

int Player::StartChapter(int id) {
  const auto [inBag, slots] = GetBagCapacity();
  if (inBag < slots) return CheckError(ERR_BAG_NOT_FULL);
  if (user_.energy < CHAPTER_ENERGY) return CheckError(ERR_ENERGY);
  currentChapter = id;
  SubEnergy(CHAPTER_ENERGY);
  Save();
  return 0;
}

int Player::ChapterChestReward(int chapterId, int index, int wave,
                               std::vector<RewardItem>& rewards) {
  rewards.clear();
  // A chest beyond the three has no bit to record its claim in, so it counts as taken.
  if (index < 0 || index >= WAVE_CHESTS) return CheckError(ERR_CHEST_TAKEN);
  const int bit = 1 << index;
  const ChapterData::Item item = GetChapter(chapterId);
  if (item.reward & bit) return CheckError(ERR_CHEST_TAKEN);
  // A chapter never played has no item to record the claim on, and so has reached no wave.
  if (item.wave < wave || item.id == 0) return CheckError(ERR_WAVE_NOT_REACHED);

  Report::RewardScene() = "WaveChest";
  user_.chapter.items[static_cast<size_t>(chapterId - 1)].reward |= bit;
  rewards = ChapterData::ChestReward(chapterId, index);
  GetRewards(rewards);
  Save();
  return 0;
}

int Player::FinishChapter(int id, int wave, bool complete, std::vector<RewardItem>& rewards) {
  rewards.clear();
  const int unlocked = maxUnlockChapter();
  if (id > unlocked || id < 1) return CheckError(ERR_CHAPTER_LOCKED);
  if (id == unlocked) Report::CheckEquipUnlock(id);

  auto& items = user_.chapter.items;
  if (items.size() < static_cast<size_t>(id)) items.push_back({.id = id});
  ChapterData::Item& item = items[static_cast<size_t>(id - 1)];
  if (complete) {
    item.wave = wave;
    item.passed = true;
  } else {
    item.wave = std::max(item.wave, wave);
  }

  Report::RewardScene() = "Level";
  rewards = GetChapterRewards(id, wave);
  Save();
  return 0;
}

std::vector<RewardItem> Player::GetChapterRewards(int id, int wave) {
  std::vector<RewardItem> rewards = ChapterData::ChapterReward(id, wave);
  if (id == 1) {
    FillRewards(rewards);
    const bool hasStack = std::ranges::any_of(rewards, [](const RewardItem& reward) {
      return reward.IsEquip() && reward.amount >= FIRST_CHAPTER_STACK;
    });
    const auto inBag = [this](const RewardItem& reward) {
      return reward.type == GameItem::GREEN_FRAGMENTS && HasEquip(reward.id) &&
             GetEquip(reward.id).inbag > 0;
    };
    if (!hasStack) {
      const auto first = std::ranges::find_if(rewards, inBag);
      if (first != rewards.end()) first->amount = FIRST_CHAPTER_STACK;
    }
  }
  GetRewards(rewards);
  return rewards;
}

int Player::SweepChapter(int id, int /*ad*/, std::vector<RewardItem>& rewards) {
  rewards.clear();
  if (id > maxPassedChapter() || id < 1) return CheckError(ERR_CHAPTER_NOT_PASSED);
  if (const int err = SubEnergy(CHAPTER_ENERGY)) return err;

  Report::RewardScene() = "Sweep";
  user_.chapter.sweep = AddSaturated(user_.chapter.sweep, 1);
  ChapterData::Item& item = user_.chapter.items[static_cast<size_t>(id - 1)];
  item.sweep = AddSaturated(item.sweep, 1);
  rewards = GetChapterRewards(id, WHOLE_CHAPTER);
  Save();
  return 0;
}

int Player::DoubleClaim(int chapterId, std::vector<RewardItem> rewards, bool succ) {
  if (chapterId > maxUnlockChapter()) return CheckError(ERR_CHAPTER_LOCKED);
  if (user_.chapter.double_claim >= DAILY_DOUBLE_CLAIMS) {
    return CheckError(ERR_DOUBLE_CLAIM_LIMIT);
  }
  user_.chapter.double_claim = AddSaturated(user_.chapter.double_claim, 1);
  Report::RewardScene() = succ ? "RV_SuccMore" : "RV_FailMore";
  GetRewards(rewards);
  Save();
  return 0;
}

void Player::SpeedUpBattle() {
  user_.chapter.speed_up_count = AddSaturated(user_.chapter.speed_up_count, 1);
  Save();
}

}  // namespace game
