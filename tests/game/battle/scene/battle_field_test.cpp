/*
 * Checks the battle scene's pictures frame by frame: the hero's hit flash, enemy parts, strikes,
 * needles and effect signs. Tests put enemies straight into the world, change the world or one
 * enemy by hand, let the harness run, and then read colour, position or clip from the picture. At
 * least one frame has to lie between a change and the check on its picture. No test starts a wave.
 */
#include "game/battle/scene/battle_field.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/anim/skeleton.h"
#include "engine/draw/sprite_renderer.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;

/// The pictures of the battle scene, with the bag still up, so that nothing moves but what a test
/// moves.
class BattleFieldTest : public WarTest {
 protected:
  BattleFieldTest() { Enter(1); }

  BattleField& field() { return *war().field; }
  /// An enemy of that kind at a place, sturdy enough to outlast the test, and shown.
  Enemy& Show(int sid, Vec2 at) {
    Enemy& enemy = world().enemySpawner().SpawnEnemy(sid);
    enemy.health = 1000;
    enemy.SetPosition(at);
    world().AddEnemy(enemy);
    harness.Step();
    return enemy;
  }
  Object& Part(const Enemy& enemy, const std::string& name) {
    Object* figure = field().PictureOf(enemy);
    // A missing picture or part ends the test with a named exception instead of a null
    // dereference.
    if (!figure || !figure->Find(name)) throw std::out_of_range("no part " + name);
    return *figure->Find(name);
  }
};

TEST_F(BattleFieldTest, AHitFillsTheHeroAndEmptiesHimAgainAndHitsDuringTheFlashStartNoOther) {
  const Skeleton& hero = *field().hero();
  const float full = hero.color().g;
  world().DamageHero(1, false);
  std::vector<float> green;  // the fill shows as the green that the tint takes away
  for (int frame = 1; frame <= 42; ++frame) {
    harness.Step();
    green.push_back(hero.color().g);
    // Frame 24 is 0.4 s in, past the peak at 0.3 s. If this hit started a second flash, green
    // would drop again and the rising check below would fail.
    if (frame == 24) world().DamageHero(1, false);  // in the way back
  }
  // Sample 0 is taken after the first frame, so 0.3 s, the 18th frame at 60 a second, is index 17.
  // Of equal lowest samples the first counts.
  const size_t peak = std::min_element(green.begin(), green.end()) - green.begin();
  EXPECT_NEAR(static_cast<float>(peak), 17, 1);  // 0.3 s in
  EXPECT_LT(green[peak], full - 0.5f);
  EXPECT_LT(green[peak / 2], full);
  EXPECT_GT(green[peak / 2], green[peak]);
  for (size_t i = 1; i <= peak; ++i) EXPECT_LE(green[i], green[i - 1]) << i;
  for (size_t i = peak + 1; i < green.size(); ++i) EXPECT_GE(green[i], green[i - 1]) << i;
  // With the peak at 16 to 18 this reads index 36 to 38 of 42 samples, a third of a second after
  // the peak.
  EXPECT_FLOAT_EQ(green[peak + 20], full);
}

TEST_F(BattleFieldTest, TheCactusFieldPulsesAndTheSandSlimeShowsItsShieldWhileItsArmourLasts) {
  const Enemy& cactus = Show(10500, {-2, 2});
  const SpriteRenderer& pulse = Part(cactus, "Field").Get<SpriteRenderer>();
  EXPECT_TRUE(pulse.object().activeInHierarchy());
  EXPECT_NE(pulse.sprite(), nullptr);
  std::vector<float> alphas;
  for (int i = 0; i < 4; ++i) {
    harness.Run(0.5);
    alphas.push_back(pulse.alpha());
  }
  // Samples fall at 0.5, 1, 1.5 and 2 s, so even indices meet the pulse at its half-clear low and
  // odd ones at full: one pulse lasts a second.
  for (size_t i = 0; i < alphas.size(); ++i) EXPECT_NEAR(alphas[i], i % 2 ? 1 : 0.5f, 0.08f) << i;

  Enemy& slime = Show(10600, {2, 2});
  slime.armor = 25;
  const Object& shield = Part(slime, "Shield");
  EXPECT_TRUE(shield.activeInHierarchy());
  EXPECT_NE(shield.Get<SpriteRenderer>().sprite(), nullptr);
  // 25 of armour outlasts one hit of 20 but not two. The 1000 of health keeps the slime alive, so
  // the shield goes because the armour did.
  world().DamageEnemy(slime, 20, false);
  harness.Step();
  EXPECT_TRUE(shield.activeInHierarchy());
  world().DamageEnemy(slime, 20, false);
  harness.Step();
  EXPECT_FALSE(shield.activeInHierarchy());
  EXPECT_TRUE(slime.alive());
}

