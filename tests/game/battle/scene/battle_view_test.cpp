// The battle as the screen shows it: where the arena's pictures fall between the band behind the
// top bar and the panel of health and equipment.

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/scene/camera.h"
#include "game/core/resources/res.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;

/// The hero's helmet stands this high above his feet in his rig, in canvas units.
constexpr float HERO_HELMET = 452;

class BattleViewTest : public WarTest {
 protected:
  BattleViewTest() { Enter(1); }

  /// Plays the wave under way to its end, taking the first card at each level-up.
  bool FinishWave() {
    for (int frame = 0; frame < 240 * 60; ++frame) {
      if (war().resultLayer->object().active() || BagShown()) return true;
      const SkillLayer& skills = *war().skillLayer;
      const Object& card = skills.items.front()->object();
      if (skills.object().active() && card.scale().x == 1 && !IsTweening(card))
        harness.Tap(card);
      else
        harness.Step();
    }
    return false;
  }
  /// A point of the world as a screen point.
  static Vec2 OnScreen(Vec2 worldPoint) { return Camera::WORLD_TO_SCREEN * worldPoint; }
  static Vec2 OnScreen(const Object& object) { return OnScreen(object.worldPosition()); }
  /// The lower edge of the band behind the top bar, and the upper edge of the panel below the
  /// field, as screen heights.
  static float FieldTop() {
    const Object& band = At("Canvas/HeroState/Top");
    return band.LocalToWorld().Bounds(band.rect()).min.y;
  }
  static float FieldBottom() {
    const Object& panel = At("Canvas/HeroState/Bottom");
    return panel.LocalToWorld().Bounds(panel.rect()).max.y;
  }
  static Object& Arena() { return war().field->object(); }
  /// How high a height in canvas units of a figure's own space is drawn, in screen units: at the
  /// arena's scale, the figures' scale and the figure's own.
  static float Drawn(const Object& figure, float height) {
    return height * figure.LocalToWorld().y.y;
  }
  static float HelmetOnScreen() {
    const Object& hero = war().field->hero()->object();
    return OnScreen(hero).y + Drawn(hero, HERO_HELMET);
  }
  /// Whether some of an enemy's figure is drawn inside the field.
  static bool InSight(const Enemy& enemy) {
    const Object* figure = war().field->PictureOf(enemy);
    if (!figure || !figure->activeInHierarchy()) return false;
    const float feet = OnScreen(*figure).y;
    const float top = feet + Drawn(*figure, enemy.height() * Camera::CANVAS_UNITS_PER_WORLD_UNIT);
    return feet < FieldTop() && top > FieldBottom();
  }
};

TEST_F(BattleViewTest, EveryWaveShowsAnEnemyWithinASecondOfItsStart) {
  for (int wave = 1; wave <= 3; ++wave) {
    harness.Run(1);
    FillBag();
    ASSERT_TRUE(harness.RunUntil([] { return BagShown(); }, 5)) << wave;
    harness.Tap(war().bag->startButton->object());
    ASSERT_TRUE(harness.RunUntil([] { return world().state == World::State_Playing; }, 2));
    int frames = 0;
    const Enemy* seen = nullptr;
    while (!seen && frames < 120) {
      harness.Step();
      ++frames;
      for (const Enemy* enemy : world().enemies()) {
        if (!seen && InSight(*enemy)) seen = enemy;
      }
    }
    // The first enemy comes 0.3 to 0.8 s in, from above the field: it walks in at its top.
    EXPECT_LE(frames, 66) << "wave " << wave;
    ASSERT_NE(seen, nullptr);
    EXPECT_GT(OnScreen(*war().field->PictureOf(*seen)).y, FieldTop() - 40) << wave;
    ASSERT_TRUE(FinishWave()) << wave;
  }
}

TEST_F(BattleViewTest, TheLongestReachEndsInsideTheFieldAndTheHeroStandsOnIt) {
  float longest = 0;
  for (const cfg::Equip& equip : Res::TbEquip().DataList())
    longest = std::max(longest, equip.Range);
  ASSERT_GE(longest, 14);
  harness.Run(1);
  FillBag();
  harness.Tap(war().bag->startButton->object());
  ASSERT_TRUE(harness.RunUntil([] { return world().state == World::State_Playing; }, 2));
  const Vec2 hero = world().heroPos();
  const float reach = OnScreen(Arena().LocalToWorld() * (hero + Vec2(0, longest))).y;
  EXPECT_LT(reach, FieldTop());
  const float feet = OnScreen(war().field->hero()->object()).y;
  EXPECT_GT(feet, FieldBottom() - 30);
  EXPECT_LT(HelmetOnScreen(), reach);
}

TEST_F(BattleViewTest, AMeleeEnemyStopsWithItsFeetAboveTheHerosHelmet) {
  const Vec2 hero = world().heroPos();
  // Every enemy that strikes from near, on its last step at double speed from the farthest point
  // out of its reach: the nearest that it can stop.
  constexpr float DT = 2.0f / 60;
  int melee = 0;
  for (const cfg::Enemy& config : Res::TbEnemy().DataList()) {
    Enemy& enemy = world().enemySpawner().SpawnEnemy(config.Id);
    if (enemy.remote()) {
      enemy.SetActive(false);
      continue;
    }
    ++melee;
    enemy.health = 1000;
    enemy.SetPosition(hero + Vec2(0, config.Range + Enemy::RANGE_MARGIN + 1e-4f));
    world().AddEnemy(enemy);
    for (int i = 0; i < 600 && !enemy.inrange; ++i) enemy.Step(DT, hero, 0, war());
    ASSERT_TRUE(enemy.inrange) << config.Id;
    harness.Step();
    const float feet = OnScreen(*war().field->PictureOf(enemy)).y;
    EXPECT_GT(feet, HelmetOnScreen()) << config.Id;
    enemy.SetActive(false);
    harness.Step();
  }
  EXPECT_GE(melee, 5);
}

}  // namespace
}  // namespace game
