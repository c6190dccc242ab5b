#include <map>

#include <benchmark/benchmark.h>

#include "bench/allocations.h"
#include "tests/game/battle/battle_fixture.h"

namespace {

// A late wave with a full bag: every kind with its skills, and a field that stays at the given
// number of enemies (they outlast the measurement and hit for nothing).
void BattleFrame(benchmark::State& state) {
  test::FixtureTables fixture;
  fixture.enemies[1]["health"] = 1000000000;
  fixture.enemies[1]["atk"] = 0;
  fixture.enemies[2]["health"] = 1000000000;
  fixture.enemies[2]["atk"] = 0;
  fixture.waves[1001] = "1=1";
  // The shipped cooldowns: the volleys they queue leave the hero's 0.1 s rhythm room to spare.
  const std::map<int, float> cooldowns = {
      {101, 2}, {102, 1}, {103, 1}, {104, 2}, {105, 6}, {106, 4}, {107, 2}, {108, 2},
      {109, 3}, {110, 2}, {111, 8}, {112, 2}, {113, 3}, {114, 3}, {115, 2}, {116, 5}};
  for (test::FixtureEquip& equip : fixture.equips) {
    if (cooldowns.count(equip.id)) equip.cooldown = cooldowns.at(equip.id);
  }
  const std::unique_ptr<cfg::Tables> tables = fixture.Build();
  game::BattleView view;
  game::World world(view, *tables, 99);
  game::BattleSetup setup = game::BattleSetup::WithDefaultBullets();
  game::EnemyTemplate melee;
  melee.name = "Melee";
  game::EnemyTemplate ranged = melee;
  ranged.name = "Ranged";
  ranged.kind = game::EnemyKind::Remote;
  setup.enemyTemplates = {melee, ranged};
  for (int sid = 101; sid <= 116; ++sid) setup.equipsInBag[sid] = game::EquipData{sid, 6, 0, 1};
  world.Init(1, std::move(setup), [](bool) {});
  for (int sid = 101; sid <= 116; ++sid) {
    for (int k = 1; k <= 4; ++k) world.SelectSkill(sid * 100 + k);
  }
  std::vector<game::BagEquipEntry> bag;
  for (int sid = 101; sid <= 116; ++sid) bag.push_back({sid, sid, 1 + sid % 4});
  world.NextWave(bag, {101, 109}, {107, 113});
  const int count = static_cast<int>(state.range());
  for (int i = 0; i < count; ++i) {
    game::Enemy& enemy = world.enemySpawner().SpawnEnemy(1 + i % 2);
    enemy.SetPosition({(i % 13) * 0.8f - 4.8f, -4.5f + (i / 13) * 0.7f});
    world.AddEnemy(enemy);
  }
  // The effect pool is warm once it holds every effect on every enemy at once.
  for (game::Enemy* enemy : world.enemies()) {
    for (int type = 0; type < game::BUFF_TYPE_COUNT; ++type) {
      world.SetBuff(static_cast<game::BuffType>(type), *enemy);
    }
  }
  for (game::Enemy* enemy : world.enemies()) world.CancelBuff(*enemy);
  int64_t frame = 0;
  // Warms the pools of bullets, and the lists of enemies hit that piercing bullets keep.
  for (int i = 0; i < 60 * 600; ++i) world.Tick(1.0f / 60, ++frame);
  int64_t allocations = 0;
  for (auto _ : state) {
    const int64_t before = bench::AllocationCount();
    world.Tick(1.0f / 60, ++frame);
    allocations += bench::AllocationCount() - before;
  }
  if (allocations > 0) state.SkipWithError("a steady battle frame allocated");
  state.counters["enemies"] = static_cast<double>(world.enemies().size());
  state.counters["bullets"] = static_cast<double>(world.bullets().size());
}

BENCHMARK(BattleFrame)->Arg(30)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace
