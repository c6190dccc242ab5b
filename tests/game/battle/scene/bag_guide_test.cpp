#include "game/bag/bag_guide.h"

#include <algorithm>
#include <random>

#include <gtest/gtest.h>

#include "game/widgets/guide_layer.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;

class BagGuideTest : public WarTest {
 protected:
  static GuideLayer& Guide() { return *war().guideLayer; }
  /// The tutorial steps reported since the last call.
  std::vector<std::string> Reported() {
    std::vector<std::string> steps;
    for (const RecordingAnalytics::Call& event : analytics.TakeEvents())
      if (event.name == "Guide") steps.push_back(event.properties.value("Guide", "?"));
    return steps;
  }
  void TapButton(const Button& button) {
    harness.Tap(button.object().worldPosition());
    harness.Run(0.3);
  }
  void Drag(Vec2 from, Vec2 to) {
    harness.Press(from);
    for (int i = 1; i <= 6; ++i) harness.Move(glm::mix(from, to, static_cast<float>(i) / 6));
    harness.Release(to);
    harness.Run(0.6);
  }
  /// Does a drag step as a player who follows it would, whatever lies where: every piece goes back
  /// to the shelf, then the tallest first into the bag, a piece with an equal one in the bag onto
  /// it.
  void PackAsTaught() {
    BagPanel& bag = *war().bag;
    const Vec2 shelf = bag.storage->object().worldPosition();
    for (const Ref<BagEquip>& placed : std::vector(bag.container->equips))
      if (placed) Drag(placed->object().worldPosition(), shelf);
    std::vector<Ref<BagItem>> pieces = bag.storage->items;
    std::ranges::stable_sort(pieces, std::greater{},
                             [](const Ref<BagItem>& item) { return item->blockDelts.size(); });
    for (const Ref<BagItem>& item : pieces) {
      auto* equip = item ? dynamic_cast<BagEquip*>(item.get()) : nullptr;
      if (!equip) continue;
      const Vec2 from = equip->object().worldPosition();
      const BagEquip* equal = nullptr;
      for (const Ref<BagEquip>& placed : bag.container->equips)
        if (placed && placed->sid == equip->sid && placed->lv == equip->lv) equal = placed.get();
      if (equal) {
        Drag(from, equal->object().worldPosition());
      } else {
        PlaceOnFreeCells(*equip);
      }
    }
  }
  /// Plays the rest of the tutorial as each step asks.
  void FinishAsTaught() {
    for (int turn = 0; turn < 8 && Guide().running(); ++turn) {
      if (Guide().step == 1) {
        TapButton(*war().bag->refreshWithCoin);
      } else if (Guide().step == 3) {
        TapButton(*war().bag->startButton);
      } else {
        PackAsTaught();
      }
    }
  }
};

TEST_F(BagGuideTest, TheFirstBattleWalksThroughFillRefillMergeAndFight) {
  EnterFirst(1);
  EXPECT_EQ(Guide().step, -1);
  harness.Run(1.0);
  ASSERT_EQ(Guide().step, 0);  // 0.7 s after the bag showed, with the three tutorial offers
  EXPECT_EQ(war().bag->storage->items.size(), 3u);
  Shot("guide_bag_1_fill");
  auto& fill = dynamic_cast<GuideDragToBag&>(*Guide().steps[0]);
  EXPECT_TRUE(fill.finger->active());
  Reported();
  FillBag();
  EXPECT_FALSE(fill.finger->active()) << "a touch hides the finger";
  // Each release with two pieces left reports 1, the one that empties the shelf 2.
  const std::vector<std::string> reported = Reported();
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(reported.back(), "2");
  EXPECT_EQ(std::count(reported.begin(), reported.end(), "1"),
            static_cast<long>(reported.size()) - 1);
  ASSERT_EQ(Guide().step, 1);
  Shot("guide_bag_2_refresh");
  // A release while the shelf is still empty changes nothing.
  harness.Tap({540, 2100});
  harness.Run(0.3);
  EXPECT_EQ(Guide().step, 1);
  TapButton(*war().bag->refreshWithCoin);
  ASSERT_EQ(Guide().step, 2);
  auto& merge = dynamic_cast<GuideDragMerge&>(*Guide().steps[2]);
  EXPECT_TRUE(merge.finger->active());
  harness.Run(0.3);
  Shot("guide_bag_3_merge");
  EXPECT_FALSE(war().bag->storage->items.empty());
  PackAsTaught();
  ASSERT_EQ(Guide().step, 3);
  Shot("guide_bag_4_fight");
  TapButton(*war().bag->startButton);
  EXPECT_FALSE(Guide().running());
  EXPECT_FALSE(Guide().object().active());
}

