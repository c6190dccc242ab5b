/*
 * Pins the numbers of the economy rules: what chests, chapters, packs and hero levels cost or
 * yield. Amounts reduces reward lists to pairs of type and amount, which are compared element by
 * element, so the order of rewards counts as well. Extreme inputs such as INT_MAX are there to
 * show that results stop at the limits of int and do not wrap.
 */
#include <climits>

#include <gmock/gmock.h>

#include "game/core/profile/user_data.h"

namespace game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Rewards as (type, amount), which is what the rules decide.
std::vector<std::pair<int, int>> Amounts(const std::vector<RewardItem>& rewards) {
  std::vector<std::pair<int, int>> amounts;
  for (const RewardItem& reward : rewards) {
    // Checked here because the pairs drop the id, and a reward with another id would otherwise
    // pass unseen.
    EXPECT_EQ(reward.id, 0);
    amounts.emplace_back(reward.type, reward.amount);
  }
  return amounts;
}

std::vector<std::pair<int, int>> Chest(int type, int level) {
  std::vector<RewardItem> rewards;
  ShopData::FillChestReward(type, level, rewards);
  return Amounts(rewards);
}

constexpr int GOLD = GameItem::GOLD, GEM = GameItem::GEM, ENERGY = GameItem::ENERGY,
              MEAT = GameItem::MEAT, GREEN = GameItem::GREEN_FRAGMENTS,
              BLUE = GameItem::BLUE_FRAGMENTS, PURPLE = GameItem::PURPLE_FRAGMENTS;

TEST(Economy, ItemTypesAndQualities) {
  EXPECT_EQ(GameItem::GetItemQuality(GameItem::HERO_FRAGMENTS), cfg::EQuality::BLUE);
  EXPECT_EQ(GameItem::GetItemQuality(GOLD), cfg::EQuality::GREEN);
  EXPECT_EQ(GameItem::GetItemQuality(PURPLE), cfg::EQuality::PURPLE);
  EXPECT_EQ(GameItem::GetQualityEquipType(static_cast<cfg::EQuality>(9)), PURPLE);
  // The extra parentheses keep the macro from reading the comma inside the braces as the end of
  // its argument.
  EXPECT_TRUE((GameItem{GameItem::HERO_FRAGMENTS, 1}.IsFrag()));
  EXPECT_FALSE((GameItem{GameItem::HERO_FRAGMENTS, 1}.IsEquip()));
  EXPECT_TRUE((GameItem{BLUE, 0}.IsEquip()));
  EXPECT_FALSE((GameItem{MEAT, 0}.IsFrag()));
}

TEST(Economy, EquipmentSkillsUnlockInOrder) {
  std::vector<int> skills;
  // Skill numbers are the equipment id times 100 plus a running number. The function appends:
  // level 0 adds nothing to the list, and the skills of 101 later follow those of 105.
  EquipData::GetUnlockSkill(105, 4, skills);
  EXPECT_THAT(skills, ElementsAre(10501, 10502));
  EquipData::GetUnlockSkill(101, 0, skills);
  EXPECT_EQ(skills.size(), 2u);
  EquipData::GetUnlockSkill(101, 6, skills);
  EXPECT_THAT(skills, ElementsAre(10501, 10502, 10101, 10102, 10103, 10104));
  EXPECT_EQ(EquipData::GetEquipSkillUnlockLevel(11603), 5);
}

