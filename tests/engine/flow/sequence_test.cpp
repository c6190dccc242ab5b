/*
 * Plays sequences on a canvas child at sixty frames a second and compares positions and noted
 * calls with values worked out by hand.
 */
#include "engine/flow/sequence.h"

#include "engine/ui/canvas_group.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class SequenceTest : public EngineTest {
 protected:
  Object& object = canvas.AddChild("Object");
};

TEST_F(SequenceTest, StepsPlayInTurnAndLandExactly) {
  auto& group = object.Add<CanvasGroup>();
  Sequence(object)
      .MoveAnchoredYTo(100, 0.5f)
      .Wait(0.25f)
      .FadeTo(group, 0, 0.25f)
      .Call(Note("done"));
  Sequence(object).MoveAnchoredXTo(60, 1).WithEase(Ease::Linear);

  harness.Run(0.25);
  // After 0.25 s linear X is at 60 × 0.25 = 15, while Y, halfway through its 0.5 s, is eased to 75
  // of 100. These 15 frames and the next 44 make 59, one short of the full second.
  EXPECT_THAT(object.anchoredPosition(), IsAt(15, 75));
  harness.Step(44);
  EXPECT_THAT(calls, IsEmpty());
  EXPECT_TRUE(IsTweening(object));
  harness.Step();
  EXPECT_THAT(calls, ElementsAre("done"));
  EXPECT_EQ(object.anchoredPosition(), Vec2(60, 100));
  EXPECT_EQ(group.alpha(), 0);
  EXPECT_FALSE(IsTweening(object));
}

TEST_F(SequenceTest, ALongFramePassesThroughSeveralSteps) {
  Sequence(object).ScaleTo(2, 0.02f).Call(Note("between")).ScaleTo(4, 0.16f).WithEase(Ease::Linear);
  harness.engine().Step(0.1);
  EXPECT_THAT(calls, ElementsAre("between"));
  // The first scaling uses 0.02 s of the frame; the other 0.08 s is half of 0.16 s, so the scale
  // is halfway from 2 to 4.
  EXPECT_THAT(object.scale(), IsAt(3, 3));
}

TEST_F(SequenceTest, ALoopRestartsFromItsFirstValuesUntilItIsKilled) {
  Sequence(object.Add<CanvasGroup>()).RotateTo(360, 1).WithEase(Ease::Linear).Loop();
  Sequence(canvas).Call([] {}).Loop();  // Takes no time, and must not hang the frame.
  harness.Run(2.25);
  // Two whole turns and a quarter: 0.25 × 360 = 90.
  EXPECT_NEAR(object.rotation(), 90, 0.01);

  KillTweens(object);
  harness.Run(0.25);
  EXPECT_NEAR(object.rotation(), 90, 0.01);
  EXPECT_TRUE(IsTweening(canvas));
}

TEST_F(SequenceTest, GoesOnWhenWhatItFadesIsGone) {
  auto& group = canvas.AddChild("Other").Add<CanvasGroup>();
  // The sequence belongs to `object`, so losing the group must not keep the later steps from
  // running.
  Sequence(object).FadeTo(group, 0, 0.5f).Call(Note("done"));
  harness.Step();
  group.object().Destroy();
  harness.Run(1);
  EXPECT_THAT(calls, ElementsAre("done"));
}

}  // namespace
}  // namespace engine
