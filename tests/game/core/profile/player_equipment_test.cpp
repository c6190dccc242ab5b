/*
 * Checks how equipment and the hero grow: what the passed chapters unlock, what the bag holds,
 * what a level or a star costs and what it adds. The tests pass chapters and give items through
 * the fixture, or write amounts straight into user(), then call the player's methods and compare
 * codes, fields and events. Several costs are tried one short and then exact, so that the price is
 * pinned from both sides.
 */
#include <gmock/gmock.h>

#include "game/core/events/game_event.h"
#include "tests/game/core/profile/rules_fixture.h"

namespace game::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using EquipmentRulesTest = RulesTest;

TEST_F(EquipmentRulesTest, UnlocksAndBagSlotsFollowThePassedChapters) {
  // The pair is the number of equipments in the bag and the number of slots; the bag is full when
  // the two are equal.
  EXPECT_THAT(player().GetBagCapacity(), Pair(6, 6));
  EXPECT_TRUE(player().BagIsFull());
  EXPECT_THAT(player().GetEquipsIdInBag(), ElementsAre(101, 102, 103, 104, 105, 106));
  EXPECT_THAT(player().UnlockEquipAmount(), Pair(7, 16));
  const auto unlocked = player().UnlockedEquips();
  EXPECT_THAT(unlocked.at(cfg::EQuality::GREEN), ElementsAre(101, 102, 105, 107));
  EXPECT_THAT(unlocked.at(cfg::EQuality::BLUE), ElementsAre(103, 104, 106));
  // at() throws for a missing key, so the map must hold a quality even while none of its
  // equipments is open.
  EXPECT_THAT(unlocked.at(cfg::EQuality::PURPLE), IsEmpty());
  EXPECT_THROW(player().GetEquip(100), std::out_of_range);
  EXPECT_THROW(player().GetHero(2), std::out_of_range);

  EXPECT_EQ(player().PutInBag(107), 0);  // full: nothing happens
  // The call returned 0 although nothing was put in, so the field is what tells that the bag was
  // full.
  EXPECT_EQ(player().GetEquip(107).inbag, 0);

  Pass(2);
  EXPECT_THAT(player().GetBagCapacity(), Pair(6, 7));
  EXPECT_FALSE(player().BagIsFull());
  ASSERT_EQ(player().PutInBag(107), 0);
  EXPECT_THAT(player().GetBagCapacity(), Pair(7, 7));
  player().RemoveFromBag(101);
  EXPECT_THAT(player().GetEquipsIdInBag(), ElementsAre(102, 103, 104, 105, 106, 107));
  EXPECT_EQ(player().GetEquipsInBag().count(101), 0u);

  Pass(4);
  EXPECT_THAT(player().GetBagCapacity(), Pair(6, 8));
  EXPECT_THAT(player().GetEquipsByQuality(cfg::EQuality::PURPLE), ElementsAre(108));
  EXPECT_TRUE(player().heroUnlock());
}

TEST_F(EquipmentRulesTest, LevellingPaysTheRowOfTheCurrentLevel) {
  Give(GOLD, 50);
  Give(GREEN, 5, 101);
  Give(PURPLE, 100, 108);
  ASSERT_EQ(player().LevelUpEquip(101), 0);
  EXPECT_EQ(player().GetEquip(101), (EquipData{.id = 101, .lv = 2, .frg = 0, .inbag = 1}));
  EXPECT_EQ(player().gold(), 0);
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::GOLD, GameEvent::EQUIP_CHANGED));

  struct Case {
    int sid, fragments, gold, err;
  };
  // Each row fails for one reason. At level 2 the price is 7 fragments and 120 gold, while 108 has
  // plenty of both and is refused for its lock alone.
  const Case refusals[] = {
      {101, 6, 120, Player::ERR_EQUIP_FRAGMENTS},  // level 2 needs 7
      {101, 7, 119, Player::ERR_GOLD},
      {108, 100, 1000, Player::ERR_LOCKED},  // purple opens after 3 chapters
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.err);
    user().gold = c.gold;
    user().equips[static_cast<size_t>(c.sid - 101)].frg = c.fragments;
    const EquipData before = player().GetEquip(c.sid);
    EXPECT_EQ(player().LevelUpEquip(c.sid), c.err);
    EXPECT_EQ(player().GetEquip(c.sid), before);
    EXPECT_EQ(player().gold(), c.gold);
    EXPECT_THAT(TakeEvents(), IsEmpty());
  }

  user().gold = 120;
  user().equips[0].frg = 7;
  ASSERT_EQ(player().LevelUpEquip(101), 0);
  // The step before spent the last gold and fragments, so the level limit must be checked ahead of
  // the price.
  EXPECT_EQ(player().LevelUpEquip(101), Player::ERR_EQUIP_LEVEL_LIMIT);  // level 3 is the last
  EXPECT_EQ(player().GetEquip(101).lv, 3);
}

