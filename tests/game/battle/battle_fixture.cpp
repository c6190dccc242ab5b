/*
 * Builds the game tables in memory from a few plain numbers and sets up a world on them.
 * FixtureTables fills its maps and lists in the constructor, tests may change them, and Build
 * turns them into the JSON that the table loader asks for by name. Battle does this once in its
 * constructor and begins chapter 1, after which Start opens a wave, Place adds enemies and Run
 * advances frames. Changes to the fixture therefore have to come before the Battle is made.
 */
#include "tests/game/battle/battle_fixture.h"

#include <algorithm>

namespace test {

FixtureTables::FixtureTables() {
  auto enemy = [](int id, int health, int atk, int arm, float range, float cd, float speed,
                  const char* res) {
    return Json{{"id", id}, {"health", health}, {"atk", atk}, {"arm", arm}, {"range", range},
                {"cd", cd}, {"speed", speed},   {"res", res}, {"scale", 1}};
  };
  // The res texts equal the template names set in the Battle constructor, so a new res here needs
  // a template there too.
  enemies[1] = enemy(1, 100, 10, 0, 1, 1, 2, "Melee");
  enemies[2] = enemy(2, 100, 10, 0, 5, 1, 2, "Ranged");
  for (int parent : {10200, 10600, 90200, 90600}) {
    enemies[parent] = enemy(parent, 10, 5, 0, 1, 1, 2, "Melee");
    // A child's id is its parent's plus 6, such as 90606 for 90600. Their health of 10 lets a
    // single hit kill them.
    enemies[parent + 6] = enemy(parent + 6, 10, 5, 0, 1, 1, 2, "Melee");
  }
  for (int n = 1; n <= 10; ++n) waves[1000 + n] = "1=2";
  // id, type, target, cooldown, range, damage.
  equips = {{100, 2, 0, 0, 0, 0},
            {101, 0, 1, 1, 0, 10},
            {102, 0, 1, 1, 0, 10},
            {103, 0, 1, 1, 0, 10},
            {104, 0, 1, 1, 0, 10},
            {105, 2, 0, 1, 0, 0, 0, 5},
            {106, 1, 0, 1, 0, 0, 0, 0, 8},
            {107, 1, 1, 1, 0, 10},
            {108, 1, 1, 1, 0, 10},
            {109, 0, 1, 1, 0, 10},
            {110, 0, 1, 1, 0, 10},
            {111, 2, 0, 1, 0, 0, 50, 0.2f},
            {112, 0, 1, 1, 0, 10},
            {113, 1, 1, 1, 0, 10},
            {114, 0, 1, 1, 0, 10},
            {115, 1, 1, 1, 8, 10},
            {116, 2, 0, 1, 0, 0, 40, 0, 0.1f}};
  // Equal weights favour no skill in a draw; a test that wants a bias changes single entries.
  for (int id = 1001; id <= 1017; ++id) skillWeight[id] = 10;
  for (int sid = 101; sid <= 116; ++sid) {
    for (int k = 1; k <= 4; ++k) skillWeight[sid * 100 + k] = 10;
  }
}

std::unique_ptr<cfg::Tables> FixtureTables::Build() const {
  std::map<std::string, Json> files;
  Json equip = Json::array(), merge = Json::array();
  for (const FixtureEquip& e : equips) {
    equip.push_back({{"id", e.id},
                     {"nameEN", "E"},
                     {"res", "E"},
                     {"unlock", 0},
                     {"quality", 0},
                     {"type", e.type},
                     {"target", e.target},
                     {"block", 10},
                     {"cooldown", e.cooldown},
                     {"range", e.range},
                     {"level", Json::array()}});
    Json levels = Json::array();
    for (int m = 0; m < 4; ++m) {
      // Damage of 10 gives 10, 20, 30 and 40 over the four merge levels. Zero stays 0, so that
      // items without an attack do not gain one by merging.
      levels.push_back({{"damage", e.damage > 0 ? e.damage + 10 * m : 0},
                        {"health", e.health},
                        {"armor", e.armor},
                        {"heal", e.heal}});
    }
    // All 20 levels share the same merge values, so raising an item's level alone changes none of
    // these numbers. Ids run from 10101 to 10120 for kind 101.
    for (int lv = 1; lv <= 20; ++lv) merge.push_back({{"id", e.id * 100 + lv}, {"merge", levels}});
  }
  files["tbequip"] = equip;
  files["tbequipmerge"] = merge;
  files["tbchapter"] = Json::array({{{"id", 1}, {"nameEN", "C"}, {"icon", "C"}, {"map", "M"}}});
  Json enemy = Json::array();
  for (const auto& [id, record] : enemies) enemy.push_back(record);
  files["tbenemy"] = enemy;
  Json wave = Json::array();
  for (const auto& [id, text] : waves) {
    wave.push_back(
        {{"id", id}, {"enemy", text}, {"health_ratio", 1}, {"atk_ratio", 1}, {"arm_ratio", 1}});
  }
  files["tbwave"] = wave;
  Json skill = Json::array();
  for (const auto& [id, weight] : skillWeight) {
    // Skills with no entry in skillRepeat get a repeat of 0.
    const auto repeat = skillRepeat.find(id);
    skill.push_back({{"id", id},
                     {"param", ""},
                     {"quality", 0},
                     {"prev", 0},
                     {"repeat", repeat == skillRepeat.end() ? 0 : repeat->second},
                     {"weight", weight},
                     {"descEN", ""}});
  }
  files["tbskill"] = skill;
  files["tbexplv"] = Json::array({{{"lv", 1}, {"exp", 0}}});
  files["tbdailyshop"] = Json::array();
  // The loader borrows the local map, so the tables must read everything before Build returns. A
  // table name that is not in the map throws from at(), which means a new table needs an entry
  // here.
  return std::make_unique<cfg::Tables>(
      [&files](const std::string& name) { return files.at(name); });
}

int RecordingView::Count(game::GameAudioType type) const {
  return static_cast<int>(std::count(audio.begin(), audio.end(), type));
}

// The world is given the view and the tables, so both have to be declared before it in the struct:
// members are built in that order and destroyed in reverse.
Battle::Battle(FixtureTables fixture, std::map<int, int> bagKinds, int seed)
    : tables(fixture.Build()), world(std::make_unique<game::World>(view, *tables, seed)) {
  game::BattleSetup setup = game::BattleSetup::WithDefaultBullets();
  setup.heroAttackClips = {HERO_THROW, HERO_THROW};
  game::EnemyTemplate melee;
  melee.name = "Melee";
  melee.atk_delay = 0.2f;
  game::EnemyTemplate ranged;
  ranged.name = "Ranged";
  ranged.kind = game::EnemyKind::Remote;
  ranged.atk_delay = 0.2f;
  setup.enemyTemplates = {melee, ranged};
  // Kinds in the bag at level 1 give the skill pool; the fixture takes the whole set by default.
  if (bagKinds.empty()) {
    // An empty map stands for the whole set, so an empty bag cannot be requested this way.
    for (int sid = 101; sid <= 116; ++sid) bagKinds[sid] = 1;
  }
  for (const auto& [sid, lv] : bagKinds) setup.equipsInBag[sid] = game::EquipData{sid, lv, 0, 1};
  // The callback holds this, so a Battle must not be copied or moved. It puts the state back to
  // ready at once, which leaves waveEnds as the record of how waves ended.
  world->Init(1, std::move(setup), [this](bool victory) {
    waveEnds.push_back(victory);
    world->state = game::World::State_Ready;
  });
}

void Battle::Start(std::vector<game::BagEquipEntry> bag, std::vector<int> nearGlove,
                   std::vector<int> nearHat) {
  world->NextWave(bag, nearGlove, nearHat);
}

void Battle::Run(int frames) {
  // The number is raised first, so the opening tick is frame 1, and it runs on across calls. Buffs
  // depend on whether it is odd or even.
  for (int i = 0; i < frames; ++i) world->Tick(1.0f / 60, ++frame);
}

game::Enemy& Battle::Place(int sid, game::Vec2 at) {
  game::Enemy& enemy = world->enemySpawner().SpawnEnemy(sid);
  // The position is set before the world receives the enemy, so it never stands on the field at
  // its spawn point.
  enemy.SetPosition(at);
  world->AddEnemy(enemy);
  return enemy;
}

}  // namespace test