TEST_F(BattleFieldTest, ABatWithoutAnAttackClipBobsItsBodyDownAndBackAndThenStands) {
  const Vec2 hero = world().heroPos();
  Enemy& bat = Show(10300, hero + Vec2(0, 1));
  EXPECT_FALSE(bat.existAttackAnim);
  EXPECT_FALSE(bat.Step(1.0f / 60, hero, 0, war()));  // in range: the strike starts
  const Object& body = Part(bat, "Body");
  // The bob takes one attack delay down and another back up; the extra 0.05 s below covers what
  // frame rounding leaves over.
  harness.Run(bat.atk_delay());
  EXPECT_NEAR(body.localPosition().y, -BattleField::BOB_DEPTH, 0.05f);
  harness.Run(bat.atk_delay() + 0.05);
  EXPECT_NEAR(body.localPosition().y, 0, 1e-4);
  EXPECT_EQ(body.Get<Skeleton>().clipName(), "idle");

  // One with the clip plays it instead.
  Enemy& slime = Show(10600, hero + Vec2(1, 1));
  EXPECT_TRUE(slime.existAttackAnim);
  slime.Step(1.0f / 60, hero, 0, war());
  harness.Step();
  EXPECT_EQ(Part(slime, "Body").Get<Skeleton>().clipName(), "gongji");
  EXPECT_EQ(Part(slime, "Body").localPosition().y, 0);
}

TEST_F(BattleFieldTest, ACactusNeedleFliesPointFirstAtItsTarget) {
  const Vec2 hero = world().heroPos();
  Enemy& cactus = Show(10500, hero + Vec2(2, 5));
  cactus.Step(1.0f / 60, hero, 0, war());  // in range: the throw starts
  harness.Run(cactus.atk_delay() + 0.1);
  const Object* needle = nullptr;
  // Shots are children of the field; inactive ones are passed over, so only a needle in flight can
  // match.
  for (int i = 0; i < field().object().childCount(); ++i) {
    const Object& child = field().object().child(i);
    if (child.name() == "Projectile" && child.active()) needle = &child;
  }
  ASSERT_NE(needle, nullptr);
  // Down and to the left: the sprite's up direction turned towards the hero.
  EXPECT_NEAR(needle->rotation(),
              AngleFromUp(hero - dynamic_cast<RemoteAtkEnemy&>(cactus).GetBulletInitPos()), 0.5f);
  // From the cactus's own place the way to the hero is (-2, -5), about 158 degrees
  // counterclockwise from up. A needle left upright fails here.
  EXPECT_GT(needle->rotation(), 150);
}

TEST_F(BattleFieldTest, EachEffectShowsItsOwnSignWhichFadesInFromWhite) {
  struct Case {
    BuffType effect;
    const char* sign;
  };
  const Case cases[] = {{BuffType::Stun, "Buff_Stun"},         {BuffType::Slow, "Buff_Slow"},
                        {BuffType::Freeze, "Buff_Freeze"},     {BuffType::Weak, "Buff_Weak"},
                        {BuffType::Electric, "Buff_Electric"}, {BuffType::Poison, "Buff_Poison"}};
  const char* const signs[] = {"Buff_Stun", "Buff_Slow",     "Buff_Freeze",
                               "Buff_Weak", "Buff_Electric", "Buff_Poison"};
  for (const Case& each : cases) {
    Enemy& enemy = Show(10100, {0, 2});
    world().SetBuff(each.effect, enemy);
    harness.Step();
    for (const char* sign : signs)
      EXPECT_EQ(Part(enemy, sign).active(), sign == each.sign) << each.sign << " " << sign;
    const SpriteRenderer& shown = Part(enemy, each.sign).Get<SpriteRenderer>();
    // One frame in, the sign is still less than half visible; 0.12 s later its fade has ended.
    EXPECT_LT(shown.alpha(), 0.5f) << each.sign;
    EXPECT_FLOAT_EQ(shown.color().r, 1) << each.sign;
    harness.Run(0.12);
    EXPECT_FLOAT_EQ(shown.alpha(), 1) << each.sign;
    // A refreshed effect keeps its sign as it is; an ended one hides it, to fade in anew.
    world().SetBuff(each.effect, enemy);
    harness.Step();
    EXPECT_FLOAT_EQ(shown.alpha(), 1) << each.sign;
    world().CancelBuff(enemy);
    harness.Step();
    EXPECT_FALSE(Part(enemy, each.sign).active()) << each.sign;
    enemy.SetActive(false);
  }
}

}  // namespace
}  // namespace game