TEST_F(BagGuideTest, EveryStepSaysOneShortSentence) {
  EnterFirst(1);
  ASSERT_FALSE(Guide().steps.empty());
  for (const Ref<GuideStep>& step : Guide().steps) {
    const std::string& text = step->object().At("Tip").Get<Label>().text();
    EXPECT_LE(text.size(), 50u) << text;
    // One full stop, at the end; a button's own "!" may stand inside.
    EXPECT_TRUE(text.ends_with('.')) << text;
    EXPECT_EQ(text.find_first_of(".?;"), text.size() - 1) << text;
  }
}

TEST_F(BagGuideTest, AFightStartedBeforeTheFirstStepShowsLeavesNoCoverOverIt) {
  EnterFirst(1);
  ASSERT_TRUE(harness.RunUntil([] { return BagShown(); }, 0.6));
  TapButton(*war().bag->startButton);
  harness.Run(1.5);
  EXPECT_FALSE(Guide().object().active());
  // Nothing lies over the fight, so its pause button takes the tap.
  harness.Tap(At("Canvas/TopBar/Button_Pause"));
  harness.Run(0.3);
  EXPECT_TRUE(Showing(war().pauseLayer.get()));
}

TEST_F(BagGuideTest, ARefillTappedBeforeTheFirstStepShowsLeavesTheTutorialItsWayThrough) {
  // The refill step lets through only the green Refresh, so its refill must still be free when the
  // step comes, and the offers that the steps talk through must still be the fixed ones.
  for (const auto button : {&BagPanel::refreshWithCoin, &BagPanel::refreshWithAD}) {
    Application::preferences().SetInt(Startup::GUIDE_BAG_KEY, 0);
    EnterFirst(1);
    ASSERT_TRUE(harness.RunUntil([] { return BagShown(); }, 0.6));
    ASSERT_EQ(Guide().step, -1);
    TapButton(*(war().bag.get()->*button));
    harness.Run(1.0);
    ASSERT_EQ(Guide().step, 0);
    std::vector<int> offered;
    for (const Ref<BagItem>& item : war().bag->storage->items)
      offered.push_back(dynamic_cast<const BagEquip&>(*item).sid);
    EXPECT_EQ(offered, (std::vector<int>{102, 101, 105}));
    FinishAsTaught();
    EXPECT_FALSE(Guide().running()) << "step " << Guide().step;
  }
}

TEST_F(BagGuideTest, ALaterBattleShowsNoTutorial) {
  Enter(1);
  harness.Run(1.0);
  EXPECT_EQ(Guide().step, -1);
  EXPECT_FALSE(war().bag->guiding());
}

TEST_F(BagGuideTest, NoRandomTapsAndDragsLeaveThePlayerStuck) {
  std::mt19937 random(20261229);
  std::uniform_real_distribution<float> x(0, 1080), y(0, 2160);
  for (int round = 0; round < 3; ++round) {
    Application::preferences().SetInt(Startup::GUIDE_BAG_KEY, 0);
    EnterFirst(1);
    harness.Run(1.0);
    ASSERT_TRUE(Guide().running()) << "round " << round;
    for (int action = 0; action < 40; ++action) {
      const Vec2 from{x(random), y(random)};
      // The fixture's phone shows no advertisements.
      if (war().bag->refreshWithAD->object().Contains(from)) continue;
      if (random() % 2) {
        harness.Tap(from);
      } else {
        harness.Drag(from, {x(random), y(random)});
      }
      harness.Run(0.2);
    }
    // A piece's details that the taps opened close by their own button; then, whatever the taps
    // did, doing what each step asks carries the tutorial through to its end.
    if (Popup* detail = war().equipDetailLayer.get(); detail && detail->object().active())
      TapButton(detail->GetRoot().At("Button_Close").Get<Button>());
    FinishAsTaught();
    EXPECT_FALSE(Guide().running()) << "round " << round << " step " << Guide().step;
  }
}

