#include <algorithm>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/frame_cost.h"
#include "engine/application.h"
#include "engine/scene/scenes.h"
#include "engine/storage/preferences.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"
#include "game/battle/enemies/enemy.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/world/world.h"
#include "game/core/frame/startup.h"
#include "tests/game/core/sdk/profile_fixture.h"

namespace {

using namespace engine;
using namespace game;

constexpr int LATE_WAVE_INDEX = 9;
constexpr int TOUGH = 1'000'000'000;
constexpr double MAX_DRAW_CALLS = 30;

struct Access : Player {
  static UserData& Of(Player& player) { return player.*(&Access::user_); }
};

/// Whether every cell of the piece's footprint, from `origin`, is a free cell of the bag.
bool Fits(const BagContainer& bag, const BagEquip& equip, int origin, std::vector<int>& cells) {
  cells.clear();
  const auto [x0, y0] = BagPanel::Index2XY(origin);
  for (const glm::ivec2& delt : equip.blockDelts) {
    const int x = x0 + delt.x;
    const int y = y0 + delt.y;
    if (!BagPanel::XYValid(x, y)) return false;
    const int index = BagPanel::XY2Index(x, y);
    if (bag.states[static_cast<size_t>(index)] != BagPanel::CELL_IDLE) return false;
    cells.push_back(index);
  }
  return true;
}

/// Opens all 35 cells and packs them with the shelf's kinds of equipment, first fit.
void FillWholeBag(BagPanel& panel) {
  BagContainer& bag = *panel.container;
  std::vector<int> closed;
  for (int cell = 0; cell < BagPanel::CELL_AMOUNT; ++cell) {
    if (std::ranges::find(bag.cellIndexList, cell) == bag.cellIndexList.end()) {
      closed.push_back(cell);
    }
  }
  bag.MergeCells(closed);
  const int kinds[] = {BagPanel::GREEN_MLV_2, BagPanel::BLUE_MLV_2, BagPanel::PURPLE_MLV_2};
  std::vector<int> cells;
  for (int attempt = 0; attempt < 400; ++attempt) {
    if (std::ranges::count(bag.states, BagPanel::CELL_IDLE) == 0) return;
    BagEquip& equip = panel.RandomEquip(kinds[attempt % 3]);
    bool placed = false;
    for (int origin = 0; origin < BagPanel::CELL_AMOUNT && !placed; ++origin) {
      if (Fits(bag, equip, origin, cells)) {
        bag.SetEquip(equip, cells);
        placed = true;
      }
    }
    if (!placed) equip.object().Destroy();
  }
}

/// Makes the enemies on the field outlast the measurement and hit for nothing, so that the wave
/// neither ends nor levels the hero up.
void Harden(World& world) {
  for (Enemy* enemy : world.enemies()) {
    enemy->health = TOUGH;
    enemy->damage = 0;
    enemy->atk = 0;
  }
}

/// Takes back, every frame, the damage that the enemies on the field have taken, and holds the
/// knife's focus, whose bonus grows without end on one enemy, so that the enemies outlast a
/// measurement of any length: one that died would bring its first death effect, its split and a
/// level-up into the measured frames.
class Unhurt : public Component {
 public:
  static constexpr int MAX_FOCUS = 8;

  explicit Unhurt(World& world) : world_(world) {}

 protected:
  void OnFrame() override {
    for (Enemy* enemy : world_.enemies()) enemy->damage = 0;
    for (const auto& [id, equip] : world_.hero().equips) {
      if (auto* knife = dynamic_cast<Knife*>(equip.get()))
        knife->hitCount = std::min(knife->hitCount, MAX_FOCUS);
    }
  }

 private:
  World& world_;
};

/// The scene "War" of the shipped game on a late wave of the last chapter, with a full bag of
/// every kind and the field held at the given number of enemies, drawn by the real renderer.
void WarFrame(benchmark::State& state) {
  game::RecordingAnalytics analytics;
  test::Harness harness(test::BuildFolder());
  harness.audio.recording = false;
  platform::CurrentPhone().analytics = &analytics;
  Kelm::KelmStaticParams::Current().TDAppID = "reports";
  Scenes::Register("Frame", [](SceneBuilder& scene) {
    scene.AddRoot("Canvas").Add<Canvas>();
    Global::Build(scene);
  });
  Scenes::Register(WarScene::SCENE, WarScene::BuildScene);
  Scenes::Load("Frame");
  harness.Step();
  const Task load = Res::Load();
  if (!harness.RunUntil([&] { return !load.running(); }, 5)) {
    state.SkipWithError("the tables did not load");
    return;
  }
  Crypto::Configure("0123456789abcdef", "fedcba9876543210");
  Player::Init("player");
  Application::preferences().SetInt(Startup::GUIDE_BAG_KEY, 1);
  UserData& user = Access::Of(Player::inst());
  for (EquipData& equip : user.equips) {
    equip.inbag = 1;
    equip.lv = 20;
  }
  user.hero.items.at(0).lv = 30;
  Player::inst().currentChapter = Res::TbChapter().DataList().back().Id;
  Scenes::Load(WarScene::SCENE);
  harness.Run(1.5);

  WarScene& war = Scenes::Find("Canvas")->Get<WarScene>();
  World& world = war.world();
  FillWholeBag(*war.bag);
  // A late wave: every equipment skill has been chosen on the way.
  for (int sid = 101; sid <= 116; ++sid) {
    for (int k = 1; k <= 4; ++k) world.SelectSkill(sid * 100 + k);
  }
  world.nextWaveIndex = LATE_WAVE_INDEX;
  war.StartWave();
  if (!harness.RunUntil([&] { return world.state == World::State_Playing; }, 2)) {
    state.SkipWithError("the wave did not start");
    return;
  }
  // The wave's own enemies come one by one; each is hardened as it arrives.
  const bool released = harness.RunUntil(
      [&] {
        Harden(world);
        return world.enemySpawner().waveOver();
      },
      120);
  const std::vector<int> kinds = world.enemySpawner().wave();
  for (size_t i = world.enemies().size(); i < static_cast<size_t>(state.range()); ++i) {
    Enemy& enemy = world.enemySpawner().SpawnEnemy(kinds.at(i % kinds.size()));
    world.AddEnemy(enemy);
  }
  Harden(world);
  world.object().Add<Unhurt>(world);
  // Lets the extra enemies walk up and every pool of bullets, effects and numbers fill.
  harness.Run(20);
  if (!released || world.state != World::State_Playing) {
    state.SkipWithError("the wave is not being fought");
    return;
  }
  bench::MeasureFrames(state, harness);
  if (state.counters["draw_calls"] > MAX_DRAW_CALLS) state.SkipWithError("too many draw calls");
  state.counters["enemies"] = static_cast<double>(world.enemies().size());
  state.counters["bag"] = static_cast<double>(war.bag->container->equips.size());
  state.counters["free_cells"] =
      static_cast<double>(std::ranges::count(war.bag->container->states, BagPanel::CELL_IDLE));
  platform::CurrentPhone().analytics = nullptr;
}

BENCHMARK(WarFrame)->Arg(30)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
