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
  FillBag();
  if (Guide().step == 2) {
    // Pieces that found no room end the tutorial with the wave, as a press on Fight does.
    TapButton(*war().bag->startButton);
    EXPECT_FALSE(Guide().running());
    return;
  }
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
    EnterFirst(1);
    harness.Run(1.0);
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
    // A piece's details that the taps opened close by their own button; then, whatever step is
    // on show, its hole lets the fight be started, which ends the tutorial.
    if (Popup* detail = war().equipDetailLayer.get(); detail && detail->object().active())
      TapButton(detail->GetRoot().At("Button_Close").Get<Button>());
    if (Guide().running()) TapButton(*war().bag->startButton);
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
  const Vec2 inside = war().bag->startButton->object().worldPosition();
  EXPECT_FALSE(mask.IsRaycastLocationValid(inside));
  EXPECT_TRUE(mask.IsRaycastLocationValid({540, 2100}));
  // A tap on the top bar's pause button, outside the hole, does not pause.
  harness.Tap(At("Canvas/TopBar/Button_Pause"));
  harness.Step(2);
  EXPECT_FALSE(war().pauseLayer->object().active());
}

}  // namespace
}  // namespace game
