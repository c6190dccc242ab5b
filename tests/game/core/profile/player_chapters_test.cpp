/*
 * Plays through the chapter rules of a profile: finishing, wave chests, reward draws, starting,
 * sweeping and double claims. The tests call the player's methods and compare return codes, reward
 * lists, events and the profile's fields. Where a state would take long to reach, a test writes it
 * straight into user(), the same data that player() works on. Refusals are looked at as closely as
 * successes, since a refused call has to leave gold, energy and counters as they were.
 */
#include <gmock/gmock.h>

#include "game/core/events/game_event.h"
#include "game/core/sdk/report.h"
#include "tests/game/core/profile/rules_fixture.h"

namespace game::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using ChapterRulesTest = RulesTest;

// Holds the three chapter limits together, so that one comparison shows whether all of them moved
// in step.
struct Views {
  int passed, unlocked, visible;
  bool operator==(const Views&) const = default;
};

Views ViewsOf(const Player& player) {
  return {player.maxPassedChapter(), player.maxUnlockChapter(), player.maxVisibleChapter()};
}

TEST_F(ChapterRulesTest, ProgressFollowsTheChaptersReachedAndPassed) {
  std::vector<RewardItem> rewards;
  EXPECT_EQ(ViewsOf(player()), (Views{0, 1, 3}));
  EXPECT_EQ(player().sweepAmount(), 5);
  EXPECT_EQ(player().doubleClaim(), 10);

  // A lost first battle at wave 4 makes the chapter's item but passes nothing.
  ASSERT_EQ(player().FinishChapter(1, 4, false, rewards), 0);
  EXPECT_EQ(player().GetChapter(1), (ChapterData::Item{.id = 1, .wave = 4}));
  EXPECT_EQ(ViewsOf(player()), (Views{0, 1, 3}));
  // A worse defeat keeps the best wave.
  ASSERT_EQ(player().FinishChapter(1, 2, false, rewards), 0);
  EXPECT_EQ(player().GetChapter(1).wave, 4);

  ASSERT_EQ(player().FinishChapter(1, 10, true, rewards), 0);
  EXPECT_EQ(ViewsOf(player()), (Views{1, 2, 4}));
  EXPECT_EQ(player().FinishChapter(3, 20, true, rewards), Player::ERR_CHAPTER_LOCKED);
  EXPECT_THAT(rewards, IsEmpty());
  EXPECT_EQ(player().FinishChapter(0, 1, true, rewards), Player::ERR_CHAPTER_LOCKED);

  // A defeat in a passed chapter leaves it passed.
  ASSERT_EQ(player().FinishChapter(1, 3, false, rewards), 0);
  EXPECT_TRUE(player().GetChapter(1).passed);
  // Reading a chapter that was never played gives a default item instead of failing, and the size
  // below shows that neither the reading nor the refused wins added an entry.
  EXPECT_EQ(player().GetChapter(2), ChapterData::Item{});
  EXPECT_EQ(user().chapter.items.size(), 1u);
}

TEST_F(ChapterRulesTest, EachWaveChestOpensOnceItsWaveIsReached) {
  std::vector<RewardItem> rewards;
  ASSERT_EQ(player().FinishChapter(1, 4, false, rewards), 0);
  // Wave 4 is the best so far. It reaches the threshold of chest 0 but not that of chest 1, which
  // the two kinds of result below rely on.
  const std::array<int, 3> waves = ChapterData::ChestRewardWaves(1);
  const int gold = player().gold();

  ASSERT_EQ(player().ChapterChestReward(1, 0, waves[0], rewards), 0);
  EXPECT_THAT(ByType(rewards), ElementsAre(Pair(GOLD, 100)));
  EXPECT_EQ(player().gold(), gold + 100);
  EXPECT_EQ(Report::RewardScene(), "WaveChest");
  // Opened chests are kept as bits: chest 0 sets the lowest one, which gives 0b1.
  EXPECT_EQ(player().GetChapter(1).reward, 0b1);

  EXPECT_EQ(player().ChapterChestReward(1, 0, waves[0], rewards), Player::ERR_CHEST_TAKEN);
  EXPECT_THAT(rewards, IsEmpty());
  EXPECT_EQ(player().ChapterChestReward(1, 1, waves[1], rewards), Player::ERR_WAVE_NOT_REACHED);
  // Chapters never played, and chests beyond the three, have nothing to give or to record.
  EXPECT_EQ(player().ChapterChestReward(2, 0, 0, rewards), Player::ERR_WAVE_NOT_REACHED);
  EXPECT_EQ(player().ChapterChestReward(1, 31, 0, rewards), Player::ERR_CHEST_TAKEN);
  EXPECT_EQ(player().gold(), gold + 100);
  EXPECT_EQ(player().GetChapter(1).reward, 0b1);
}

