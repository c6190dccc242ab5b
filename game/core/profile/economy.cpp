// The fixed rules of the economy that live in the profile's records.

#include <algorithm>

#include "game/core/profile/saturate.h"
#include "game/core/profile/user_data.h"

namespace game {
namespace {

// For equipment fragments the default id 0 leaves the equipment open, to be drawn later by
// Player::FillRewards.
RewardItem Reward(int type, int amount, int id = 0) {
  RewardItem item;
  item.type = type;
  item.id = id;
  item.amount = amount;
  return item;
}

// Leaves out amounts of zero or less, so the formulas below may yield them without making empty
// entries.
void AppendPositive(std::vector<RewardItem>& rewards, int type, int amount) {
  if (amount > 0) rewards.push_back(Reward(type, amount));
}

/// w x n / W in single precision, each operand converted first, truncated toward zero.
int ShareOf(int w, int n, int waves) {
  // The product comes before the division: 3 of 10 waves with n = 8 gives 24 / 10 = 2.4, so 2.
  const float share = static_cast<float>(w) * static_cast<float>(n) / static_cast<float>(waves);
  return TruncToInt(share);
}

}  // namespace

int EquipData::GetEquipSkillUnlockLevel(int skillId) {
  // A full skill id is equipment x 100 + number, so 10103 counts as skill 3 and needs level 5. A
  // bare number from 1 to 4 gives the same result.
  switch (skillId % 100) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 3:
      return 5;
    default:
      return 6;
  }
}

// Appends to the list without clearing it. The unlock levels rise with k (1, 3, 5, 6), so the
// first locked skill ends the loop: equipment 101 at level 3 adds 10101 and 10102.
void EquipData::GetUnlockSkill(int equipId, int level, std::vector<int>& skills) {
  for (int k = 1; k <= 4; ++k) {
    if (level < GetEquipSkillUnlockLevel(k)) break;
    skills.push_back(AddSaturated(MulSaturated(equipId, 100), k));
  }
}

float HeroData::Unit(int) { return 5.0f; }

// 20 levels without stars and 20 more for each star: 2 stars allow level 60.
int HeroData::MaxLv(int stars) { return AddSaturated(MulSaturated(20, stars), 20); }

int HeroData::LevelUpMeat(int level) { return AddSaturated(MulSaturated(10, level), 10); }

int HeroData::StarUpFrg(int stars) { return AddSaturated(MulSaturated(5, stars), 5); }

// The levels at which a stage begins, health first and attack 10 levels later: stage 2 gives {30,
// 40}.
std::pair<int, int> HeroData::StageLevel(int stage) {
  const int atk = MulSaturated(20, stage);
  return {SubSaturated(atk, 10), atk};
}

// The reverse of StageLevel: level 35 has reached health stage 45 / 20 = 2 and attack stage 35 /
// 20 = 1.
std::pair<int, int> HeroData::LevelStage(int level) {
  return {AddSaturated(level, 10) / 20, level / 20};
}

float HeroData::StageAdd(int stage, float unit) {
  if (stage <= 0) return 0;
  return static_cast<float>(AddSaturated(stage, 1)) * unit * 10.0f / 1000.0f;
}

std::pair<float, float> HeroData::LevelAdd(int level, float unit) {
  const auto [hpStages, atkStages] = LevelStage(level);
  const float base = static_cast<float>(level) * unit * 2.0f / 1000.0f;
  float hp = base;
  for (int i = 1; i <= hpStages; ++i) hp += StageAdd(i, unit);
  float atk = base;
  for (int i = 1; i <= atkStages; ++i) atk += StageAdd(i, unit);
  return {hp, atk};
}

int ChapterData::ChapterWaveAmount(int chapterId) {
  switch (chapterId) {
    case 1:
      return 10;
    case 2:
      return 15;
    default:
      return 20;
  }
}

// The last chest's wave equals ChapterWaveAmount of the same chapter, so the two tables must
// change together.
std::array<int, 3> ChapterData::ChestRewardWaves(int chapterId) {
  switch (chapterId) {
    case 1:
      return {4, 7, 10};
    case 2:
      return {5, 10, 15};
    default:
      return {5, 10, 20};
  }
}