TEST(Economy, ChestContentsByLevel) {
  using Rewards = std::vector<std::pair<int, int>>;
  // The rows follow straight lines. A common chest holds 10 + 2 x level green and level - 2 blue,
  // so level 5 gives 20 and 3. An exquisite one holds 30 + 10 x level green up to level 6 and 75 +
  // 15 x level from 7 on, which is the jump from 90 to 180. Its blue is 5 x level up to 3 and 10 x
  // level - 15 from 5 on.
  const struct {
    int level;
    Rewards common, exquisite;
  } rows[] = {
      {1, {{GREEN, 12}}, {{GOLD, 500}, {BLUE, 5}, {GREEN, 40}}},
      {2, {{GREEN, 14}}, {{GOLD, 500}, {BLUE, 10}, {GREEN, 50}}},
      {3, {{BLUE, 1}, {GREEN, 16}}, {{GOLD, 500}, {PURPLE, 1}, {BLUE, 15}, {GREEN, 60}}},
      {5, {{BLUE, 3}, {GREEN, 20}}, {{GOLD, 500}, {PURPLE, 1}, {BLUE, 35}, {GREEN, 80}}},
      {6, {{BLUE, 4}, {GREEN, 22}}, {{GOLD, 500}, {PURPLE, 2}, {BLUE, 45}, {GREEN, 90}}},
      {7, {{BLUE, 5}, {GREEN, 24}}, {{GOLD, 500}, {PURPLE, 2}, {BLUE, 55}, {GREEN, 180}}},
      {8, {{BLUE, 6}, {GREEN, 26}}, {{GOLD, 500}, {PURPLE, 3}, {BLUE, 65}, {GREEN, 195}}},
      {10, {{BLUE, 8}, {GREEN, 30}}, {{GOLD, 500}, {PURPLE, 4}, {BLUE, 85}, {GREEN, 225}}},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(Chest(1, row.level), row.common) << row.level;
    EXPECT_EQ(Chest(2, row.level), row.exquisite) << row.level;
  }
  // Nothing of an amount of 0 or less is put in, and a chest appends to what the list holds.
  EXPECT_THAT(Chest(1, -10), IsEmpty());
  // Blue comes to 5 x 0 = 0 and gets no entry, while green keeps its base of 30.
  EXPECT_EQ(Chest(2, 0), (Rewards{{GOLD, 500}, {GREEN, 30}}));
  std::vector<RewardItem> two;
  ShopData::FillChestReward(1, 1, two);
  ShopData::FillChestReward(1, 1, two);
  // Equal types are not merged: two chests leave two entries of 12 green each.
  EXPECT_EQ(two.size(), 2u);
}

TEST(Economy, ChestPricesAndExperience) {
  EXPECT_EQ(ShopData::ChestPrice(1), 30);
  EXPECT_EQ(ShopData::ChestPrice(2), 200);
  EXPECT_EQ(ShopData::ChestPrice(0), 200);
  // The values fit 900 x level - 500: 400, 1300 and 7600 for level 9. At both extremes that leaves
  // the range of int, and the result is held at the nearer limit.
  EXPECT_EQ(ShopData::ChestLevelUpExp(1), 400);
  EXPECT_EQ(ShopData::ChestLevelUpExp(2), 1300);
  EXPECT_EQ(ShopData::ChestLevelUpExp(9), 7600);
  EXPECT_EQ(ShopData::ChestLevelUpExp(INT_MAX), INT_MAX);
  EXPECT_EQ(ShopData::ChestLevelUpExp(INT_MIN), INT_MIN);
  EXPECT_EQ(Amounts(ShopData::StarterPackItems(0)),
            (std::vector<std::pair<int, int>>{{ENERGY, 30}, {GEM, 500}, {GREEN, 50}, {BLUE, 30}}));
  EXPECT_EQ(
      Amounts(ShopData::StarterPackItems(7)),
      (std::vector<std::pair<int, int>>{{ENERGY, 80}, {GEM, 1000}, {GREEN, 100}, {BLUE, 60}}));
  EXPECT_EQ(ShopData::GEM_PACK[5].gems, 22000);
  // Compared as a float, since the double 0.99 is a different number and would not be equal.
  EXPECT_EQ(ShopData::GEM_PACK[0].dollars, 0.99f);
}

TEST(Economy, WaveChests) {
  using Rewards = std::vector<std::pair<int, int>>;
  EXPECT_EQ(Amounts(ChapterData::ChestReward(3, 0)), (Rewards{{GOLD, 300}}));
  EXPECT_EQ(Amounts(ChapterData::ChestReward(3, 1)), (Rewards{{GOLD, 600}, {ENERGY, 10}}));
  EXPECT_EQ(Amounts(ChapterData::ChestReward(4, 2)), (Rewards{{GEM, 100}, {GREEN, 22}}));
  EXPECT_EQ(Amounts(ChapterData::ChestReward(7, 2)), (Rewards{{GEM, 100}, {GREEN, 28}, {BLUE, 4}}));
  // The gold would exceed int here and is held at INT_MAX.
  EXPECT_EQ(Amounts(ChapterData::ChestReward(INT_MAX, 0)), (Rewards{{GOLD, INT_MAX}}));
  // The last chest falls on the chapter's final wave: 10 and 15 are also what ChapterWaveAmount
  // gives for chapters 1 and 2.
  EXPECT_THAT(ChapterData::ChestRewardWaves(1), ElementsAre(4, 7, 10));
  EXPECT_THAT(ChapterData::ChestRewardWaves(2), ElementsAre(5, 10, 15));
  EXPECT_THAT(ChapterData::ChestRewardWaves(9), ElementsAre(5, 10, 20));
}

