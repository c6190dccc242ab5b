/*
 * Runs battles on the game's real tables rather than on fixture ones. One test asks the spawners
 * directly for every enemy row and every equipment row but id 100, where a missing template would
 * show up as a throw. The other puts a World on a scene object and lets the harness's frames carry
 * a new profile's bag through the first wave.
 */
#include <gtest/gtest.h>

#include "engine/scene/scenes.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/core/profile/profile_fixture.h"

namespace game::test {
namespace {

using ShippedBattle = ProfileTest;

TEST_F(ShippedBattle, EveryEnemyAndBulletTheTablesCanAskForHasATemplate) {
  ::test::RecordingView view;
  World world(view);
  BattleSetup setup = BattleSetup::WithDefaultActors();
  for (const cfg::Equip& equip : Res::TbEquip().DataList()) {
    // Id 100 is left out of the bag here and skipped again in the bullet loop below.
    if (equip.Id != 100) setup.equipsInBag[equip.Id] = EquipData{equip.Id, 1, 0, 1};
  }
  world.Init(1, std::move(setup), [](bool) {});
  for (const cfg::Enemy& enemy : Res::TbEnemy().DataList()) {
    EXPECT_NO_THROW(world.enemySpawner().SpawnEnemy(enemy.Id)) << enemy.Id << " " << enemy.Res;
  }
  for (const cfg::Equip& equip : Res::TbEquip().DataList()) {
    if (equip.Id == 100) continue;
    // Merge levels run from 1 to 4, and a bullet is spawned at each of them.
    for (int lv = 1; lv <= 4; ++lv) {
      std::unique_ptr<Equip> item =
          Equip::Create(1, equip.Id, lv, world.GetEquipMergeData(equip.Id, lv), equip);
      EXPECT_NO_THROW(world.bulletSpawner().SpawnEquipBullet(*item)) << equip.Id << " " << lv;
    }
  }
}

TEST_F(ShippedBattle, AWorldOnASceneObjectFightsTheFirstWaveOfANewProfileFrameByFrame) {
  Player::Init("test");
  ::test::RecordingView view;
  engine::Object& object = engine::Scenes::AddRoot("World");
  World& world = object.Add<World>(view);
  std::vector<bool> ends;
  world.Init(1, [&ends](bool victory) { ends.push_back(victory); });
  EXPECT_EQ(world.waves().front(), 1001);
  std::vector<BagEquipEntry> bag;
  int id = 1;
  // Entries get running ids 1, 2, 3 and so on, because two items in a bag may not be told apart by
  // their kind alone; each starts at merge level 4.
  for (const auto& [sid, data] : Player::inst().GetEquipsInBag()) bag.push_back({id++, sid, 4});
  ASSERT_FALSE(bag.empty());
  world.NextWave(bag, {}, {});
  ASSERT_TRUE(harness_.RunUntil([&world] { return !world.enemies().empty(); }, 5));
  EXPECT_TRUE(harness_.RunUntil([&ends] { return !ends.empty(); }, 120));
  // One callback with false: the wave ended but the chapter did not.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_GT(view.kills, 0);
}

}  // namespace
}  // namespace game::test
