#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "game/core/profile/player.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shop/shop_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/reward_layer.h"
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
  /// Chapters 1 to 3 passed, which the chest tutorial waits for.
  static void PassThreeChapters(UserData& user) {
    user.chapter.items.clear();
    for (int id = 1; id <= 3; ++id)
      user.chapter.items.push_back({.id = id, .wave = 10, .reward = 0, .sweep = 0, .passed = true});
  }
  /// The menu with the equipment tutorial due on a new player's sword, or with the chest tutorial
  /// due after three chapters; the tutorial at its first step.
  GuideLayer& OpenTutorial(bool chests, int gold) {
    EditProfile([chests, gold](UserData& user) {
      user.equips[0].frg = 100;
      user.gold = gold;
      if (chests) PassThreeChapters(user);
    });
    Application::preferences().SetInt(GuideUpgradeEquip::DONE_KEY, chests ? 1 : 0);
    EnterMenu();
    harness.Run(0.5);
    return chests ? Chest() : Equip();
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

TEST_F(MenuGuideTest, EveryStepSaysOneShortSentence) {
  EnterMenu();
  for (const GuideLayer* layer : {&Equip(), &Chest()}) {
    ASSERT_FALSE(layer->steps.empty());
    for (const Ref<GuideStep>& step : layer->steps) {
      const std::string& text = step->object().At("Tip").Get<Label>().text();
      EXPECT_LE(text.size(), 50u) << text;
      // One full stop, at the end; a button's own "!" may stand inside.
      EXPECT_TRUE(text.ends_with('.')) << text;
      EXPECT_EQ(text.find_first_of(".?;"), text.size() - 1) << text;
    }
  }
}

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
  EditProfile(PassThreeChapters);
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

TEST_F(MenuGuideTest, AFinishedChestTutorialLeavesTheCardAndTheVideoButtonToTheirOwnActions) {
  EditProfile(PassThreeChapters);
  RemoveAds();
  Application::preferences().SetInt(MainScene::GUIDE_CHEST_KEY, 0);
  EnterMenu();
  harness.Run(0.5);
  auto& popup = dynamic_cast<PopupChestDetail&>(*scene().GetPopup(MainScene::POPUP_CHEST_DETAIL));
  const Object& card = dynamic_cast<GuideClickButton&>(Chest().GetStep(1)).target->object();
  Tap(card);
  Tap(popup.openWithAD->object());
  ASSERT_EQ(Chest().step, 2);
  ASSERT_FALSE(Chest().object().active());

  // The exquisite chest's popup binds the same video button anew: a tap on it opens that chest,
  // and the finished tutorial stays where it ended.
  scene().rewardLayer->Hide();
  popup.Hide();
  popup.Show(ShopData::EXQUISITE_CHEST);
  harness.Run(0.5);
  Tap(popup.openWithAD->object());
  EXPECT_EQ(Chest().step, 2);
  EXPECT_TRUE(scene().rewardLayer->object().active());

  // The card is bound once, so the first step's listener stays on it; a later tap opens the
  // common chest's popup, and no step of the finished tutorial comes back over it.
  scene().rewardLayer->Hide();
  popup.Hide();
  Tap(card);
  EXPECT_TRUE(popup.object().active());
  EXPECT_EQ(popup.title->text(), "Common Chest");
  EXPECT_FALSE(Chest().object().active());
  for (const Ref<GuideStep>& step : Chest().steps) EXPECT_FALSE(step->object().active());
}

TEST_F(MenuGuideTest, WhenBothTutorialsAreDueTheyRunOneAfterTheOtherByTaps) {
  // Three chapters passed, and the sword has its fragments but was never levelled.
  EditProfile([](UserData& user) {
    user.equips[0].frg = 100;
    user.gold = 100000;
    PassThreeChapters(user);
  });
  RemoveAds();
  EnterMenu();
  harness.Run(0.5);
  // The shop opens for the chest tutorial; the equipment one waits for its page, so that no cover
  // lies over the other's hole.
  EXPECT_EQ(scene().menu->currentActive, MainScene::PAGE_SHOP);
  ASSERT_EQ(Chest().step, 0);
  EXPECT_FALSE(Equip().running());
  Tap(dynamic_cast<GuideClickButton&>(Chest().GetStep(1)).target->object());
  ASSERT_EQ(Chest().step, 1);
  Tap(scene().GetPopup(MainScene::POPUP_CHEST_DETAIL)->GetRoot().At("Button_Close"));
  EXPECT_FALSE(Chest().object().active());

  TapAt("BottomMenu/Tab_Equip");
  harness.Run(0.5);
  ASSERT_EQ(Equip().step, 0);
  Tap(Equip().GetStep(1).clip());
  ASSERT_EQ(Equip().step, 1);
  Tap(scene().equipDetail->levelUpButton->object());
  Tap(scene().equipDetail->GetRoot().At("Button_Close"));
  EXPECT_FALSE(Equip().object().active());
  EXPECT_EQ(Player::inst().equips()[0].lv, 2);
}

TEST_F(MenuGuideTest, ADragBegunInTheHoleLeavesTheTargetInPlaceUntilTheTutorialEnds) {
  // Both pages scroll; a drag that carried the target away would leave nothing to touch.
  RemoveAds();
  for (const bool chests : {false, true}) {
    GuideLayer& layer = OpenTutorial(chests, 100000);
    ASSERT_EQ(layer.step, 0) << chests;
    const Object& hole = layer.GetStep(1).clip();
    const Vec2 at = hole.worldPosition();
    harness.Drag(at, at + Vec2(0, 700));
    harness.Run(1);
    EXPECT_NEAR(glm::distance(hole.worldPosition(), at), 0, 1) << chests;

    Tap(hole);
    ASSERT_EQ(layer.step, 1) << chests;
    Popup& popup = chests ? *scene().GetPopup(MainScene::POPUP_CHEST_DETAIL)
                          : static_cast<Popup&>(*scene().equipDetail);
    if (!chests) Tap(scene().equipDetail->levelUpButton->object());
    Tap(popup.GetRoot().At("Button_Close"));
    ASSERT_FALSE(layer.object().active()) << chests;
    // Once it is over, the page scrolls again.
    const Object& page = At(chests ? "Pages/ShopPage" : "Pages/EquipPage");
    const ScrollView& scroll = *page.FindBelow<ScrollView>();
    const float before = scroll.verticalPosition();
    harness.Drag({540, 1000}, {540, 1500});
    harness.Run(1);
    EXPECT_NE(scroll.verticalPosition(), before) << chests;
  }
}

TEST_F(MenuGuideTest, AfterRandomTapsBothTutorialsCanStillBeFinished) {
  // The equipment tutorial on a new player, then the chest tutorial after three chapters.
  RemoveAds();
  uint32_t seed = 20261229;
  for (const bool chests : {false, true}) {
    GuideLayer& layer = OpenTutorial(chests, 0);
    ASSERT_EQ(layer.step, 0) << chests;
    const auto point = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return Vec2(static_cast<float>(seed % 1080), static_cast<float>((seed >> 11) % 2160));
    };
    for (int action = 0; action < 60; ++action) {
      if (action % 3 == 2) {
        harness.Drag(point(), point());
      } else {
        harness.Tap(point());
      }
      harness.Run(0.1);
    }
    // Whatever is on show, a tap on the control in the hole (or on whatever lies over it) leads
    // on, and a popup the tutorial waits for can be closed by its own button.
    for (int round = 0; round < 8 && layer.object().active(); ++round) {
      const auto step = static_cast<size_t>(layer.step);
      // A popup that the taps opened over the tutorial's own is closed first.
      if (Popup* over = scene().GetPopup(MainScene::POPUP_CHEST_QUALITY);
          over && over->object().active()) {
        Tap(over->GetRoot().At("Button_Close"));
      } else if (layer.running() && layer.steps[step]->object().active()) {
        auto* button = dynamic_cast<GuideClickButton*>(layer.steps[step].get());
        Popup& chest = *scene().GetPopup(MainScene::POPUP_CHEST_DETAIL);
        if (button && button->target && !button->target->interactable() &&
            chest.object().active()) {
          Tap(chest.GetRoot().At("Button_Close"));  // today's free chest was taken already
        } else {
          Tap(button && button->target ? button->target->object() : layer.steps[step]->clip());
        }
      } else if (scene().equipDetail->object().active()) {
        Tap(scene().equipDetail->GetRoot().At("Button_Close"));
      }
      harness.Run(0.5);
    }
    EXPECT_FALSE(layer.object().active()) << chests << " step " << layer.step;
  }
}

