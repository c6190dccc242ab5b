#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/scene/scenes.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/battle/hud/hero_state.h"
#include "game/battle/hud/war_coin.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/scene/battle_field.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/world.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/result_layer.h"
#include "tests/game/core/sdk/profile_fixture.h"

namespace game {

/// The battle scene of the shipped game, entered from the frame with a new profile, and a plain
/// scene "Main" to leave it for.
class WarTest : public ProfileTest {
 protected:
  WarTest() {
    engine::Scenes::Register(WarScene::SCENE, WarScene::BuildScene);
    engine::Scenes::Register("Main",
                             [](engine::SceneBuilder& scene) { scene.AddRoot("MainScene"); });
  }

  void Enter(int chapter = 1) {
    Player::inst().currentChapter = chapter;
    engine::Scenes::Load(WarScene::SCENE);
    harness.Step(2);
  }

  /// Drags every piece of equipment on the shelf into the bag, on the first cells that take it.
  void FillBag() {
    BagPanel& bag = *war().bag;
    const std::vector<engine::Ref<BagItem>> shelf = bag.storage->items;
    for (const engine::Ref<BagItem>& item : shelf) {
      auto* equip = item ? dynamic_cast<BagEquip*>(item.get()) : nullptr;
      if (!equip) continue;
      for (int cell = 0; cell < BagPanel::CELL_AMOUNT; ++cell) {
        if (!item || IsPlaced(*equip)) break;
        const engine::Vec2 target =
            bag.container->root().LocalToWorld() *
            (BagPanel::CellCenter(cell) - equip->minDelt2Center * BagPanel::CELLSIZE);
        harness.Drag(equip->object().worldPosition(), target);
        harness.Run(0.3);
        if (IsPlaced(*equip)) break;
      }
    }
  }
  static bool IsPlaced(const BagEquip& equip) {
    for (const engine::Ref<BagEquip>& placed : war().bag->container->equips) {
      if (placed.get() == &equip) return true;
    }
    return false;
  }

  static WarScene& war() { return engine::Scenes::Find("Canvas")->Get<WarScene>(); }
  static World& world() { return war().world(); }
  static engine::Object& At(const std::string& path) {
    engine::Object* found = engine::Scenes::Find(path);
    if (!found) throw std::out_of_range("no object " + path);
    return *found;
  }
  static const std::string& Text(const std::string& path) {
    return At(path).Get<engine::Label>().text();
  }
  /// Saves a screenshot into the folder named by QUILLMOOR_SCREENSHOTS, when it is set.
  void Shot(const std::string& name) {
    const char* folder = std::getenv("QUILLMOOR_SCREENSHOTS");
    if (!folder) return;
    harness.Screenshot().SavePng(std::filesystem::path(folder) / (name + ".png"));
  }
};

}  // namespace game
