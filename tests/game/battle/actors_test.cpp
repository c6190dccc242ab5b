/*
 * Checks how battle actors take damage, spawn, attack, fly and carry timed effects, by setting
 * public fields to chosen numbers and comparing the outcome of a call or a few frames. A Role, a
 * Hero and two special enemy kinds are stepped on their own, while the rest goes through a Battle,
 * where Start begins the wave and Place puts enemies on the field. Items are fetched from
 * hero().equips after Start, by the first number of their bag entry.
 */
#include <gtest/gtest.h>

#include "tests/game/battle/battle_fixture.h"
#include "tests/support/log_capture.h"

namespace test {
namespace {

TEST(RoleDamage, ArmourHoldsTheNegativeRemainderAndTheHerosPoolsEmptyInOrder) {
  game::Role role;
  role.health = 100;
  role.armor = 10;
  role.Damage(30);
  EXPECT_EQ(role.armor, -20);
  EXPECT_EQ(role.damage, 20);
  // Adding 15 to the remainder of -20 leaves -5, so no armour is there to absorb anything. The hit
  // of 5 then counts in full, 20 + 5 = 25, and the old remainder is not charged a second time.
  role.armor += 15;
  role.Damage(5);
  EXPECT_EQ(role.damage, 25);

  game::Hero hero;
  hero.health = 100;
  hero.equipHealth = 50;
  hero.equipDamage = 40;
  // The equipment pool has 50 - 40 = 10 left, so a hit of 25 fills it and the other 15 go to the
  // hero's own damage.
  hero.Damage(25);
  EXPECT_EQ(hero.equipDamage, 50);
  EXPECT_EQ(hero.damage, 15);
  hero.damage = 30;
  hero.equipDamage = 25;
  // Healing runs the other way round: 30 of the 40 clear the hero's own damage first, and the
  // remaining 10 bring equipDamage from 25 down to 15.
  hero.Heal(40);
  EXPECT_EQ(hero.damage, 0);
  EXPECT_EQ(hero.equipDamage, 15);
}

TEST(EnemyDamage, WeaknessHelpsPhysicalHitsAndChargeHelpsMagicOnes) {
  struct Case {
    int sid;
    bool weak, electric;
    int expected;
  };
  // Weakness of 0.5 with no critical chance; charge is x1.2.
  const std::vector<Case> cases = {{101, true, false, 15},
                                   {107, true, false, 10},
                                   {107, false, true, 12},
                                   {101, false, true, 10}};
  // In the fixture 101 has type 0 and 107 type 1. A hit of 10 becomes 10 x 1.5 = 15 for 101 on a
  // weak enemy and 10 x 1.2 = 12 for 107 on a charged one; the crossed pairs stay at 10.
  for (const Case& c : cases) {
    Battle battle;
    battle.Start({{1, c.sid, 1}});
    game::Enemy& enemy = battle.Place(1, {0, 5});
    enemy.weak = c.weak;
    enemy.weak_dmg_add = 0.5f;
    enemy.electric = c.electric;
    battle.world->DamageEnemy(10, false, enemy, *battle.world->hero().equips.at(1));
    EXPECT_EQ(enemy.damage, c.expected) << c.sid << c.weak << c.electric;
  }
}

TEST(EnemySpawner, AnUnreadablePartIsLoggedAndSkippedAndReleasesAreStrictlyLate) {
  FixtureTables fixture;
  // Parts are split at "&" and each reads as enemy=count, so the two good parts give 1, 1, 2. The
  // table text has to change before the Battle is made, because its constructor builds the tables.
  fixture.waves[1001] = "1=2&bad&2=1";
  Battle battle(fixture);
  // The capture has to exist before Start, the call during which the bad part is reported.
  LogCapture log;
  battle.Start({{1, 101, 1}});
  EXPECT_EQ(battle.world->enemySpawner().wave(), std::vector<int>({1, 1, 2}));
  EXPECT_EQ(log.Take(engine::LogLevel::Error).size(), 1u);
  game::EnemySpawner& spawner = battle.world->enemySpawner();
  game::Enemy* enemy = nullptr;
  // Quarter seconds add up exactly in binary, so no rounding blurs the limit: 0.5 s in total still
  // releases nothing and 0.75 s does.
  EXPECT_FALSE(spawner.Step(0.25f, enemy));
  EXPECT_FALSE(spawner.Step(0.25f, enemy));
  EXPECT_TRUE(spawner.Step(0.25f, enemy));
  ASSERT_NE(enemy, nullptr);
  EXPECT_EQ(enemy->sid, 1);
}

TEST(EnemyAttack, ReachingRangeStartsTheAttackAndAKnockBackOrAFreezeHoldsTheHit) {
  Battle battle;
  battle.Start({});
  game::World& world = *battle.world;
  game::Enemy& ranged = battle.Place(2, {0, world.heroPos().y + 5.4f});
  battle.Run(1);
  EXPECT_TRUE(ranged.inrange);
  EXPECT_FLOAT_EQ(ranged.atk_delaytime, 0.6f);
  // Being knocked back cancels the pending hit as well as moving the enemy: the delay returns to 0
  // and inrange is cleared.
  ranged.HitBack(1, battle.view);
  EXPECT_EQ(ranged.atk_delaytime, 0);
  EXPECT_FALSE(ranged.inrange);

  game::Enemy& melee = battle.Place(1, {1, world.heroPos().y + 1.2f});
  battle.Run(1);
  ASSERT_TRUE(melee.inrange);
  world.SetBuff(game::BuffType::Freeze, melee);
  const float held = melee.atk_delaytime;
  // Six frames are 0.1 s, in which a running delay would have dropped. An unchanged value
  // therefore shows that the freeze stops the countdown itself, not just the blow at its end.
  battle.Run(6);
  EXPECT_EQ(melee.atk_delaytime, held);
  // Both pools are summed because a hit on the hero can land in either of them.
  EXPECT_EQ(world.hero().damage + world.hero().equipDamage, 0);
}

// Records the clips that enemies play.
struct ClipView : game::BattleView {
  // The clip arrives as a string_view, so it is copied into a string that can outlive the call.
  void PlayEnemyAnimation(const game::Enemy&, std::string_view clip, bool) override {
    clips.emplace_back(clip);
  }
  std::vector<std::string> clips;
};

TEST(EnemyKinds, TheBomberAlternatesClipsAndHandsAndTheSandSlimesShieldLastsWithItsArmour) {
  FixtureTables fixture;
  // Armour of 10 for enemy 1 is what the slime's shield is measured against further down.
  fixture.enemies[1]["arm"] = 10;
  Battle battle(fixture);
  game::RandomSource random(1);
  ClipView view;

  game::EnemyTemplate bomberLook;
  bomberLook.kind = game::EnemyKind::ZhaDanRen;
  bomberLook.left = {-1, 0};
  bomberLook.right = {1, 0};
  auto bomber = game::Enemy::Create(bomberLook);
  bomber->Init(0, 3, battle.tables->TbEnemy().Get(2), 0, 0, 0, random);  // range 5, cd 1
  bomber->SetPosition({0, 2});
  // Casting to a reference throws if Create built another class, so this also checks that the
  // template's kind picks the right one.
  const auto& thrower = dynamic_cast<const game::ZhaDanRen&>(*bomber);
  // The hand changes with each throw, so the position is read just after a throw starts. The
  // bomber stands at (0, 2): adding left gives (-1, 2), and adding right gives (1, 2).
  std::vector<game::Vec2> hands;
  EXPECT_FALSE(bomber->Step(0.01f, {0, 0}, 0, view));  // in range: the first throw
  hands.push_back(thrower.GetBulletInitPos());
  EXPECT_TRUE(bomber->Step(1, {0, 0}, 0, view));   // its hit lands
  EXPECT_FALSE(bomber->Step(1, {0, 0}, 0, view));  // a cooldown later: the second throw
  hands.push_back(thrower.GetBulletInitPos());
  EXPECT_EQ(view.clips, std::vector<std::string>({"gongji1", "gongji2"}));
  EXPECT_EQ(hands, std::vector<game::Vec2>({{-1, 2}, {1, 2}}));

  game::EnemyTemplate slimeLook;
  slimeLook.kind = game::EnemyKind::ShaMoShiLaiMu;
  auto slime = game::Enemy::Create(slimeLook);
  const auto& shielded = dynamic_cast<const game::ShaMoShiLaiMu&>(*slime);
  slime->Init(1, 3, battle.tables->TbEnemy().Get(1), 0, 0, 0, random);
  EXPECT_TRUE(shielded.shieldShown);  // a new one arrives with its shield, as a reused one does
  // Six of the 10 armour leave 4 and the shield stays; the next 6 use up the rest and it goes.
  slime->Damage(6);
  EXPECT_TRUE(shielded.shieldShown);
  slime->Damage(6);
  EXPECT_FALSE(shielded.shieldShown);
  // Switching the enemy off and on is what happens to one that is reused, and it brings the shield
  // back.
  slime->SetActive(false);
  slime->SetActive(true);
  EXPECT_TRUE(shielded.shieldShown);
}

TEST(EnemySpawner, AReusedEnemyStartsItsNewLifeWalkingWhateverItsPicturePlayedLast) {
  Battle battle;
  battle.Start({});
  game::Enemy& first = battle.Place(1, {0, 5});
  battle.world->DamageEnemy(first, 10, false);
  ASSERT_EQ(battle.view.enemyClips.back(), "hurt");
  battle.world->DamageEnemy(first, 1000, false);
  // The frame lets the dead enemy become inactive, which the next lines need before its object can
  // be handed out again.
  battle.Run(1);
  ASSERT_FALSE(first.active());
  game::Enemy& again = battle.world->enemySpawner().SpawnEnemy(1);
  // Comparing addresses proves that the same object came back; a brand new enemy would play "run"
  // without showing anything about reuse.
  ASSERT_EQ(&again, &first);
  EXPECT_EQ(battle.view.enemyClips.back(), "run");
}

TEST(EnemySplit, BothChildrenStartAtTheParentAndArePushedApartAlike) {
  Battle battle;
  battle.Start({});
  game::Enemy& parent = battle.Place(90600, {1, 4});
  battle.world->DamageEnemy(parent, 1000, false);
  const auto children = battle.world->childEnemies();
  // The list is held as a local copy, so the two pointers stay at hand while frames run.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->sid, 90606);
  EXPECT_EQ(children[0]->position(), game::Vec2(1, 4));
  // They slide apart over 0.1 s, easing out, rather than leaping there at its end.
  std::vector<float> lefts;
  // Seven frames are about 0.117 s, just over the 0.1 s of the slide, so the last sample is taken
  // after it has ended.
  for (int frame = 0; frame < 7; ++frame) {
    battle.Run(1);
    lefts.push_back(1 - children[0]->position().x);
  }
  EXPECT_GT(lefts[0], 0);
  EXPECT_LT(lefts[0], lefts[1]);
  EXPECT_LT(lefts[4], lefts[5]);
  // Easing out means that the early step is longer than the late one, although both still move.
  EXPECT_GT(lefts[1] - lefts[0], lefts[5] - lefts[4]);
  const float left = 1 - children[0]->position().x;
  const float right = children[1]->position().x - 1;
  EXPECT_FLOAT_EQ(left, right);
  EXPECT_GE(left, 0.5f);
  EXPECT_LT(left, 1.0f);
}

TEST(Bullets, KeysIceFragmentsAndTheBoomerangsWayBack) {
  // For 101 the key is 101 x 100 + 3, while 113 and 107 give the same key ending in 00 whatever
  // the second number adds elsewhere.
  EXPECT_EQ(game::BulletSpawner::BulletSid(113, 3), 11300);
  EXPECT_EQ(game::BulletSpawner::BulletSid(107, 3), 10700);
  EXPECT_EQ(game::BulletSpawner::BulletSid(101, 3), 10103);

  Battle battle;
  battle.Start({{1, 107, 1}, {2, 110, 1}});
  game::Equip& wand = *battle.world->hero().equips.at(1);
  // Odds of 1 make the hit critical on any draw, so the expected 4 does not hang on the seed: 4.5
  // loses its fraction.
  wand.crit_odds = 1;
  game::Bullet& fragment = battle.world->bulletSpawner().SpawnIceFragment(wand);
  bool crit = false;
  EXPECT_EQ(fragment.Hit(3, crit, battle.world->random()), 4);  // 0.3 x 15
  EXPECT_EQ(fragment.cross, 0);
  EXPECT_TRUE(fragment.hitted.empty());

  game::Equip& boomerang = *battle.world->hero().equips.at(2);
  boomerang.SetSkill(11002);
  game::Bullet& throw1 = battle.world->bulletSpawner().SpawnEquipBullet(boomerang);
  throw1.Place({0, 0}, 0);
  // A recorded hit and a spent cross are planted here, so that the turn has something visible to
  // reset.
  throw1.hitted.push_back(9);
  throw1.cross = 0;
  throw1.Move(12);  // past its 11
  EXPECT_TRUE(throw1.hitted.empty());
  EXPECT_EQ(throw1.cross, boomerang.cross);
  EXPECT_FLOAT_EQ(throw1.flyDis, 11);
  EXPECT_FLOAT_EQ(throw1.rotation(), 180);
  // The second leg ends the throw by setting cross to 0, the state in which StepBullets drops a
  // bullet from the list.
  throw1.Move(12);
  EXPECT_EQ(throw1.cross, 0);
}

TEST(Bullets, ABulletIsTestedOnlyOncePastAnEnemysCentreAndHitsWhileItHasHitsLeft) {
  Battle battle;
  battle.Start({{1, 103, 1}});
  game::World& world = *battle.world;
  game::Enemy& low = battle.Place(1, {0, 2});
  game::Enemy& high = battle.Place(1, {0, 2.2f});
  game::Bullet& bullet = world.bulletSpawner().SpawnEquipBullet(*world.hero().equips.at(1));
  bullet.cross = 2;
  // At 1.9 the bullet is only 0.1 below the first enemy, so a plain distance test would already
  // hit. At 2.3 it has passed both centres, and each hit takes one of its two crosses.
  bullet.Place({0, 1.9f}, 0);
  world.BulletHitTest(bullet);
  EXPECT_EQ(low.damage + high.damage, 0);
  bullet.Place({0, 2.3f}, 0);
  world.BulletHitTest(bullet);
  EXPECT_EQ(low.damage, 10);
  EXPECT_EQ(high.damage, 10);
  EXPECT_EQ(bullet.cross, 0);
}

TEST(Bullets, OnesPastTheFieldOrOutOfHitsLeaveTheListAndTheirSlotsAreTakenAgain) {
  Battle battle;
  battle.world->enemySpawner().interval = 100;  // the wave's own enemies stay away
  battle.Start({{1, 101, 1}});
  game::World& world = *battle.world;
  game::Equip& sword = *world.hero().equips.at(1);
  struct Case {
    game::Vec2 at;
    int cross;
  };
  // Only the last stays: the field ends above y 18 and beyond x 6 on either side.
  const Case cases[] = {
      {{0, 18.5f}, 1}, {{6.5f, 0}, 1}, {{-6.5f, 0}, 1}, {{0, 0}, 0}, {{5.9f, 17.9f}, 1},
  };
  const int count = static_cast<int>(std::size(cases));
  // A volley needs a target, or the queue would be dropped without a shot.
  battle.Place(1, {0, 10});
  sword.bulletCount = count;
  world.hero().AppendAtk(sword);
  // A step of 1 s outlasts both the swing and the gap between volleys, yet each call releases one
  // volley, hence one call for each case.
  for (int i = 0; i < count; ++i) world.ShootBullet(1);
  ASSERT_EQ(world.bullets().size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    game::Bullet& bullet = *world.bullets()[i];
    bullet.Place(cases[i].at, 0);
    bullet.cross = cases[i].cross;
    bullet.hitted.push_back(5);
  }
  world.StepBullets(0.01f);
  ASSERT_EQ(world.bullets().size(), 1u);
  const game::Bullet& kept = *world.bullets().front();
  EXPECT_NEAR(kept.position().y, 17.9f + 0.01f * kept.speed, 1e-4) << "the one left moved";

  // The next volleys take the four freed slots before the pool grows.
  const size_t pool = world.bulletSpawner().bullets().size();
  world.hero().AppendAtk(sword);
  // One of the five queued volleys stays unfired, since the kept bullet still holds the fifth
  // slot.
  for (int i = 0; i < count - 1; ++i) world.ShootBullet(1);
  EXPECT_EQ(world.bulletSpawner().bullets().size(), pool);
  for (const game::Bullet* bullet : world.bullets()) {
    if (bullet != &kept) {
      EXPECT_TRUE(bullet->hitted.empty()) << "a reused bullet forgets its hits";
    }
  }
}

TEST(Buffs, EffectsRefreshInsteadOfStackingAndUndoTheirChangesWhenTheyEnd) {
  Battle battle;
  battle.Start({});
  game::World& world = *battle.world;
  game::Enemy& enemy = battle.Place(1, {0, 5});
  game::Buff& freeze = world.SetBuff(game::BuffType::Freeze, enemy);
  // The time is moved on by hand, so that the second SetBuff has something to put back to 0 on the
  // same object.
  freeze.elapsed = 1;
  EXPECT_EQ(&world.SetBuff(game::BuffType::Freeze, enemy), &freeze);
  EXPECT_EQ(freeze.elapsed, 0);
  world.SetBuff(game::BuffType::Slow, enemy);
  world.SetBuff(game::BuffType::Stun, enemy);
  world.SetBuff(game::BuffType::Stun, enemy);
  // Of the 0.5, the slow accounts for 0.25, which remains after the others end. A stun that
  // stacked would have pushed both sums higher.
  EXPECT_FLOAT_EQ(enemy.slowMove, 0.5f);
  EXPECT_FLOAT_EQ(enemy.slowAtk, 0.25f);
  world.StepBuffs(1.6f);  // freeze and stun (1.5 s) end, the slow (2 s) lasts
  EXPECT_FALSE(enemy.freeze);
  EXPECT_FALSE(enemy.stun);
  EXPECT_FLOAT_EQ(enemy.slowMove, 0.25f);
  EXPECT_FLOAT_EQ(enemy.slowAtk, 0);
}

TEST(Buffs, PoisonTicksOnEngineTimeAndItsLastTickIsDroppedWithIt) {
  Battle battle;
  battle.Start({});
  game::World& world = *battle.world;
  auto poison = game::Equip::Create(108);  // merge level 1: 2 a tick for 3 s
  game::Enemy& enemy = battle.Place(1, {0, 10});
  game::PoisonBuff& effect = world.SetPoisonBuff(dynamic_cast<game::Poison&>(*poison), enemy);
  world.Pause();
  battle.Run(150);  // a paused world keeps a single pending tick
  world.Resume();
  battle.Run(2);
  // The pause covers 2.5 s of ticks, but just one tick of 2 arrives once the world runs again.
  EXPECT_EQ(enemy.damage, 2);
  effect.DamageTarget();
  // DamageTarget has left a tick waiting, and a step over the full 3 s ends the effect and returns
  // 0 instead of paying it out.
  EXPECT_EQ(effect.Step(3), 0);
  EXPECT_FALSE(effect.valid);
}

TEST(Buffs, EffectsAdvanceOnOddFramesWithTheTimeOfTheEvenFrameBeforeEvenAcrossAPause) {
  Battle battle;
  battle.Start({});
  game::World& world = *battle.world;
  game::Buff& slow = world.SetBuff(game::BuffType::Slow, battle.Place(1, {0, 10}));
  battle.Run(2);  // frame 1 steps one frame's time; frame 2 keeps its own
  EXPECT_FLOAT_EQ(slow.elapsed, 1.0f / 60);
  // Run raises the frame number even while the world is paused, so the pause takes frames 3 and 4
  // and the next one is odd again.
  world.Pause();
  battle.Run(2);
  world.Resume();
  battle.Run(1);  // frame 5: its own and frame 2's
  EXPECT_FLOAT_EQ(slow.elapsed, 3.0f / 60);
}

TEST(Buffs, AnAxeWithItsFourthSkillWeakensWithCriticalChance) {
  Battle battle;
  battle.Start({{1, 109, 1}});
  auto& axe = dynamic_cast<game::Axe&>(*battle.world->hero().equips.at(1));
  axe.SetSkill(10904);
  game::Enemy& enemy = battle.Place(1, {0, 5});
  // Calling SetWeakBuff directly leaves out the chance draw that a hit would make.
  battle.world->SetWeakBuff(axe, enemy);
  EXPECT_TRUE(enemy.weak);
  EXPECT_FLOAT_EQ(enemy.weak_crit_add, 0.6f);
  EXPECT_FLOAT_EQ(enemy.weak_dmg_add, 0.2f);
}

}  // namespace
}  // namespace test