TEST_F(MenuGuideTest, AnAreaStepMovesOnOnlyWhenThePointerIsLetGoInsideIt) {
  EnterMenu();
  GuideLayer& layer = GuideLayer::Build(scene().object().AddChild("TestGuide"));
  auto& area = GuideStep::Build<GuideChestStep>(layer.AddStep("Area"), "Tap the picture.");
  area.target = scene().battlePage()->chapterIcon->object();
  GuideStep& after = GuideStep::Build<GuideStep>(layer.AddStep("After"), "Done.");
  layer.steps = {Ref<GuideStep>(area), Ref<GuideStep>(after)};
  layer.NextStep();
  harness.Run(0.2);
  const Vec2 inside = area.target->worldPosition();
  const Vec2 outside{540, 2100};

  harness.Tap(outside);
  harness.Run(0.2);
  EXPECT_EQ(layer.step, 0) << "a release outside the rectangle";
  harness.Drag(inside, outside);
  harness.Run(0.2);
  EXPECT_EQ(layer.step, 0) << "a press inside that is let go outside";
  harness.Drag(outside, inside);
  harness.Run(0.2);
  EXPECT_EQ(layer.step, 1) << "a release inside, wherever the press began";
  EXPECT_FALSE(area.object().active());
  EXPECT_TRUE(after.object().active());
}

