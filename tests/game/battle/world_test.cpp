/*
 * Drives a World through its states and checks what each step may and may not change. Start sends
 * a bag into the next wave, frames spawn and move enemies, and an empty field leads through
 * WaveClear to a callback that says whether the chapter is won. Pausing holds a state until
 * Resume, while a fall leads to Defeat, from which Revive goes back to Ready for the same wave.
 * The tests step frame by frame and often set a state or place an enemy by hand to reach a moment
 * quickly.
 */
#include <gtest/gtest.h>

#include "tests/game/battle/battle_fixture.h"

namespace test {
namespace {

using game::World;

// A sword that kills the fixture's melee enemies in a few hits.
std::vector<game::BagEquipEntry> Sword() { return {{1, 101, 4}}; }

TEST(WorldWaves, ChapterOneRunsItsTenWavesAndShowsTheBossBannerOnceAtTheTenth) {
  Battle battle;
  EXPECT_EQ(battle.world->waveAmount, 10);
  EXPECT_EQ(battle.world->waves().front(), 1001);
  EXPECT_EQ(battle.world->waves().back(), 1010);
  for (int wave = 1; wave <= 10; ++wave) {
    battle.Start(Sword());
    ASSERT_EQ(battle.world->state, World::State_Playing);
    EXPECT_EQ(battle.view.bossBanners, wave == 10 ? 1 : 0) << "wave " << wave;
    // At 60 frames a second this allows each wave one minute, so a wave that never ends fails the
    // test instead of hanging it.
    for (int i = 0; i < 60 * 60 && battle.waveEnds.size() < static_cast<size_t>(wave); ++i) {
      battle.Run(1);
    }
    ASSERT_EQ(battle.waveEnds.size(), static_cast<size_t>(wave)) << "wave " << wave;
  }
  EXPECT_EQ(battle.waveEnds, std::vector<bool>({false, false, false, false, false, false, false,
                                                false, false, true}));
  EXPECT_EQ(battle.view.Count(game::GameAudioType::win), 1);
}

TEST(WorldWaves, ChaptersFromThirteenOnCycleThroughTheTablesAndGrowTougher) {
  struct Case {
    int chapter;
    int first, last;
  };
  // Chapters above 12 reuse the waves of chapters 3 to 12, ten in a row: 13 and 23 read chapter 3,
  // and 22 reads chapter 12. Wave ids are the table chapter times 1000 plus the wave number.
  for (const Case& c :
       std::vector<Case>{{2, 2001, 2015}, {13, 3001, 3020}, {22, 12001, 12020}, {23, 3001, 3020}}) {
    Battle battle;
    battle.world->Init(c.chapter, game::BattleSetup::WithDefaultBullets(), {});
    EXPECT_EQ(battle.world->waves().front(), c.first) << c.chapter;
    EXPECT_EQ(battle.world->waves().back(), c.last) << c.chapter;
  }
  Battle battle;
  cfg::Wave wave;
  wave.Enemy = "1=1";
  // Ratios of 1 in the row leave just the growth that chapter 13 adds: health rises to 6.94 and
  // attack to 1.5, while armor keeps its 1.
  wave.HealthRatio = 1;
  wave.AtkRatio = 1;
  wave.ArmRatio = 1;
  battle.world->enemySpawner().SetWave(13, wave);
  EXPECT_NEAR(battle.world->enemySpawner().healthRatio, 1 + 5.94f, 0.01f);
  EXPECT_FLOAT_EQ(battle.world->enemySpawner().atkRatio, 1.5f);
  EXPECT_FLOAT_EQ(battle.world->enemySpawner().armRatio, 1);
}

TEST(WorldWaves, AWaveEndsOnlyOnceTheSpawnerIsDoneAndTheFieldAndTheSplitsAreEmpty) {
  FixtureTables fixture;
  fixture.waves[1001] = "10200=1";
  Battle battle(fixture);
  battle.Start(Sword());
  game::World& world = *battle.world;
  // The splitter comes after 0.5 s; killing it leaves two children waiting to join.
  battle.RunSeconds(0.6f);
  ASSERT_EQ(world.enemies().size(), 1u);
  world.DamageEnemy(*world.enemies().front(), 1000, false);
  EXPECT_EQ(world.childEnemies().size(), 2u);
  // Between the kill and this frame only the waiting children keep the wave open, as the spawner
  // is done and the splitter is dead. The frame moves them onto the field, and the state must
  // still be Playing.
  battle.Run(1);
  EXPECT_EQ(world.state, World::State_Playing);
  EXPECT_EQ(world.enemies().size(), 2u);
  // Goes through a copy, since a kill may take an enemy out of the world's own list during the
  // loop.
  for (game::Enemy* child : std::vector<game::Enemy*>(world.enemies())) {
    world.DamageEnemy(*child, 1000, false);
  }
  battle.Run(1);
  EXPECT_EQ(world.state, World::State_WaveClear);
  // The field is cleared 1.2 s later, whatever the time scale.
  world.SetTimeScale(2);
  // If the delay followed the time scale of 2, it would be over after 0.6 s, well within this run.
  // The next 0.15 s brings the total to 1.25 s, just past the 1.2 s.
  battle.RunSeconds(1.1f);
  EXPECT_TRUE(battle.waveEnds.empty());
  battle.RunSeconds(0.15f);
  EXPECT_EQ(battle.waveEnds, std::vector<bool>{false});
}

TEST(WorldPause, OnlyReadyAndPlayingPauseAndAResumeReturnsToTheStateBefore) {
  Battle battle;
  for (int state : {World::State_WaveClear, World::State_Defeat, World::State_Victory}) {
    battle.world->state = state;
    EXPECT_FALSE(battle.world->Pause()) << state;
    EXPECT_EQ(battle.world->state, state);
  }
  battle.world->state = World::State_Playing;
  ASSERT_TRUE(battle.world->Pause());
  // A second Pause is refused, so the saved state stays Playing instead of becoming Paused.
  EXPECT_FALSE(battle.world->Pause());
  battle.world->Resume();
  EXPECT_EQ(battle.world->state, World::State_Playing);
  // A Resume with no pause to end changes nothing.
  battle.world->Resume();
  EXPECT_EQ(battle.world->state, World::State_Playing);
}

TEST(WorldPause, BulletsStandStillWhilePausedAndFlyInEveryOtherState) {
  Battle battle;
  battle.Start(Sword());
  battle.Place(1, {0, 10});
  // Long enough for the sword to have a bullet on its way to the enemy at y = 10.
  battle.RunSeconds(1.7f);
  ASSERT_FALSE(battle.world->bullets().empty());
  game::Bullet& bullet = *battle.world->bullets().front();
  battle.world->Pause();
  // A copy, because the bullet reference goes on showing the current position.
  const game::Vec2 before = bullet.position();
  battle.Run(5);
  EXPECT_EQ(bullet.position(), before);
  battle.world->Resume();
  // Ready is forced to show that only Paused stops bullets, not the mere absence of a running
  // wave.
  battle.world->state = World::State_Ready;
  battle.Run(1);
  EXPECT_GT(bullet.position().y, before.y);
}

TEST(WorldPause, APauseWhileTheBagSlidesAwayHoldsTheWaveUntilTheResume) {
  Battle battle;
  ASSERT_TRUE(battle.world->Pause());
  // Start must not break the pause. It changes what Resume returns to instead: Playing, although
  // the world was Ready when it was paused.
  battle.Start(Sword());
  EXPECT_EQ(battle.world->state, World::State_Paused);
  battle.RunSeconds(2);
  EXPECT_TRUE(battle.world->enemies().empty());
  battle.world->Resume();
  EXPECT_EQ(battle.world->state, World::State_Playing);
  battle.RunSeconds(1);
  EXPECT_FALSE(battle.world->enemies().empty());
}

TEST(WorldDefeat, ALevelUpAndAFallInOneFrameEndInOneDefeatThatTheChoiceDoesNotUndo) {
  Battle battle;
  battle.view.levelEvery = 1;
  battle.Start(Sword());
  game::World& world = *battle.world;
  game::Enemy& enemy = battle.Place(1, {0, 5});
  world.DamageEnemy(enemy, 1000, false);  // levels up: the world pauses for the choice
  ASSERT_EQ(world.state, World::State_Paused);
  world.DamageHero(100000, false);
  // A second deadly hit in the same frame must not report a second defeat.
  world.DamageHero(100000, false);
  EXPECT_EQ(world.state, World::State_Defeat);
  ASSERT_NE(battle.view.choice, nullptr);
  // The cards are still open after the fall. Choosing one would normally resume the fight, but
  // Defeat has to win over the resume.
  battle.view.choice->onSelect(battle.view.shown.back().front());
  EXPECT_EQ(world.state, World::State_Defeat);
  // The defeat is reported about a second after the fall. Waiting past that twice, with another
  // hit in between, shows that no later report follows.
  battle.RunSeconds(1.5f);
  world.DamageHero(100000, false);
  battle.RunSeconds(1.5f);
  EXPECT_EQ(battle.view.defeats, std::vector<bool>{true});
  EXPECT_EQ(battle.view.Count(game::GameAudioType::fail), 1);
}

TEST(WorldRevive, ReplaysTheLostWaveAtFullHealthOnceAndLeavesNoEffectsOrSplitsBehind) {
  FixtureTables fixture;
  fixture.waves[1002] = "10200=3";
  Battle battle(fixture);
  game::World& world = *battle.world;
  battle.Start(Sword());
  while (battle.waveEnds.empty()) battle.Run(1);
  battle.Start(Sword());
  battle.RunSeconds(1.5f);
  // Two enemies are needed: the last one carries the effects and the first one is killed to leave
  // its children waiting.
  ASSERT_GE(world.enemies().size(), 2u);
  game::Enemy& frozen = *world.enemies().back();
  world.SetBuff(game::BuffType::Freeze, frozen);
  world.SetBuff(game::BuffType::Slow, frozen);
  world.DamageEnemy(*world.enemies().front(), 1000, false);
  ASSERT_EQ(world.childEnemies().size(), 2u);
  world.DamageHero(100000, false);
  battle.RunSeconds(1.1f);
  ASSERT_EQ(battle.view.defeats, std::vector<bool>{true});

  world.Revive();
  EXPECT_EQ(battle.waveEnds.back(), false);
  // Index 1 is the second wave, 1002, so the next Start plays the lost wave again instead of going
  // on to the third.
  EXPECT_EQ(world.nextWaveIndex, 1);
  EXPECT_TRUE(world.childEnemies().empty());
  EXPECT_FALSE(frozen.freeze);
  EXPECT_FLOAT_EQ(frozen.slowMove, 0);
  // Effects and enemies may stay in their lists after a revive, but switched off. That is why
  // validity and activity are checked here rather than empty lists, and why the frozen reference
  // can still be read.
  for (const auto& effect : world.buffs()) EXPECT_FALSE(effect->valid);
  for (const auto& enemy : world.enemySpawner().enemies()) EXPECT_FALSE(enemy->active());

  battle.Start(Sword());
  EXPECT_EQ(world.hero().currentHealth(), world.hero().maxHealth());
  EXPECT_EQ(world.enemySpawner().wave().size(), 3u);
  world.DamageHero(100000, false);
  battle.RunSeconds(1.1f);
  // The first defeat reports true and the one after the revive false, because the one revive is
  // used up.
  EXPECT_EQ(battle.view.defeats, std::vector<bool>({true, false}));
}

TEST(WorldRevive, ARevivePastAnOpenChoiceSetsTheHeroMovingAndTheChoiceThenLeavesTheBagUp) {
  Battle battle;
  battle.view.levelEvery = 1;
  battle.Start(Sword());
  game::World& world = *battle.world;
  world.DamageEnemy(battle.Place(1, {0, 5}), 1000, false);
  ASSERT_EQ(world.state, World::State_Paused);
  EXPECT_FALSE(battle.view.heroAnimating);
  world.DamageHero(100000, false);
  battle.RunSeconds(1.1f);
  ASSERT_EQ(battle.view.defeats, std::vector<bool>{true});
  world.Revive();
  EXPECT_TRUE(battle.view.heroAnimating);
  // The choice outlives both the defeat and the revive. Its selection must not set the world back
  // to Playing, since no wave is running while the bag is up.
  battle.view.choice->onSelect(battle.view.shown.back().front());
  EXPECT_EQ(world.state, World::State_Ready);
  EXPECT_TRUE(battle.view.heroAnimating);
}

TEST(WorldDeterminism, TheSameSeedAndBagGiveTheSameBattle) {
  const auto trace = [] {
    FixtureTables fixture;
    fixture.waves[1001] = "1=6&2=4&10200=3";
    // Each call builds its own tables and battle with the seed 1234, so nothing carries over
    // between the two traces.
    Battle battle(fixture, {}, 1234);
    battle.view.levelEvery = 4;
    battle.Start({{1, 104, 2}, {2, 113, 1}, {3, 109, 1}, {4, 110, 3}});
    std::vector<float> values;
    for (int i = 0; i < 60 * 20; ++i) {
      battle.Run(1);
      if (battle.view.choice && battle.world->paused()) {
        // Taking the first card keeps the battle moving; an open choice would freeze it for the
        // rest of the frames.
        battle.view.choice->onSelect(battle.view.shown.back().front());
      }
      for (const game::Enemy* enemy : battle.world->enemies()) {
        values.push_back(enemy->pos().x);
        values.push_back(enemy->pos().y);
        values.push_back(static_cast<float>(enemy->damage));
      }
      values.push_back(static_cast<float>(battle.world->hero().currentHealth()));
    }
    return values;
  };
  const std::vector<float> first = trace();
  // The health alone gives 60 x 20 = 1200 values. More than 2000 proves that enemies were traced
  // as well, so the exact comparison below is not between near-empty battles.
  EXPECT_GT(first.size(), 2000u);
  EXPECT_EQ(first, trace());
}

TEST(WorldCoins, TheWaveRewardAddsTheSkillsBonusAndAShareOfTheCoinsHeld) {
  Battle battle;
  battle.world->coin = 95;
  EXPECT_EQ(battle.world->WaveRewardCoin(), 10);
  battle.world->buff.wave_coin_add = 15;
  battle.world->buff.wave_coin_rate = 0.1f;
  // 10 + 15 + 95 x 0.1 = 34.5, and the fraction is dropped.
  EXPECT_EQ(battle.world->WaveRewardCoin(), 34);
}

}  // namespace
}  // namespace test