TEST_F(EquipmentRulesTest, FragmentsWithoutAnEquipmentSpreadOverUnlockedOnes) {
  EXPECT_THAT(player().FillEquipFragRewards(PURPLE, 0), IsEmpty());
  EXPECT_THAT(player().FillEquipFragRewards(GREEN, -3), IsEmpty());

  const std::vector<RewardItem> spread = player().FillEquipFragRewards(GREEN, 200);
  int total = 0;
  std::vector<int> ids;
  for (const RewardItem& reward : spread) {
    EXPECT_EQ(reward.type, GREEN);
    total += reward.amount;
    ids.push_back(reward.id);
  }
  EXPECT_EQ(total, 200);
  // Each id comes once: the fragments that fall to the same equipment are joined into one entry.
  // 200 is large enough for all four open greens to turn up.
  EXPECT_THAT(ids, testing::UnorderedElementsAre(101, 102, 105, 107));

  // No purple equipment is open yet: the fragments have nowhere to go.
  harness.log.Take(engine::LogLevel::Error);
  EXPECT_THAT(player().FillEquipFragRewards(PURPLE, 4), IsEmpty());
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              ElementsAre(testing::HasSubstr("No unlocked equipment")));
}

TEST_F(EquipmentRulesTest, HeroLevelsAreLimitedByStars) {
  // A reference into the live profile, so the test sets level and stars here and sees the results
  // of later calls without fetching the hero again.
  HeroData::Item& hero = user().hero.items[0];
  hero.lv = 20;
  EXPECT_EQ(player().HeroLevelUp(1, false), Player::ERR_HERO_LEVEL_LIMIT);
  EXPECT_EQ(player().HeroLevelUp(1, true), Player::ERR_HERO_LEVEL_LIMIT);
  EXPECT_EQ(player().HeroLevelUpAD(), 3);

  hero.star = 1;
  Give(MEAT, 209);
  EXPECT_EQ(player().HeroLevelUp(1, false), Player::ERR_MEAT);  // 10 x 20 + 10
  Give(MEAT, 1);
  ASSERT_EQ(player().HeroLevelUp(1, false), 0);
  EXPECT_EQ(player().meat(), 0);
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::HERO_LEVEL_UP));

  hero.lv = 39;
  ASSERT_EQ(player().HeroLevelUp(1, true), 0);
  EXPECT_EQ(player().HeroLevelUpAD(), 2);
  EXPECT_EQ(player().GetHero(1).lv, 40);
  EXPECT_EQ(player().HeroLevelUp(1, true), Player::ERR_HERO_LEVEL_LIMIT);
}

TEST_F(EquipmentRulesTest, StarsCostMoreFragmentsUpToEight) {
  HeroData::Item& hero = user().hero.items[0];
  Give(HERO, 4, 1);
  EXPECT_EQ(player().HeroStarUp(1), Player::ERR_HERO_FRAGMENTS);
  Give(HERO, 1, 1);
  ASSERT_EQ(player().HeroStarUp(1), 0);
  EXPECT_EQ(hero.frg, 0);
  EXPECT_EQ(hero.star, 1);
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::HERO_STAR_UP));

  hero.star = 7;
  // The eighth star costs 40 and the first cost 5; both fit 5 x (star + 1), with the star count
  // before the step.
  hero.frg = 40;
  ASSERT_EQ(player().HeroStarUp(1), 0);
  EXPECT_EQ(hero.frg, 0);
  hero.frg = 1000;
  EXPECT_EQ(player().HeroStarUp(1), Player::ERR_HERO_STAR_LIMIT);
  EXPECT_EQ(hero.star, 8);

  ASSERT_EQ(player().GetHeroFrgWithAD(1), 0);
  EXPECT_EQ(hero.frg, 1002);
  EXPECT_EQ(player().HeroFragAD(), 2);
}

TEST_F(EquipmentRulesTest, HeroBonusesAddTheStarsToTheLevelCurve) {
  struct Case {
    int id, lv, star;
    float hp, atk;
  };
  // At level 10 the curve alone gives 0.2 and 0.1. Two stars add 0.5 to atk, and six add 0.75 to
  // hp and 0.5 to atk, which makes 0.95 and 0.6.
  const Case cases[] = {
      {1, 0, 8, 0.75f, 0.75f}, {1, 20, 5, 0.8f, 0.8f}, {1, 10, 0, 0.2f, 0.1f},
      {1, 10, 1, 0.2f, 0.1f},  {1, 10, 2, 0.2f, 0.6f}, {1, 10, 6, 0.95f, 0.6f},
      {2, 20, 8, 0.3f, 0.3f},  // only hero 1 has a star bonus
      {1, 180, 3, 4.5f, 5.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " " << c.lv << " " << c.star);
    const auto [hp, atk] = player().GetHeroAdds(c.id, c.lv, c.star);
    EXPECT_FLOAT_EQ(hp, c.hp);
    EXPECT_FLOAT_EQ(atk, c.atk);
  }
}

}  // namespace
}  // namespace game::test