TEST_F(BagGuideTest, TheLayerShowsItsStepsInTurnAndHidesAfterTheLast) {
  Enter(1);
  Object& canvas = *Scenes::Find("Canvas");
  GuideLayer& layer = GuideLayer::Build(canvas.AddChild("TestGuide"));
  GuideStep& first = GuideStep::Build<GuideStep>(layer.AddStep("A"), "One.");
  GuideStep& second = GuideStep::Build<GuideStep>(layer.AddStep("B"), "Two.");
  layer.steps = {Ref<GuideStep>(first), Ref<GuideStep>(second)};
  EXPECT_THROW(layer.GetStep(0), std::out_of_range);
  EXPECT_THROW(layer.GetStep(3), std::out_of_range);
  EXPECT_EQ(&layer.GetStep(2), &second);
  layer.NextStep();
  EXPECT_TRUE(first.object().active());
  EXPECT_FALSE(second.object().active());
  layer.NextStep();
  EXPECT_FALSE(first.object().active());
  EXPECT_TRUE(second.object().active());
  layer.NextStep();
  EXPECT_FALSE(second.object().active());
  EXPECT_FALSE(layer.object().active());
  layer.NextStep();
  EXPECT_EQ(layer.step, 3);
}

TEST_F(BagGuideTest, TheHoleLetsTouchesThroughOnlyInsideIt) {
  EnterFirst(1);
  harness.Run(1.0);
  GuideStep& step = *Guide().steps[0];
  const ClipMask& mask = step.clip().Get<ClipMask>();
  const Vec2 inside = war().bag->storage->object().worldPosition();
  EXPECT_FALSE(mask.IsRaycastLocationValid(inside));
  EXPECT_TRUE(mask.IsRaycastLocationValid({540, 2100}));
  EXPECT_TRUE(mask.IsRaycastLocationValid(war().bag->startButton->object().worldPosition()));
  // A tap on the top bar's pause button, outside the hole, does not pause.
  harness.Tap(At("Canvas/TopBar/Button_Pause"));
  harness.Step(2);
  EXPECT_FALSE(war().pauseLayer->object().active());
}

TEST_F(BagGuideTest, EachStepTakesOnlyTheTouchesItTeaches) {
  EnterFirst(1);
  harness.Run(1.0);
  BagPanel& bag = *war().bag;
  const Button* const buttons[] = {bag.refreshWithCoin.get(), bag.refreshWithAD.get(),
                                   bag.startButton.get()};
  // Per step, the buttons whose taps must change nothing: neither the shelf, nor the free refill,
  // nor the step, nor the start of the fight.
  struct Case {
    int step;
    std::vector<const Button*> shut;
  };
  const Case cases[] = {
      {0, {buttons[0], buttons[1], buttons[2]}},
      {1, {buttons[1], buttons[2]}},
      {2, {buttons[0], buttons[1], buttons[2]}},
      {3, {buttons[0], buttons[1]}},
  };
  for (const Case& check : cases) {
    ASSERT_EQ(Guide().step, check.step);
    for (const Button* button : check.shut) {
      const std::vector<Ref<BagItem>> shelf = bag.storage->items;
      const int free = war().freeRefreshAmount;
      TapButton(*button);
      EXPECT_EQ(Guide().step, check.step) << button->object().name();
      EXPECT_TRUE(Guide().running()) << button->object().name();
      EXPECT_EQ(bag.storage->items, shelf)
          << "step " << check.step << " " << button->object().name();
      EXPECT_EQ(war().freeRefreshAmount, free) << button->object().name();
    }
    if (check.step == 1) {
      // The refill that this step teaches is the free one, and gives the pieces the next names.
      TapButton(*bag.refreshWithCoin);
      std::vector<int> offered;
      for (const Ref<BagItem>& item : bag.storage->items)
        offered.push_back(dynamic_cast<const BagEquip&>(*item).sid);
      EXPECT_EQ(offered, (std::vector<int>{102, 104, 100}));
      EXPECT_EQ(world().coin, 0);
    } else if (check.step == 3) {
      TapButton(*bag.startButton);
      EXPECT_FALSE(Guide().running());
    } else {
      PackAsTaught();
    }
  }
}

}  // namespace
}  // namespace game
