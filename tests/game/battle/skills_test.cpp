/*
 * Applies skills to small battles built on fixture tables and reads back what they changed: the
 * pool and its weights, the hero's equipment, the battle-wide buff values or what the recording
 * view was told. Table changes are made before the Battle is built from them. SelectSkill applies
 * a skill directly, while the choice tests go the player's way: a kill levels up, the world
 * pauses, and a callback kept in view.choice picks cards and resumes the fight.
 */
#include <algorithm>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/battle/battle_fixture.h"

namespace test {
namespace {

TEST(SkillPool, EquipmentSkillsComeWithTheirLevelsAndGeneralWeightsGrowWithFewUnlockedKinds) {
  // A sword at level 3 unlocks its first two skills, listed before the general ones.
  FixtureTables fixture;
  Battle few(fixture, {{101, 3}});
  std::vector<std::pair<int, int>> pool = few.world->allSkill();
  ASSERT_EQ(pool.size(), 2u + 17u);
  EXPECT_EQ(pool[0], std::make_pair(10101, 10));
  EXPECT_EQ(pool[1], std::make_pair(10102, 10));
  // Pool entries pair a skill id with its weight. Two sword skills and 17 general ones at 10 each
  // make 20 + 170 = 190.
  EXPECT_EQ(few.world->totalSkillWeight(), 20 + 17 * 10);
}

TEST(SkillDraw, ADrawOffersDistinctSkillsAndNoMoreThanThePoolHolds) {
  Battle battle;
  // Draws are random, so one lucky draw proves little. Repeating also shows that drawing takes
  // nothing out of the pool; only a selection does.
  for (int i = 0; i < 50; ++i) {
    std::vector<int> drawn = battle.world->RandomSkill();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u);
  }
  // This ends only because each selected skill leaves the pool. A repeatable skill at the back
  // would stay there and keep the loop going forever.
  while (battle.world->allSkill().size() > 2)
    battle.world->SelectSkill(battle.world->allSkill().back().first);
  EXPECT_EQ(battle.world->RandomSkill().size(), 2u);
}

TEST(SkillDraw, OnlySkillsWithoutRepeatLeaveThePool) {
  FixtureTables fixture;
  fixture.skillRepeat[1012] = 1;
  Battle battle(fixture);
  // Read before the selections, so that the check below sees just the weight that left: 10 for
  // skill 1013 and nothing for 1012.
  const int total = battle.world->totalSkillWeight();
  battle.world->SelectSkill(1012);
  battle.world->SelectSkill(1013);
  const auto& pool = battle.world->allSkill();
  const auto has = [&pool](int id) {
    return std::any_of(pool.begin(), pool.end(), [id](const auto& e) { return e.first == id; });
  };
  EXPECT_TRUE(has(1012));
  EXPECT_FALSE(has(1013));
  EXPECT_EQ(battle.world->totalSkillWeight(), total - 10);
  // Both selections took effect, whether or not the skill stayed in the pool; together they leave
  // 15.
  EXPECT_EQ(battle.world->buff.wave_coin_add, 15);
}

TEST(SkillChoice, SelectAllAfterAReplacementTakesTheCardsOnTheScreen) {
  Battle battle;
  battle.view.levelEvery = 1;
  battle.Start({{1, 101, 1}});
  // With levelEvery at 1 this single kill is enough to level up and open the choice.
  battle.world->DamageEnemy(battle.Place(1, {0, 5}), 1000, false);
  ASSERT_EQ(battle.world->state, game::World::State_Paused);
  const std::vector<int> first = battle.view.shown.back();
  // A replacement is random and may repeat the first offer. Drawing until the two differ lets the
  // icon check tell the cards on the screen from the ones they replaced.
  std::vector<int> replaced = battle.view.choice->onReplace();
  while (replaced == first) replaced = battle.view.choice->onReplace();
  battle.view.choice->onSelectAll();
  EXPECT_EQ(battle.world->state, game::World::State_Playing);
  EXPECT_EQ(std::vector<int>(battle.view.icons.end() - 3, battle.view.icons.end()), replaced);
  // Taking all cards records no click, unlike onSelect, which records one in the next test.
  EXPECT_TRUE(battle.view.clicks.empty());
}

// The second level-up shows new cards while the world is already paused. If it also saved the
// state to return to, it would save Paused, and the single selection below would leave the battle
// stuck.
TEST(SkillChoice, ASecondLevelUpWhileTheChoiceIsOpenKeepsTheFirstPausesResume) {
  Battle battle;
  battle.view.levelEvery = 1;
  battle.Start({{1, 101, 1}});
  battle.world->DamageEnemy(battle.Place(1, {0, 5}), 1000, false);
  battle.world->DamageEnemy(battle.Place(1, {0, 5}), 1000, false);
  EXPECT_EQ(battle.view.shown.size(), 2u);
  battle.view.choice->onSelect(battle.view.shown.back().front());
  EXPECT_EQ(battle.world->state, game::World::State_Playing);
  EXPECT_EQ(battle.view.clicks.size(), 1u);
}

TEST(SkillChoice, ALevelUpWithThePoolUsedUpOpensNoChoiceAndTheFightGoesOn) {
  Battle battle;
  battle.view.levelEvery = 1;
  battle.Start({{1, 101, 1}});
  game::World& world = *battle.world;
  // The fixture's skills are all taken once only.
  for (size_t n = world.allSkill().size(); n > 0; --n) {
    world.SelectSkill(world.allSkill().front().first);
  }
  ASSERT_TRUE(world.allSkill().empty());
  world.DamageEnemy(battle.Place(1, {0, 5}), 1000, false);
  EXPECT_EQ(battle.view.kills, 1);
  EXPECT_TRUE(battle.view.shown.empty());
  EXPECT_EQ(world.state, game::World::State_Playing);
}

TEST(SkillApply, EachGeneralSkillChangesTheEquipmentOrTheBattleWideModifiers) {
  struct Case {
    int skill;
    // True for skills that selSkill() keeps after the selection; the others only change a buff
    // value and leave that list empty.
    bool again;
    std::function<bool(const game::World&)> holds;
  };
  // Equipment is looked up by the bag entry's id, here 1, and not by its kind 101.
  const auto atk = [](const game::World& w) { return w.hero().equips.at(1)->atk; };
  const auto cd = [](const game::World& w) { return w.hero().equips.at(1)->cd; };
  // The sword at merge level 4 starts with attack 40 and cooldown 1, so 1003 gives 40 x 1.15 = 46
  // and 1006 gives 1 / 1.15. Floats are compared exactly, so the expected values must be computed
  // in float too. Skills 1002, 1009, 1014 and 1017 are tested separately.
  const std::vector<Case> cases = {
      {1001, true, [&](const game::World& w) { return atk(w) == 42; }},  // 40 x 1.05
      {1003, true, [&](const game::World& w) { return atk(w) == 46; }},
      {1004, true, [&](const game::World& w) { return cd(w) == 1 / 1.05f; }},
      {1005, true, [&](const game::World& w) { return cd(w) == 1 / 1.1f; }},
      {1006, true, [&](const game::World& w) { return cd(w) == 1 / 1.15f; }},
      {1007, false, [](const game::World& w) { return w.buff.equip_hp_add == 0.05f; }},
      {1008, false, [](const game::World& w) { return w.buff.equip_hp_add == 0.1f; }},
      {1010, false, [](const game::World& w) { return w.buff.enemy_speed_sub == 0.05f; }},
      {1011, false, [](const game::World& w) { return w.buff.wave_coin_rate == 0.05f; }},
      {1015, false, [](const game::World& w) { return w.buff.exp_add == 0.5f; }},
      {1016, false, [](const game::World& w) { return w.buff.auto_refresh_count_add == 1; }},
      {11103, true, [](const game::World& w) { return w.buff.near_atk_sub; }},
      {11104, true, [](const game::World& w) { return w.buff.remote_atk_sub; }},
  };
  for (const Case& c : cases) {
    // A new battle for each case keeps one skill's effect out of the next one's numbers.
    Battle battle;
    battle.Start({{1, 101, 4}});
    battle.world->SelectSkill(c.skill);
    EXPECT_TRUE(c.holds(*battle.world)) << c.skill;
    EXPECT_EQ(battle.world->selSkill().size(), c.again ? 1u : 0u) << c.skill;
  }
}

// 1.15 has no exact binary form: 100 x 1.15 in double comes to just under 115, and cutting that
// would give 114. The expected 105, 110 and 115 hold only if the product is made exact before its
// fraction is dropped.
TEST(SkillApply, AttackSkillsKeepTheWholePartOfTheExactProduct) {
  struct Case {
    int skill;
    int atk;
  };
  FixtureTables fixture;
  fixture.equips[1].damage = 100;
  for (const Case& c : std::vector<Case>{{1001, 105}, {1002, 110}, {1003, 115}}) {
    Battle battle(fixture);
    battle.Start({{1, 101, 1}});
    battle.world->SelectSkill(c.skill);
    EXPECT_EQ(battle.world->hero().equips.at(1)->atk, c.atk) << c.skill;
  }
}

TEST(SkillApply, AFasterEnemySpeedSkillSlowsTheWalkAndExperienceSkillsRaiseTheGain) {
  Battle battle;
  battle.Start({});
  game::Enemy& enemy = battle.Place(1, {0, 10});
  battle.world->SelectSkill(1010);
  battle.world->SelectSkill(1015);
  battle.Run(1);
  // Speed 2 x 0.8 / 1.05 for a frame.
  EXPECT_NEAR(10 - enemy.position().y, 2 * 0.8f / 1.05f / 60, 1e-5);
  battle.world->DamageEnemy(enemy, 1000, false);
  // The gain is 4.5, and the fraction is dropped.
  EXPECT_EQ(battle.view.expGained, 4);  // 3 x 1.5
}

TEST(SkillApply, AttackSkillsActNowAndOnEveryLaterWave) {
  Battle battle;
  battle.Start({{1, 101, 1}});
  battle.world->SelectSkill(1002);
  EXPECT_EQ(battle.world->hero().equips.at(1)->atk, 11);
  // Set by hand so that a second wave can start without first clearing this one.
  battle.world->state = game::World::State_Ready;
  battle.Start({{1, 101, 2}});
  // The wave builds the sword anew from the bag at level 2, with attack 20, and the kept skill
  // raises it again: 20 x 1.1 = 22. Without that second application it would be 20.
  EXPECT_EQ(battle.world->hero().equips.at(1)->atk, 22);
}

TEST(SkillApply, TheEmergencyHealRatioIsRebuiltEachWaveAndFiresOncePerWave) {
  Battle battle;
  battle.world->SelectSkill(11603);
  battle.world->SelectSkill(11604);
  battle.Start({{1, 116, 1}});  // belt: 40 health in the pool, 140 in all
  // The two skills together give 0.4 once the wave has started. A ratio added to an old value
  // instead of being rebuilt would come out higher.
  EXPECT_FLOAT_EQ(battle.world->buff.icu_heal_ratio, 0.4f);
  game::Hero& hero = battle.world->hero();
  battle.world->DamageHero(100, false);  // 40 left, below 30 percent: heal 56
  EXPECT_EQ(hero.currentHealth(), 96);
  // 96 - 60 = 36 is again below 30 percent of 140, which is 42, but this wave's heal is spent.
  battle.world->DamageHero(60, false);
  EXPECT_EQ(hero.currentHealth(), 36);
  EXPECT_EQ(battle.view.Count(game::GameAudioType::heal), 1);
}

TEST(SkillApply, HealthSkillsRecomputeThePoolAndCoinsAndLevelUpsReachTheScene) {
  Battle battle;
  battle.Start({{1, 116, 4}, {2, 101, 4}});
  battle.world->SelectSkill(1009);
  EXPECT_EQ(battle.world->hero().equipHealth, 46);
  battle.world->SelectSkill(1014);
  EXPECT_EQ(battle.view.coins, 30);
  battle.world->SelectSkill(1017);  // every item at merge level 4: nothing
  EXPECT_TRUE(battle.view.bagLevelUps.empty());
  // A new bag with an item below level 4 gives skill 1017 something to raise. The scene is told 1,
  // which is neither the kind 101 nor the new level 4.
  battle.Start({{1, 101, 3}});
  battle.world->SelectSkill(1017);
  EXPECT_EQ(battle.view.bagLevelUps, std::vector<int>{1});
  EXPECT_EQ(battle.world->hero().equips.at(1)->lv, 4);
}

TEST(SkillIcons, TheGridShrinksAtTheThirteenthAndTheNineteenthAppliedSkill) {
  Battle battle;
  std::vector<float> cells;
  for (int i = 0; i < 19; ++i) {
    // Walks through four skills of one kind before going to the next, so all 19 ids differ: i = 0
    // gives 10101, i = 4 gives 10201 and i = 18 gives 10503.
    battle.world->SelectSkill(10101 + (i / 4) * 100 + i % 4);
    cells.push_back(battle.view.cellSize);
  }
  // cells[i] is the size after i + 1 skills, so index 11 is the last at 150, 12 to 17 have 120,
  // and 18 is the nineteenth.
  EXPECT_EQ(cells[11], 150);
  EXPECT_EQ(cells[12], 120);
  EXPECT_EQ(cells[17], 120);
  EXPECT_EQ(cells[18], 100);
}

}  // namespace
}  // namespace test
