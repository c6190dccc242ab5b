/*
 * Checks what equipment does, from the values an item is built with to the hits, volleys and area
 * effects it causes. Each test puts items in the bag, starts a wave and takes them from
 * hero().equips by bag number; it then changes fields or skills and acts through the item, the
 * bullet spawner or the world. Handlers are mostly called directly on a spawned bullet, while the
 * cycle and volley tests advance time. Chances are set to 1 or tried over several seeds, so that
 * random draws do not decide the outcome.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <set>

#include <gtest/gtest.h>

#include "tests/game/battle/battle_fixture.h"

namespace test {
namespace {

using game::Equip;

struct SkillCase {
  int sid;
  int skill;
  std::function<bool(const Equip&)> holds;
  const char* what;
};

// A wrong kind makes the cast throw, so a table row with a mismatched sid stops the test instead
// of quietly counting as false.
template <class Kind>
const Kind& As(const Equip& equip) {
  return dynamic_cast<const Kind&>(equip);
}

// Whole-number values lose their fraction: the hat's 8 x 1.2 = 9.6 becomes 9, while the glove's 5
// x 1.2 gives 6. The last row gives a sword a knife's skill and expects no change.
TEST(EquipSkills, EachEquipmentSkillChangesItsItemAsDescribed) {
  // The fixture items: cooldown 1, damage 10 (hp 50 on the shield, 40 on the belt, heal 8 on the
  // hat, armour 5 on the glove, heal ratio 0.1 on the belt).
  const std::vector<SkillCase> cases = {
      {101, 10101,
       [](const Equip& e) {
         return As<game::Sword>(e).crit_interval == 2 && As<game::Sword>(e).crit_interval_sub == 1;
       },
       "sword interval"},
      {101, 10103, [](const Equip& e) { return e.atk == 15; }, "sword atk x1.5"},
      {101, 10104, [](const Equip& e) { return e.crit_odds == 0.25f && e.crit_ratio == 2.0f; },
       "sword crit"},
      {102, 10201, [](const Equip& e) { return As<game::Knife>(e).hitTarget == 0; }, "knife focus"},
      {102, 10202, [](const Equip& e) { return e.cd == 1 / 1.1f; }, "knife cd"},
      {103, 10301, [](const Equip& e) { return e.scatter == 3; }, "bow scatter"},
      {103, 10302, [](const Equip& e) { return e.cross == 2; }, "bow cross"},
      {103, 10304, [](const Equip& e) { return e.cd == 1.1f; }, "bow slows down"},
      {104, 10401, [](const Equip& e) { return As<game::Shuriken>(e).bounce && e.cross == 2; },
       "shuriken bounce"},
      {104, 10404, [](const Equip& e) { return e.bulletCount == 2; }, "shuriken volleys"},
      {105, 10503, [](const Equip& e) { return e.arm == 6; }, "glove armour x1.2"},
      {105, 10504, [](const Equip& e) { return As<game::Glove>(e).nearspeedup == 0.3f; },
       "glove boost"},
      {106, 10602, [](const Equip& e) { return e.heal == 9; }, "hat heal x1.2"},
      {107, 10703, [](const Equip& e) { return As<game::Wand>(e).fragment == 5; },
       "wand fragments"},
      {107, 10704, [](const Equip& e) { return e.atk == 13; }, "wand atk x1.3"},
      {108, 10801, [](const Equip& e) { return As<game::Poison>(e).buff_damage() == 4; },
       "poison tick (1+1) x (lv+1)"},
      {108, 10804, [](const Equip& e) { return As<game::Poison>(e).buff_time == 4.5f; },
       "poison time"},
      {109, 10901, [](const Equip& e) { return As<game::Axe>(e).scale == 1.2f; }, "axe scale"},
      {109, 10903, [](const Equip& e) { return e.maxdistance == 11 * 1.25f; }, "axe distance"},
      {110, 11002, [](const Equip& e) { return As<game::Boomerange>(e).back_interval == 0; },
       "boomerang always back"},
      {111, 11101, [](const Equip& e) { return e.armratio == 0.4f; }, "shield armour ratio"},
      {111, 11102, [](const Equip& e) { return e.hp == 60; }, "shield hp"},
      {112, 11203, [](const Equip& e) { return e.bulletCount == 3; }, "crossbow volleys"},
      {113, 11304, [](const Equip& e) { return As<game::Book>(e).range_atk_size == 1.5f * 1.3f; },
       "book radius"},
      {114, 11404,
       [](const Equip& e) {
         // The skill both turns the area on and widens it. The expected 1.5 x 1.3 is written as a
         // float product because the comparison is exact.
         return As<game::Hammer>(e).rangeEnable &&
                As<game::Hammer>(e).range_atk_size == 1.5f * 1.3f;
       },
       "hammer quake"},
      {115, 11502, [](const Equip& e) { return As<game::Cane>(e).atk_count == 2; }, "cane strikes"},
      {116, 11601, [](const Equip& e) { return e.hp == 48; }, "belt hp"},
      {116, 11602, [](const Equip& e) { return e.healratio == 0.1f * 1.2f; }, "belt heal ratio"},
      {101, 10201, [](const Equip& e) { return e.atk == 10 && e.cd == 1; }, "another kind's skill"},
  };
  // Every row gets its own Battle, so no skill carries over to the next. ApplySkill goes through
  // the world, the way a skill reaches an item that is already built.
  for (const SkillCase& c : cases) {
    Battle battle;
    battle.Start({{1, c.sid, 1}});
    battle.world->ApplySkill(c.skill);
    EXPECT_TRUE(c.holds(*battle.world->hero().equips.at(1))) << c.what;
  }
}

TEST(EquipBuild, MergeValuesBelowOneAreFractionsOfMaximumHealthAndThePouchIsNotBuilt) {
  FixtureTables fixture;
  // Index 11 is kind 111, because the fixture's list starts at 100. The value 1.0 sits right on
  // the border and is taken as a flat amount, not as the whole of maximum health.
  fixture.equips[11].armor = 1.0f;  // shield: armour 1 per cycle
  fixture.equips[16].heal = 30;     // belt: heal 30 per cycle
  Battle battle(fixture);
  battle.Start({{1, 111, 1}, {2, 116, 1}, {3, 100, 1}, {4, 106, 1}});
  const auto& equips = battle.world->hero().equips;
  // The pouch is kind 100 under bag number 3; its key is absent, and the other items keep their
  // own numbers.
  EXPECT_EQ(equips.count(3), 0u);
  EXPECT_EQ(equips.at(1)->arm, 1);
  EXPECT_FLOAT_EQ(equips.at(1)->armratio, 0);
  EXPECT_EQ(equips.at(2)->heal, 30);
  EXPECT_EQ(equips.at(4)->heal, 8);
  FixtureTables ratio;
  Battle second(ratio);
  second.Start({{1, 111, 1}});
  // With the fixture's untouched 0.2, the same field ends up in armratio instead of arm.
  EXPECT_FLOAT_EQ(second.world->hero().equips.at(1)->armratio, 0.2f);
}

TEST(EquipHits, TheKnifesFocusGrowsOnOneEnemyResetsOnAnotherAndSaturates) {
  Battle battle;
  battle.Start({{1, 102, 1}});
  auto& knife = dynamic_cast<game::Knife&>(*battle.world->hero().equips.at(1));
  knife.SetSkill(10201);
  bool crit = false;
  std::vector<int> hits;
  // Repeated hits multiply by 1.2: 10, 12, then 14.4 cut to 14. Enemy 6 starts again at 10, and so
  // does the return to 5, as just the latest enemy is remembered.
  for (int enemy : {5, 5, 5, 6, 5}) hits.push_back(knife.Hit(enemy, crit, battle.world->random()));
  EXPECT_EQ(hits, std::vector<int>({10, 12, 14, 10, 10}));
  // Adding 2 a hit would give only some 600 by now, but growth by a fifth each time passes the int
  // range well before 300 hits. The result has to stop at the maximum and not wrap round to a
  // negative number.
  for (int i = 0; i < 300; ++i) knife.Hit(5, crit, battle.world->random());
  const int top = knife.Hit(5, crit, battle.world->random());
  EXPECT_EQ(top, std::numeric_limits<int>::max());
  // Weakness and the hero's bonus on top of it, through armour and earlier damage, still kill.
  game::Enemy& enemy = battle.Place(1, {0, 5});
  enemy.armor = 3;
  enemy.damage = 50;
  enemy.weak = true;
  enemy.weak_dmg_add = 0.5f;
  battle.world->hero().atk_add = 0.5f;
  // Each factor of 1.5 and the 50 already taken would push the sum past the int range again.
  // Damage has to stay at the maximum, since a wrapped negative value would leave the enemy alive.
  battle.world->DamageEnemy(top, true, enemy, knife);
  EXPECT_EQ(enemy.damage, std::numeric_limits<int>::max());
  EXPECT_FALSE(enemy.alive());
}

TEST(EquipHits, TheSwordsIntervalMakesEveryThirdHitCritical) {
  Battle battle;
  battle.Start({{1, 101, 1}});
  auto& sword = *battle.world->hero().equips.at(1);
  sword.SetSkill(10102);
  std::vector<bool> crits;
  for (int i = 0; i < 9; ++i) {
    // Hit reports through this reference, so it starts as false each time and an earlier critical
    // cannot show up again.
    bool crit = false;
    sword.Hit(1, crit, battle.world->random());
    crits.push_back(crit);
  }
  EXPECT_EQ(crits, std::vector<bool>({false, false, true, false, false, true, false, false, true}));
}

TEST(EquipHits, ABoomerangWithItsFirstSkillComesBackOnEveryThirdThrow) {
  Battle battle;
  battle.Start({{1, 110, 1}});
  auto& boomerang = *battle.world->hero().equips.at(1);
  boomerang.SetSkill(11001);
  std::vector<bool> back;
  for (int i = 0; i < 6; ++i) {
    auto& bullet = dynamic_cast<game::BulletBoomerang&>(
        battle.world->bulletSpawner().SpawnEquipBullet(boomerang));
    // Whether a throw comes back is settled when the bullet is spawned, so nothing has to fly
    // here.
    back.push_back(bullet.backEnable);
    // Switching the bullet off frees it for the next spawn. The count towards the third throw
    // still goes on, so it does not depend on a new bullet each time.
    bullet.SetActive(false);
  }
  EXPECT_EQ(back, std::vector<bool>({false, false, true, false, false, true}));
}

TEST(EquipCycle, AnItemOutOfRangeUsesUpItsCycleAndArmourAndHealingReachTheHero) {
  Battle battle;
  battle.Start({{1, 115, 1}, {2, 105, 1}});
  game::Enemy& enemy = battle.Place(1, {0, 10});  // 16 above the hero: beyond the cane's 8
  // Sixty-one frames are just over 1 s, so both cooldowns of 1 s run out once. The glove's single
  // cycle gives 5 armour and one sound, while the cane's passes without a strike or a sound.
  battle.Run(61);
  EXPECT_EQ(enemy.damage, 0);
  EXPECT_EQ(battle.view.Count(game::GameAudioType::atk_light), 0);
  EXPECT_EQ(battle.world->hero().armor, 5);
  EXPECT_EQ(battle.view.Count(game::GameAudioType::armor), 1);
}

TEST(EquipCycle, TheCaneStrikesEachCandidateOnceAndItsAreaElectrifies) {
  Battle battle;
  battle.Start({{1, 115, 1}});
  auto& cane = dynamic_cast<game::Cane&>(*battle.world->hero().equips.at(1));
  // Three strikes meet two candidates, so the third finds nobody new. Were it to repeat one, that
  // enemy would show 23 and not 13.
  cane.atk_count = 3;
  cane.rangeEnable = true;
  cane.buffEnable = true;
  // A chance of 1 makes the charge certain for whatever the area reaches.
  cane.buff_percent = 1;
  game::Enemy& a = battle.Place(1, {0, -2});
  game::Enemy& b = battle.Place(1, {0.5f, -2});
  // Attacking directly avoids the cooldown, and with no frames run the two enemies stay where they
  // were placed.
  battle.world->ThunderAttack(cane);
  // One strike of 10 each, then the area's 3 on both (they stand within 1.2 of the first).
  EXPECT_EQ(a.damage, 13);
  EXPECT_EQ(b.damage, 13);
  EXPECT_TRUE(a.electric && b.electric);
  EXPECT_EQ(battle.view.Count(game::GameAudioType::atk_light), 1);
}

TEST(EquipHitHandlers, AreaEffectsOfBookHammerAndPoisonReachTheirNeighbours) {
  struct Case {
    int sid;
    std::function<void(Equip&)> skill;
    int hitDamage;
    int neighbourDamage;
    game::VFXType effect;
  };
  const std::vector<Case> cases = {
      // The book's explosion hurts the enemy it hit a second time.
      {113, [](Equip& e) { e.SetSkill(11302); }, 10 + 5, 5, game::VFXType::FireBoom},
      {114, [](Equip& e) { e.SetSkill(11401); }, 10 + 2, 2, game::VFXType::Quake},
      {108, [](Equip& e) { e.SetSkill(10803); }, 10, 3, game::VFXType::PoisonExplode},
  };
  for (const Case& c : cases) {
    Battle battle;
    battle.Start({{1, c.sid, 1}});
    Equip& equip = *battle.world->hero().equips.at(1);
    c.skill(equip);
    game::Enemy& hit = battle.Place(1, {0, 2});
    game::Enemy& near = battle.Place(1, {0.5f, 2});
    game::Bullet& bullet = battle.world->bulletSpawner().SpawnEquipBullet(equip);
    bullet.Place({0, 2}, 0);
    battle.world->BulletHitEnemy(bullet, hit);
    // The hammer's area adds 2 to the enemy it struck as well, 10 + 2 = 12, but the poison's
    // leaves that enemy at 10 and gives 3 to the neighbour alone.
    EXPECT_EQ(hit.damage, c.hitDamage) << c.sid;
    EXPECT_EQ(near.damage, c.neighbourDamage) << c.sid;
    EXPECT_EQ(battle.view.vfx.back(), c.effect) << c.sid;
  }
  // Without a skill the same book does its plain 10 and shows no effect, so the explosion above
  // comes from the skill and not from the kind.
  Battle plain;
  plain.Start({{1, 113, 1}});
  game::Enemy& alone = plain.Place(1, {0, 2});
  game::Bullet& bullet =
      plain.world->bulletSpawner().SpawnEquipBullet(*plain.world->hero().equips.at(1));
  plain.world->BulletHitEnemy(bullet, alone);
  EXPECT_EQ(alone.damage, 10);
  EXPECT_TRUE(plain.view.vfx.empty());
}

TEST(EquipShots, AVolleyFansAroundTheAimAndOneWithNoTargetLeftDropsTheQueue) {
  Battle battle;
  battle.world->enemySpawner().interval = 100;  // the wave's own enemies stay away
  battle.Start({{1, 103, 1}});
  game::World& world = *battle.world;
  game::Equip& bow = *world.hero().equips.at(1);
  // Scatter sets the bullets in one volley and bulletCount the volleys in a row, so this attack
  // would fire 2 x 3 bullets in full.
  bow.scatter = 3;
  bow.bulletCount = 2;
  const game::Vec2 hero = world.heroPos();
  game::Enemy& target = battle.Place(1, {hero.x - 5, hero.y + 5});  // up and left: +45 degrees
  world.hero().AppendAtk(bow);
  // This runs 37 frames, about 0.617 s: past the 0.6 s at which the first volley leaves, but short
  // of the second one 0.1 s later.
  battle.RunSeconds(0.61f);
  ASSERT_EQ(world.bullets().size(), 3u);
  std::vector<float> angles;
  for (const game::Bullet* bullet : world.bullets()) angles.push_back(bullet->rotation());
  // The three bullets lie 10 degrees apart with the middle one on the target; angles grow to the
  // left, with 0 straight up.
  EXPECT_NEAR(angles[0], 35, 1e-3);
  EXPECT_NEAR(angles[1], 45, 1e-3);
  EXPECT_NEAR(angles[2], 55, 1e-3);
  EXPECT_EQ(world.hero().waitAtks.size(), 1u);
  world.DamageEnemy(target, 1000, false);
  // Seven frames are about 0.117 s, enough for the waiting volley to come due. With the target
  // dead it is removed from the queue and fires nothing.
  battle.Run(7);
  EXPECT_TRUE(world.hero().waitAtks.empty());
  EXPECT_EQ(world.bullets().size(), 3u);
}

TEST(EquipShots, TheFirstVolleyWaitsForTheSwingTheRestFollowATenthApartAndAimByTarget) {
  Battle battle;
  battle.world->enemySpawner().interval = 100;  // the wave's own enemies stay away
  battle.Start({{1, 103, 1}, {2, 105, 1}});
  game::World& world = *battle.world;
  game::Hero& hero = world.hero();
  game::Equip& bow = *hero.equips.at(1);    // aims at the front enemy
  game::Equip& glove = *hero.equips.at(2);  // aims at any enemy
  const game::Vec2 at = world.heroPos();
  battle.Place(1, {at.x - 5, at.y + 5});  // the front one, up and left: +45 degrees
  battle.Place(1, {at.x, at.y + 10});     // straight up: 0 degrees

  // Times in whole binary fractions, so that the sums are exact.
  bow.bulletCount = 2;
  hero.AppendAtk(bow);
  EXPECT_EQ(hero.waitAtks.size(), 2u);
  // The first two steps add up to 0.5625 s, short of 0.6, and the third reaches 0.625. After that
  // one step of 0.0625 is less than the gap of 0.1, and two make 0.125.
  world.ShootBullet(0.5f);
  world.ShootBullet(0.0625f);
  EXPECT_TRUE(world.bullets().empty()) << "the first volley leaves with the swing, 0.6 s in";
  world.ShootBullet(0.0625f);
  ASSERT_EQ(world.bullets().size(), 1u);
  world.ShootBullet(0.0625f);
  EXPECT_EQ(world.bullets().size(), 1u) << "the next volley follows 0.1 s later";
  world.ShootBullet(0.0625f);
  ASSERT_EQ(world.bullets().size(), 2u);
  // Both volleys turn to 45 degrees although another enemy stands straight ahead, because this
  // kind picks the front one every time.
  for (const game::Bullet* bullet : world.bullets()) EXPECT_NEAR(bullet->rotation(), 45, 1e-3);
  EXPECT_EQ(battle.view.Count(game::GameAudioType::atk_arrow), 2);

  // Still within the swing's 0.9 s, a new volley waits only 0.1 s and starts no new swing.
  const float swingLeft = hero.atk_anim_interval;
  // The steps so far sum to 0.75 s, which leaves part of the 0.9 s swing; without a rest the lines
  // below would prove nothing.
  ASSERT_GT(swingLeft, 0);
  hero.AppendAtk(bow);
  EXPECT_FLOAT_EQ(hero.atk_delay, 0.1f);
  EXPECT_FLOAT_EQ(hero.atk_anim_interval, swingLeft);
  // The volleys just queued are thrown away, so that the next part counts its own alone.
  hero.ClearWaitAtk();

  // A frame longer than the gap between volleys still lets the rest of the queue out, one a step.
  bow.bulletCount = 3;
  hero.AppendAtk(bow);
  // Two bullets are already out, so three volleys bring the list to 3, 4 and 5. Time left over
  // from one long step is not spent on a second volley.
  for (size_t shot = 3; shot <= 5; ++shot) {
    world.ShootBullet(0.75f);
    EXPECT_EQ(world.bullets().size(), shot);
  }
  EXPECT_TRUE(hero.waitAtks.empty());

  // A random-target kind reaches both enemies over a run of shots.
  std::set<int> aims;
  // Each round queues one attack and steps 1 s, more than the longest wait, so it fires exactly
  // once and the newest bullet is at the back. Forty rounds make it very unlikely that one of the
  // enemies is never picked.
  for (int shot = 0; shot < 40; ++shot) {
    hero.AppendAtk(glove);
    world.ShootBullet(1);
    // Rounding to whole degrees lets the angles be compared as a set, without float noise adding
    // extra entries.
    aims.insert(static_cast<int>(std::lround(world.bullets().back()->rotation())));
  }
  EXPECT_EQ(aims, (std::set<int>{0, 45}));
  EXPECT_EQ(battle.view.Count(game::GameAudioType::atk_small), 40);
}

TEST(EquipShots, EachVolleyOfASwordGetsOneWholeThrowThatEndsBeforeTheNextCooldown) {
  Battle battle;
  battle.world->enemySpawner().interval = 100;  // the wave's own enemies stay away
  battle.Start({{1, 101, 1}});                  // a cooldown of 1 s
  game::Enemy& target = battle.Place(1, battle.world->heroPos() + game::Vec2(0, 15));
  // The target must outlive all the hits, as a volley with no target left would drop the queue and
  // break the rhythm.
  target.health = 1'000'000'000;
  std::vector<float> shots;
  for (int frame = 1; frame <= 60 * 5.7; ++frame) {
    // The sound count is compared around each single frame, which dates every shot to the frame it
    // left in.
    const int before = battle.view.Count(game::GameAudioType::atk_big);
    battle.Run(1);
    if (battle.view.Count(game::GameAudioType::atk_big) > before) shots.push_back(frame / 60.0f);
  }
  ASSERT_EQ(shots.size(), 5u);
  // The cooldown of 1 s plus 0.6 s of swing puts the first shot at 1.6 s and the others a second
  // apart, so the fifth at 5.6 s still fits into the 5.7 s run. The margin is one and a half
  // frames.
  for (size_t i = 0; i < shots.size(); ++i) EXPECT_NEAR(shots[i], 1.6f + i, 1.5f / 60) << i;
  // Each throw plays through to the standing loop before the next volley starts another.
  const std::string one(game::Hero::ATTACK_CLIPS[0]), two(game::Hero::ATTACK_CLIPS[1]);
  // A throw begun at 1.0 s ends at 1.9 s, before the next at 2.0 s, so "idle" comes between them.
  // The fifth begins at 5.0 s and would end at 5.9 s, after the run, which is why the list stops
  // without an "idle".
  EXPECT_EQ(battle.view.heroClips,
            std::vector<std::string>({one, "idle", two, "idle", one, "idle", two, "idle", one}));
}

TEST(EquipHitHandlers, TheWandSplintersBehindItsHitInAFanOfSixDegrees) {
  Battle battle;
  battle.Start({{1, 107, 1}});
  game::World& world = *battle.world;
  auto& wand = dynamic_cast<game::Wand&>(*world.hero().equips.at(1));
  wand.SetSkill(10703);
  game::Enemy& enemy = battle.Place(1, {0, 3});
  game::Bullet& bullet = world.bulletSpawner().SpawnEquipBullet(wand);
  bullet.Place({0, 3}, 90);
  world.BulletHitEnemy(bullet, enemy);
  // The wand's own bullet came straight from the spawner and was never put on the world's list, so
  // the five entries are all fragments.
  ASSERT_EQ(world.bullets().size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const game::Bullet& fragment = *world.bullets()[static_cast<size_t>(i)];
    // The fan is centred on the bullet's heading of 90: 78, 84, 90, 96 and 102 degrees.
    EXPECT_NEAR(fragment.rotation(), 90 - 12 + 6 * i, 1e-4);
    EXPECT_NEAR(fragment.position().x, 0.3f, 1e-5);  // 0.3 back from a bullet flying left
    EXPECT_EQ(fragment.sid, game::BulletSpawner::ICE_FRAGMENT_SID);
  }
}

TEST(EquipHitHandlers, HitsOfShurikenCrossbowAxeWandAndHammerDoWhatTheirSkillsGive) {
  struct Case {
    int sid;
    std::function<void(Equip&)> skill;
    std::function<bool(const game::Enemy&, const game::Bullet&)> holds;
    const char* what;
  };
  const std::vector<Case> cases = {
      {104, [](Equip& e) { e.SetSkill(10401); },
       [](const game::Enemy&, const game::Bullet& b) {
         // The other enemy stands at the same height to the right of the bullet, which is -90
         // degrees when 0 points up and left is positive.
         return std::abs(b.rotation() + 90) < 1e-3f;
       },
       "a bouncing shuriken turns to the other enemy"},
      {112, [](Equip& e) { e.SetSkill(11202); },
       [](const game::Enemy& e, const game::Bullet&) { return e.position().y == 3 && !e.inrange; },
       "the crossbow knocks back by 1"},
      {109,
       [](Equip& e) {
         e.SetSkill(10902);
         // The chance is raised to 1, so the first seed already shows the weakness; SetSkill alone
         // would leave it to a draw.
         dynamic_cast<game::Axe&>(e).buff_percent = 1;
       },
       [](const game::Enemy& e, const game::Bullet&) { return e.weak && e.weak_dmg_add == 0.2f; },
       "the axe weakens"},
      {107, [](Equip& e) { dynamic_cast<game::Wand&>(e).freezeratio = 1; },
       [](const game::Enemy& e, const game::Bullet&) { return e.freeze; }, "the wand freezes"},
      {114, [](Equip& e) { e.SetSkill(11403); },
       [](const game::Enemy& e, const game::Bullet&) { return e.stun; }, "the hammer stuns"},
  };
  for (const Case& c : cases) {
    bool held = false;
    // The hammer's stun is a draw of 0.6; one of a few seeds shows it.
    for (int seed = 1; seed <= 5 && !held; ++seed) {
      Battle battle(FixtureTables{}, {}, seed);
      battle.Start({{1, c.sid, 1}});
      Equip& equip = *battle.world->hero().equips.at(1);
      c.skill(equip);
      game::Enemy& enemy = battle.Place(1, {0, 2});
      // Health of 1000 keeps both enemies alive through the hit, so the effect can be read and the
      // shuriken has somewhere to turn.
      enemy.health = 1000;
      battle.Place(1, {5, 2}).health = 1000;
      game::Bullet& bullet = battle.world->bulletSpawner().SpawnEquipBullet(equip);
      bullet.Place({0, 2}, 0);
      battle.world->BulletHitEnemy(bullet, enemy);
      // The check runs inside the loop because the enemy and the bullet belong to this Battle and
      // are gone after the round.
      held = c.holds(enemy, bullet);
    }
    EXPECT_TRUE(held) << c.what;
  }
}

TEST(EquipNeighbours, TheHatRaisesTheAttackAndTheGloveShortensTheCooldownOfTheirNeighbours) {
  Battle battle;
  // The skills are chosen before Start, so they are already in force when the wave's items are
  // built and their neighbours adjusted.
  battle.world->SelectSkill(10601);  // hat +0.2
  battle.world->SelectSkill(10501);  // glove +0.2
  // The last two lists name bag numbers: 3 lies next to the glove, 4 next to the hat, and 5 next
  // to neither as the control.
  battle.Start({{1, 105, 1}, {2, 106, 1}, {3, 101, 1}, {4, 107, 1}, {5, 113, 1}}, {3}, {4});
  const auto& equips = battle.world->hero().equips;
  // Each neighbour gets one bonus only. The glove turns the cooldown of 1 into 1 / 1.2 and leaves
  // the attack at 10; the hat makes 10 x 1.2 = 12 and leaves the cooldown at 1.
  EXPECT_FLOAT_EQ(equips.at(3)->cd, 1 / 1.2f);
  EXPECT_EQ(equips.at(3)->atk, 10);
  EXPECT_EQ(equips.at(4)->atk, 12);
  EXPECT_FLOAT_EQ(equips.at(4)->cd, 1);
  EXPECT_EQ(equips.at(5)->atk, 10);
}

}  // namespace
}  // namespace test
