#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "game/core/profile/player.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shop/shop_chest.h"
#include "game/widgets/guide_layer.h"
#include "tests/game/menu/menu_fixture.h"

namespace game {
namespace {

using namespace engine;

class MenuGuideTest : public MenuTest {
 protected:
  GuideLayer& Equip() { return *scene().guideEquipLayer; }
  GuideLayer& Chest() { return *scene().guideChestLayer; }
  int Pref(const char* key) { return Application::preferences().GetInt(key); }
  void Tap(const Object& object) {
    harness.Tap(object);
    harness.Run(0.5);
  }
  /// A new player whose sword, in the bag, has the fragments for its next level.
  void EnterWithSwordReady(int gold) {
    EditProfile([gold](UserData& user) {
      user.equips[0].frg = 100;
      user.equips[0].lv = 1;
      user.gold = gold;
    });
    EnterMenu();
    harness.Run(0.5);
  }
};

TEST_F(MenuGuideTest, TheEquipmentTutorialGoesFromTheCardToTheLevelUpAndEndsWhenThePopupCloses) {
  for (const int gold : {100000, 0}) {  // with the gold to level up, and without
    EnterWithSwordReady(gold);
    ASSERT_EQ(Equip().step, 0);
    if (gold > 0) Shoot("guide_equip_1_card");
    const Object& hole = Equip().GetStep(1).clip();
    // A tap outside the hole does not reach the tab bar below.
    TapAt("BottomMenu/Tab_Shop");
    EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_EQUIP) << gold;

    Tap(hole);
    ASSERT_EQ(Equip().step, 1) << gold;
    ASSERT_TRUE(scene().equipDetail->object().active());
    if (gold > 0) Shoot("guide_equip_2_upgrade");
    Tap(scene().equipDetail->levelUpButton->object());
    EXPECT_FALSE(Equip().GetStep(2).object().active()) << gold;
    EXPECT_EQ(Pref(GuideUpgradeEquip::DONE_KEY), 1) << gold;
    EXPECT_TRUE(Equip().object().active()) << "the layer waits for the popup to close";

    scene().equipDetail->Hide();
    harness.Step(2);
    EXPECT_FALSE(Equip().object().active()) << gold;
    EXPECT_EQ(Equip().step, 2);
    Application::preferences().SetInt(GuideUpgradeEquip::DONE_KEY, 0);
  }
}

TEST_F(MenuGuideTest, TheChestTutorialLeadsFromTheCardToItsPopupAndEndsWhenTheChestOpensOrIsLeft) {
  EditProfile([](UserData& user) {
    for (int id = 1; id <= 3; ++id)
      user.chapter.items.push_back({.id = id, .wave = 10, .reward = 0, .sweep = 0, .passed = true});
  });
  RemoveAds();
  for (const bool openIt : {true, false}) {
    Application::preferences().SetInt(MainScene::GUIDE_CHEST_KEY, 0);
    EnterMenu();
    harness.Run(0.5);
    ASSERT_EQ(Chest().step, 0);
    if (openIt) Shoot("guide_chest_1_card");
    Popup& popup = *scene().GetPopup(MainScene::POPUP_CHEST_DETAIL);
    // The tab bar lies outside the hole.
    TapAt("BottomMenu/Tab_Equip");
    EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_SHOP);

    Tap(dynamic_cast<GuideClickButton&>(Chest().GetStep(1)).target->object());
    ASSERT_EQ(Chest().step, 1) << openIt;
    ASSERT_TRUE(popup.object().active());
    if (openIt) Shoot("guide_chest_2_open");
    if (openIt) {
      Tap(dynamic_cast<GuideClickButton&>(Chest().GetStep(2)).target->object());
    } else {
      Tap(popup.GetRoot().At("Button_Close"));
    }
    EXPECT_FALSE(Chest().object().active()) << openIt;
    EXPECT_EQ(Chest().step, 2) << openIt;
  }
}

TEST_F(MenuGuideTest, AfterRandomTapsBothTutorialsCanStillBeFinished) {
  // The equipment tutorial on a new player, then the chest tutorial after three chapters.
  RemoveAds();
  uint32_t seed = 20261229;
  for (const bool chests : {false, true}) {
    EditProfile([chests](UserData& user) {
      user.equips[0].frg = 100;
      if (chests)
        for (int id = 1; id <= 3; ++id)
          user.chapter.items.push_back(
              {.id = id, .wave = 10, .reward = 0, .sweep = 0, .passed = true});
    });
    Application::preferences().SetInt(GuideUpgradeEquip::DONE_KEY, chests ? 1 : 0);
    EnterMenu();
    harness.Run(0.5);
    GuideLayer& layer = chests ? Chest() : Equip();
    ASSERT_EQ(layer.step, 0) << chests;
    for (int action = 0; action < 60; ++action) {
      seed = seed * 1664525u + 1013904223u;
      harness.Tap({static_cast<float>(seed % 1080), static_cast<float>((seed >> 11) % 2160)});
      harness.Run(0.1);
    }
    // Whatever is on show, a tap on the control in the hole (or on whatever lies over it) leads
    // on, and a popup the tutorial waits for can be closed.
    for (int round = 0; round < 8 && layer.object().active(); ++round) {
      const auto step = static_cast<size_t>(layer.step);
      if (layer.running() && layer.steps[step]->object().active()) {
        auto* button = dynamic_cast<GuideClickButton*>(layer.steps[step].get());
        Tap(button && button->target ? button->target->object() : layer.steps[step]->clip());
      } else if (scene().equipDetail->object().active()) {
        scene().equipDetail->Hide();
      }
      harness.Run(0.5);
    }
    EXPECT_FALSE(layer.object().active()) << chests << " step " << layer.step;
  }
}

}  // namespace
}  // namespace game