TEST_F(MenuGuideTest, TheChestTutorialShowsItsChestWholeWhateverTheStarterPacksLeaveAbove) {
  // Sold starter packs leave the shop, so the chests stand higher at the same scroll position.
  for (const int sold : {0, 1, 2}) {
    EditProfile([sold](UserData& user) {
      PassThreeChapters(user);
      user.shop.starter_basic_sold = sold >= 1 ? 1 : 0;
      user.shop.starter_best_sold = sold >= 2 ? 1 : 0;
    });
    Application::preferences().SetInt(MainScene::GUIDE_CHEST_KEY, 0);
    EnterMenu();
    harness.Run(0.5);
    ASSERT_EQ(Chest().step, 0) << sold;
    const Object& card = dynamic_cast<GuideClickButton&>(Chest().GetStep(1)).target->object();
    const Object& view = At("Pages/ShopPage/Scroll");
    const Rect seen = view.LocalToWorld().Bounds(view.rect());
    const Rect chest = card.LocalToWorld().Bounds(card.rect());
    EXPECT_GE(chest.min.y, seen.min.y) << sold;
    EXPECT_LE(chest.max.y, seen.max.y) << sold;
    if (sold == 2) Shoot("guide_chest_1_card_packs_sold");
    Tap(Chest().GetStep(1).clip());
    EXPECT_EQ(Chest().step, 1) << sold;
  }
}

/// The screen rectangle of an object of the canvas.
Rect OnScreen(const Object& object) { return object.LocalToWorld().Bounds(object.rect()); }

bool Overlap(const Rect& a, const Rect& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MenuGuideTest, TheChestTutorialAdvisesWhatTheChestCanBeOpenedWithToday) {
  struct Case {
    int adOpensUsed;
    int gems;
    const char* sentence;
  };
  const Case cases[] = {
      {0, 0, "Open it with a short video."},
      {1, ShopData::ChestPrice(ShopData::COMMON_CHEST), "Open it with gems."},
      {1, ShopData::ChestPrice(ShopData::COMMON_CHEST) - 1,
       "Come back tomorrow for a free opening."},
  };
  for (const Case& c : cases) {
    EditProfile([&c](UserData& user) {
      PassThreeChapters(user);
      user.shop.chest_common_free = c.adOpensUsed;
      user.gem = c.gems;
    });
    Application::preferences().SetInt(MainScene::GUIDE_CHEST_KEY, 0);
    EnterMenu();
    harness.Run(0.5);
    Tap(dynamic_cast<GuideClickButton&>(Chest().GetStep(1)).target->object());
    ASSERT_EQ(Chest().step, 1) << c.sentence;
    const Object& step = Chest().GetStep(2).object();
    EXPECT_EQ(step.At("Tip").Get<Label>().text(), c.sentence);
    // The plate grows or shrinks with the sentence that it carries.
    EXPECT_TRUE(OnScreen(step.At("TipPlate")).Contains(OnScreen(step.At("Tip")).center()));
  }
}

TEST_F(MenuGuideTest, TheEquipmentSentencesLeaveTheBagAndTheDetailsInSight) {
  // The sword sits in the bag's top row, the hat in the row below.
  for (const int equip : {0, 5}) {
    EditProfile([equip](UserData& user) {
      for (const int at : {0, 5}) user.equips[static_cast<size_t>(at)].frg = at == equip ? 100 : 0;
      user.gold = 100000;
    });
    Application::preferences().SetInt(GuideUpgradeEquip::DONE_KEY, 0);
    EnterMenu();
    harness.Run(0.5);
    ASSERT_EQ(Equip().step, 0) << equip;
    const Object& card = Equip().GetStep(1).object();
    const Rect slots = OnScreen(At("Pages/EquipPage/Scroll/Content/Bag/Slots"));
    EXPECT_FALSE(Overlap(OnScreen(card.At("TipPlate")), slots)) << equip;

    Tap(Equip().GetStep(1).clip());
    ASSERT_EQ(Equip().step, 1) << equip;
    harness.Run(0.5);  // the popup has popped open
    const Object& upgrade = Equip().GetStep(2).object();
    EXPECT_FALSE(
        Overlap(OnScreen(upgrade.At("TipPlate")), OnScreen(scene().equipDetail->GetRoot())))
        << equip;
    scene().equipDetail->Hide();
    harness.Step(2);
  }
}

}  // namespace
}  // namespace game