TEST(Economy, ChapterRewards) {
  using Rewards = std::vector<std::pair<int, int>>;
  // Gold is 10 a wave up to a cap that is higher in later chapters. The other amounts are the full
  // chapter's share times wave / waves, with the fraction dropped and nothing entered for 0. A
  // wave of -1 stands for the whole chapter, so chapter 10 at -1 pays the same as chapter 12 at
  // its 20th and last wave.
  const struct {
    int chapter, wave;
    Rewards rewards;
  } cases[] = {
      {3, 0, {}},
      {1, -1, {{GOLD, 100}, {GREEN, 8}}},
      {2, -1, {{GOLD, 100}, {GREEN, 8}}},  // 15 waves: 10 x 15 is above the cap
      {2, 7, {{GOLD, 70}, {GREEN, 3}}},    // 7 x 8 / 15 = 3.73
      {5, -1, {{GOLD, 120}, {GREEN, 9}, {BLUE, 5}}},
      {10, -1, {{GOLD, 140}, {MEAT, 40}, {GREEN, 10}, {BLUE, 6}}},
      {12, 20, {{GOLD, 140}, {MEAT, 40}, {GREEN, 10}, {BLUE, 6}}},
      {6, 3, {{GOLD, 30}, {MEAT, 6}, {GREEN, 1}}},      // blue 5 x 3 / 20 = 0.75: none
      {1, 1, {{GOLD, 10}}},                             // green 0.8: none
      {3, INT_MAX, {{GOLD, 100}, {GREEN, 858993472}}},  // rounded to a float first
      {INT_MAX, INT_MAX, {{GOLD, INT_MAX}, {MEAT, INT_MAX}, {GREEN, INT_MAX}, {BLUE, INT_MAX}}},
  };
  // In the case of chapter 3 at INT_MAX, the wave becomes 2147483648 as a float. Times 8 / 20 that
  // is 858993459.2, and the nearest float, in steps of 64, is 858993472.
  for (const auto& c : cases) {
    EXPECT_EQ(Amounts(ChapterData::ChapterReward(c.chapter, c.wave)), c.rewards)
        << c.chapter << " " << c.wave;
  }
  EXPECT_EQ(ChapterData::ChapterWaveAmount(1), 10);
  EXPECT_EQ(ChapterData::ChapterWaveAmount(2), 15);
  EXPECT_EQ(ChapterData::ChapterWaveAmount(30), 20);
}

TEST(Economy, HeroCurvesInSinglePrecision) {
  EXPECT_EQ(HeroData::MaxLv(0), 20);
  EXPECT_EQ(HeroData::MaxLv(1), 40);
  EXPECT_EQ(HeroData::LevelUpMeat(3), 40);
  // Both values fit 5 x (star + 1): 5 at 0 and 40 at 7.
  EXPECT_EQ(HeroData::StarUpFrg(0), 5);
  EXPECT_EQ(HeroData::StarUpFrg(7), 40);
  EXPECT_EQ(HeroData::StageLevel(2), std::make_pair(30, 40));
  // Level 30 is the first of stage 2, in line with the lower bound StageLevel(2) gives, and 29
  // still belongs to stage 1.
  EXPECT_EQ(HeroData::LevelStage(29), std::make_pair(1, 1));
  EXPECT_EQ(HeroData::LevelStage(30), std::make_pair(2, 1));
  EXPECT_EQ(HeroData::StageAdd(0, 5), 0.0f);
  EXPECT_EQ(HeroData::StageAdd(1, 5), 0.1f);
  const float unit = HeroData::Unit(1);
  EXPECT_EQ(unit, 5.0f);
  // The sums in the order the rule adds them, in float as the game has them.
  EXPECT_EQ(HeroData::LevelAdd(10, unit), std::make_pair(0.1f + 0.1f, 0.1f));
  // Longer sums gather rounding errors, so from here the comparison allows 4 units in the last
  // place, where level 10 had to match exactly.
  EXPECT_FLOAT_EQ(HeroData::LevelAdd(20, unit).first, 0.3f);
  EXPECT_FLOAT_EQ(HeroData::LevelAdd(20, unit).second, 0.3f);
  EXPECT_FLOAT_EQ(HeroData::LevelAdd(180, unit).first, 4.5f);
  EXPECT_FLOAT_EQ(HeroData::LevelAdd(180, unit).second, 4.5f);
  EXPECT_EQ(HeroData::LevelAdd(0, unit), std::make_pair(0.0f, 0.0f));
}

}  // namespace
}  // namespace game
