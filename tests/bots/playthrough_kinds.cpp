// What each equipment kind is worth for the cells it takes, measured on the battle itself: twelve
// cells of one kind against a late wave, its damage to the enemies, or the damage that the hero
// can take before falling.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "game/bag/bag_block.h"
#include "game/bag/bag_panel.h"
#include "game/battle/world/battle_setup.h"
#include "game/battle/world/battle_view.h"
#include "game/battle/world/world.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "tests/bots/playthrough_bot.h"

namespace bots {

using namespace engine;

namespace {

/// Twelve cells: whole pieces of every footprint of one to four cells.
constexpr int CELLS = 12;
constexpr int CHAPTER = 6;
constexpr int WAVE = 20;
constexpr int EQUIP_LEVEL = 5;
constexpr int MERGE_LEVEL = 2;
constexpr double ATTACK_SECONDS = 40;
constexpr double SURVIVAL_SECONDS = 240;
/// An attacker's hero can't fall: only its damage counts.
constexpr float UNHURT = 1000;

/// Adds up the floating numbers: those over the hero are the hits it takes, the others damage
/// done to enemies.
struct CountingView : game::BattleView {
  void PlayHurt(int value, Vec2 pos, bool) override {
    const bool onHero = std::abs(pos.x - heroPos.x) < 0.2f && pos.y > heroPos.y + 0.85f &&
                        pos.y < heroPos.y + 1.15f;
    (onHero ? taken : dealt) += value;
  }
  Vec2 heroPos{0};
  double dealt = 0;
  double taken = 0;
};

bool Protects(const cfg::Equip& row) { return row.Type == cfg::EEquipType::DEFENSE; }

}  // namespace

std::vector<KindWorth> PlaythroughBot::MeasureKinds() {
  Boot();
  WaitFor([] { return game::Player::initialized() && Scenes::currentName() == "War"; }, 120,
          "the tables to load");
  std::vector<KindWorth> rows;
  // The soak of a hero with nothing, which a protector's is measured above.
  double bare = -1;
  std::vector<const cfg::Equip*> kinds;
  for (const cfg::Equip& row : game::Res::TbEquip().DataList())
    if (row.Id != game::BagPanel::POUCH_ID) kinds.push_back(&row);
  for (int pass = 0; pass < 2; ++pass) {
    for (const cfg::Equip* row : pass == 0 ? std::vector<const cfg::Equip*>{nullptr} : kinds) {
      const bool protects = !row || Protects(*row);
      CountingView view;
      Object& root = Scenes::AddRoot("KindTrial");
      game::World& world = root.Add<game::World>(view);
      game::BattleSetup setup = game::BattleSetup::WithDefaultActors();
      setup.heroHpAdd = protects ? 0 : UNHURT;
      std::vector<game::BagEquipEntry> bag;
      int cells = 0;
      if (row) {
        setup.equipsInBag[row->Id] = game::EquipData{row->Id, EQUIP_LEVEL, 0, 1};
        const auto [type, dir] = game::BagBlock::ConfigBlockInfo(row->Block);
        const int size = static_cast<int>(game::BagBlock::GetBlockDelts(type, dir).size());
        for (int id = 1; cells + size <= CELLS; ++id, cells += size)
          bag.emplace_back(id, row->Id, MERGE_LEVEL);
      }
      view.heroPos = setup.heroPos;
      world.Init(CHAPTER, std::move(setup), [](bool) {});
      world.nextWaveIndex = WAVE - 1;
      world.NextWave(bag, {}, {});
      const double limit = protects ? SURVIVAL_SECONDS : ATTACK_SECONDS;
      double seconds = 0;
      while (seconds < limit && world.state == game::World::State_Playing) {
        Step();
        seconds += test::Harness::FRAME;
      }
      if (!row) {
        bare = view.taken;
      } else {
        KindWorth worth{.sid = row->Id, .name = row->NameEN, .cells = cells, .protects = protects};
        worth.perCell = protects ? (view.taken - bare) / cells : view.dealt / seconds / cells;
        rows.push_back(worth);
      }
      root.Destroy();
      Step();
    }
  }
  return rows;
}

}  // namespace bots