std::vector<RewardItem> ChapterData::ChestReward(int chapterId, int chestIndex) {
  const int c = chapterId;
  switch (chestIndex) {
    case 0:
      return {Reward(GameItem::GOLD, MulSaturated(100, c))};
    case 1:
      return {Reward(GameItem::GOLD, MulSaturated(200, c)), Reward(GameItem::ENERGY, 10)};
    default: {
      std::vector<RewardItem> rewards = {
          Reward(GameItem::GEM, 100),
          Reward(GameItem::GREEN_FRAGMENTS, AddSaturated(MulSaturated(2, c), 14))};
      // Blue fragments begin at chapter 5 with 5 + 4 / 3 - 5 = 1; chapter 7 gives 7 + 2 - 5 = 4.
      if (c >= 5) {
        rewards.push_back(
            Reward(GameItem::BLUE_FRAGMENTS, ClampToInt(int64_t{c} + (c - 1) / 3 - 5)));
      }
      return rewards;
    }
  }
}

std::vector<RewardItem> ChapterData::ChapterReward(int chapterId, int wave) {
  const int c = chapterId;
  const int waves = ChapterWaveAmount(c);
  int w = wave;
  if (w == 0) return {};
  // A negative wave stands for the whole chapter; wave 0 earns nothing.
  if (w < 0) w = waves;
  const int q = c / 5;
  // Gold is 10 a wave up to a cap that grows every five chapters: 20 waves of chapter 7 give
  // min(200, 120) = 120.
  std::vector<RewardItem> rewards = {
      Reward(GameItem::GOLD, ClampToInt(std::min(int64_t{10} * w, 100 + int64_t{20} * q)))};
  int blue = 0;
  if (c > 5) rewards.push_back(Reward(GameItem::MEAT, MulSaturated(2, w)));
  if (c >= 5) blue = q + 4;
  // Fragments are paid by the share of waves reached. Wave 10 of 20 in chapter 7 (q = 1) gives 10
  // x 9 / 20 = 4 green and 5 x 10 / 20 = 2 blue.
  AppendPositive(rewards, GameItem::GREEN_FRAGMENTS, ShareOf(w, q + 8, waves));
  AppendPositive(rewards, GameItem::BLUE_FRAGMENTS, ShareOf(blue, w, waves));
  return rewards;
}

int ShopData::ChestPrice(int chestType) { return chestType == COMMON_CHEST ? 30 : 200; }

// Level 1 needs 400 and level 2 needs 1300; the sum is done in 64 bits and then clamped.
int ShopData::ChestLevelUpExp(int level) { return ClampToInt(int64_t{900} * level - 500); }

std::vector<RewardItem> ShopData::StarterPackItems(int index) {
  if (index == 0) {
    return {Reward(GameItem::ENERGY, 30), Reward(GameItem::GEM, 500),
            Reward(GameItem::GREEN_FRAGMENTS, 50), Reward(GameItem::BLUE_FRAGMENTS, 30)};
  }
  return {Reward(GameItem::ENERGY, 80), Reward(GameItem::GEM, 1000),
          Reward(GameItem::GREEN_FRAGMENTS, 100), Reward(GameItem::BLUE_FRAGMENTS, 60)};
}

void ShopData::FillChestReward(int chestType, int level, std::vector<RewardItem>& rewards) {
  const int64_t l = level;
  if (chestType == COMMON_CHEST) {
    // At level 3 this gives 1 blue and 16 green.
    if (level >= 3) AppendPositive(rewards, GameItem::BLUE_FRAGMENTS, ClampToInt(l - 2));
    AppendPositive(rewards, GameItem::GREEN_FRAGMENTS, ClampToInt(2 * l + 10));
    return;
  }
  int64_t purple = 0;
  // These formulas hold unless a branch below replaces them. Level 4 replaces only green: 1
  // purple, 25 blue, 70 green. Level 8 keeps both: 3 purple, 65 blue, 195 green.
  int64_t blue = 10 * l - 15;
  int64_t green = 15 * l + 75;
  if (level <= 2) {
    // At level 1 the general formula would give -5 blue; this one gives 5.
    blue = 5 * l;
    green = 10 * l + 30;
  } else if (level <= 5) {
    purple = 1;
    green = 10 * l + 30;
  } else if (level == 6) {
    purple = 2;
    blue = 45;
    green = 90;
  } else if (level == 7) {
    purple = 2;
    blue = 55;
    green = 180;
  } else if (level <= 9) {
    purple = 3;
  } else {
    purple = 4;
  }
  AppendPositive(rewards, GameItem::GOLD, 500);
  AppendPositive(rewards, GameItem::PURPLE_FRAGMENTS, ClampToInt(purple));
  AppendPositive(rewards, GameItem::BLUE_FRAGMENTS, ClampToInt(blue));
  AppendPositive(rewards, GameItem::GREEN_FRAGMENTS, ClampToInt(green));
}

}  // namespace game
