#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/application.h"
#include "engine/flow/sequence.h"
#include "engine/scene/scenes.h"
#include "engine/storage/preferences.h"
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
#include "game/core/frame/startup.h"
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

  /// A battle after the first, whose bag tutorial has run.
  void Enter(int chapter = 1) {
    engine::Application::preferences().SetInt(Startup::GUIDE_BAG_KEY, 1);
    EnterFirst(chapter);
  }
  /// The first battle of an installation.
  void EnterFirst(int chapter = 1) {
    Player::inst().currentChapter = chapter;
    engine::Scenes::Load(WarScene::SCENE);
    harness.Step(2);
  }

  /// Drags every piece of equipment on the shelf into free cells of the bag, where it fits.
  void FillBag() {
    const std::vector<engine::Ref<BagItem>> shelf = war().bag->storage->items;
    for (const engine::Ref<BagItem>& item : shelf) {
      if (auto* equip = item ? dynamic_cast<BagEquip*>(item.get()) : nullptr)
        PlaceOnFreeCells(*equip);
    }
  }
  /// Drags a piece from the shelf into the first free cells of the bag that it fits, if any.
  void PlaceOnFreeCells(BagEquip& equip) {
    BagPanel& bag = *war().bag;
    const engine::Ref<BagEquip> held = equip;
    for (int cell = 0; cell < BagPanel::CELL_AMOUNT && held && !IsPlaced(equip); ++cell) {
      if (bag.container->states[static_cast<size_t>(cell)] != BagPanel::CELL_IDLE) continue;
      // A piece is held by its middle, which goes over the middle of the cells it is to cover.
      const engine::Vec2 from = equip.object().worldPosition();
      const engine::Vec2 to = bag.container->root().LocalToWorld() * BagPanel::CellCenter(cell);
      harness.Press(from);
      for (int i = 1; i <= 6; ++i) harness.Move(glm::mix(from, to, static_cast<float>(i) / 6));
      bool free = bag.dragOverValid && !bag.dragOverCells.empty();
      for (int over : bag.dragOverCells)
        free = free && bag.container->states[static_cast<size_t>(over)] == BagPanel::CELL_IDLE;
      if (!free) harness.Move(from);
      harness.Release(free ? to : from);
      harness.Run(0.6);
    }
  }
  static bool IsPlaced(const BagEquip& equip) {
    for (const engine::Ref<BagEquip>& placed : war().bag->container->equips) {
      if (placed.get() == &equip) return true;
    }
    return false;
  }

  /// The bag phase, with the bag taking the pointer.
  static bool BagShown() {
    const WarScene& scene = war();
    return world().state == World::State_Ready && scene.bagGroup->interactable() &&
           scene.bagGroup->alpha() == 1 && !scene.coinChest->object().active();
  }
  /// Taps "Fight!" and plays until the wave ends: back in the bag, or the result on the screen.
  bool FightWave(double seconds = 240) {
    if (!harness.RunUntil([] { return BagShown(); }, 5)) return false;
    harness.Tap(war().bag->startButton->object());
    if (!harness.RunUntil([] { return world().state == World::State_Playing; }, 2)) return false;
    // A level-up pauses the fight for the skill choice; the first card is taken.
    for (int frame = 0; frame < seconds * 60; ++frame) {
      if (war().resultLayer->object().active() || BagShown()) return true;
      const SkillLayer& skills = *war().skillLayer;
      const engine::Object& card = skills.items.front()->object();
      if (skills.object().active() && card.scale().x == 1 && !engine::IsTweening(card))
        harness.Tap(card);
      else
        harness.Step();
    }
    return false;
  }
  /// Plays waves, filling the bag before each, until the result shows.
  bool PlayToResult(int maxWaves = 40) {
    for (int i = 0; i < maxWaves && !war().resultLayer->object().active(); ++i) {
      harness.Run(1);
      FillBag();
      if (!FightWave()) return false;
    }
    return war().resultLayer->object().active();
  }
  /// Makes the bag's equipment and the hero strong enough to clear a chapter.
  struct Access : Player {
    static UserData& Of(Player& player) { return player.*(&Access::user_); }
  };
  static UserData& User() { return Access::Of(Player::inst()); }
  static void Strengthen() {
    UserData& user = User();
    for (EquipData& equip : user.equips) {
      if (equip.id >= 101 && equip.id <= 106) {
        equip.inbag = 1;
        equip.lv = 20;
      }
    }
    user.hero.items.at(0).lv = 30;
  }
  static bool Showing(const engine::Component* component) {
    return component && component->object().activeInHierarchy();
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