TEST_F(ChapterRulesTest, ChapterOneAlwaysGrantsAStackOfABagEquipment) {
  // However the fragments fall, one green entry of a bag equipment holds at least 5.
  for (int run = 0; run < 20; ++run) {
    // The draw is random, so it is repeated and checked against bounds instead of exact amounts. A
    // wave of -1 stands for the whole chapter: 100 gold, against 40 for four waves further down.
    const std::vector<RewardItem> rewards = player().GetChapterRewards(1, -1);
    ASSERT_FALSE(rewards.empty());
    EXPECT_EQ(rewards[0], (RewardItem{{GOLD, 0}, 100}));
    int most = 0;
    int total = 0;
    for (size_t i = 1; i < rewards.size(); ++i) {
      EXPECT_EQ(rewards[i].type, GREEN);
      EXPECT_GT(rewards[i].id, 0);
      most = std::max(most, rewards[i].amount);
      total += rewards[i].amount;
    }
    EXPECT_GE(most, 5);
    EXPECT_GE(total, 8);
  }
  // Four waves give 3 fragments; the first that went to a bag equipment becomes a stack of 5.
  std::vector<RewardItem> rewards;
  ASSERT_EQ(player().FinishChapter(1, 4, false, rewards), 0);
  EXPECT_EQ(Report::RewardScene(), "Level");
  ASSERT_GE(rewards.size(), 2u);
  EXPECT_EQ(rewards[0], (RewardItem{{GOLD, 0}, 40}));
  // Three fragments can't make an entry of 5 by themselves, and the gold entry holds 40, so an
  // amount of 5 can only be the raised one.
  const auto stack = std::ranges::find(rewards, 5, &RewardItem::amount);
  ASSERT_NE(stack, rewards.end());
  EXPECT_EQ(stack->type, GREEN);
  EXPECT_GT(player().GetEquip(stack->id).inbag, 0);
  const auto firstInBag = std::ranges::find_if(rewards, [this](const RewardItem& reward) {
    return reward.type == GREEN && player().GetEquip(reward.id).inbag > 0;
  });
  EXPECT_EQ(firstInBag, stack);
}

TEST_F(ChapterRulesTest, GreenFragmentsOutsideTheBagAreNotRaised) {
  // With nothing in the bag no entry qualifies for the raise, so the green total stays at the 3
  // that four waves give.
  for (EquipData& equip : user().equips) equip.inbag = 0;
  const std::vector<RewardItem> rewards = player().GetChapterRewards(1, 4);
  EXPECT_THAT(ByType(rewards), ElementsAre(Pair(GOLD, 40), Pair(GREEN, 3)));
}

TEST_F(ChapterRulesTest, StartingNeedsAFullBagAndFiveEnergy) {
  Pass(2);  // opens a seventh slot
  const int energy = player().energy();
  EXPECT_EQ(player().StartChapter(3), Player::ERR_BAG_NOT_FULL);
  ASSERT_EQ(player().PutInBag(107), 0);

  // The bag is full now, so energy is the one thing missing: a start costs 5, and 4 is one short.
  user().energy = 4;
  EXPECT_EQ(player().StartChapter(3), Player::ERR_ENERGY);
  EXPECT_EQ(player().energy(), 4);
  EXPECT_NE(player().currentChapter, 3);
  EXPECT_FALSE(player().regenerating());

  user().energy = energy;
  TakeEvents();
  ASSERT_EQ(player().StartChapter(3), 0);
  EXPECT_EQ(player().currentChapter, 3);
  EXPECT_EQ(player().energy(), energy - 5);
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::ENERGY));
}

TEST_F(ChapterRulesTest, ASweepCostsFiveEnergyAndGrantsTheWholeChapter) {
  std::vector<RewardItem> rewards;
  EXPECT_EQ(player().SweepChapter(1, 0, rewards), Player::ERR_CHAPTER_NOT_PASSED);
  Pass(1);

  user().energy = 4;
  EXPECT_EQ(player().SweepChapter(1, 0, rewards), Player::ERR_ENERGY);
  EXPECT_EQ(user().chapter.sweep, 0);
  EXPECT_EQ(player().GetChapter(1).sweep, 0);

  user().energy = 5;
  const int gold = player().gold();
  ASSERT_EQ(player().SweepChapter(1, 1, rewards), 0);
  EXPECT_EQ(player().energy(), 0);
  // The profile counts the sweeps used, sweepAmount() those left: 5 - 1 = 4.
  EXPECT_EQ(player().sweepAmount(), 4);
  EXPECT_EQ(player().GetChapter(1).sweep, 1);
  EXPECT_THAT(ByType(rewards).front(), Pair(GOLD, 100));
  EXPECT_EQ(player().gold(), gold + 100);
  EXPECT_EQ(Report::RewardScene(), "Sweep");

  // A stored count beyond the limit gives 0 left, not 5 - 7 = -2.
  user().chapter.sweep = 7;
  EXPECT_EQ(player().sweepAmount(), 0);
}

TEST_F(ChapterRulesTest, TenDoubleClaimsADay) {
  const std::vector<RewardItem> rewards = {{{GOLD, 0}, 10}, {{GREEN, 101}, 2}};
  // Chapter 2 isn't open yet. The refusal uses up no claim, as ten more succeed below.
  EXPECT_EQ(player().DoubleClaim(2, rewards, true), Player::ERR_CHAPTER_LOCKED);
  for (int claim = 1; claim <= 10; ++claim) {
    // The last argument picks the name under which the reward is reported, so the loop alternates
    // it to cover both.
    ASSERT_EQ(player().DoubleClaim(1, rewards, claim % 2 == 0), 0);
    EXPECT_EQ(Report::RewardScene(), claim % 2 == 0 ? "RV_SuccMore" : "RV_FailMore");
  }
  EXPECT_EQ(player().gold(), 100);
  EXPECT_EQ(player().GetEquip(101).frg, 20);
  EXPECT_EQ(player().doubleClaim(), 0);
  EXPECT_EQ(player().DoubleClaim(1, rewards, true), Player::ERR_DOUBLE_CLAIM_LIMIT);
  EXPECT_EQ(player().gold(), 100);

  user().chapter.double_claim = 0;  // as the daily reset leaves it
  EXPECT_EQ(player().DoubleClaim(1, rewards, true), 0);
}

TEST_F(ChapterRulesTest, SpeedUpsAreCounted) {
  player().SpeedUpBattle();
  player().SpeedUpBattle();
  EXPECT_EQ(player().speedUpCount(), 2);
}

}  // namespace
}  // namespace game::test
