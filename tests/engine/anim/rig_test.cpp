/*
 * Drives a puppet rig step by step and compares positions, pixels, events and parse errors with
 * worked values. The first three tests play clips from one `Rig`, through an `Animator` or a
 * `Skeleton`, and look at the result after a set number of harness steps; the last feeds
 * `Rig::Parse` small faulty texts. The step counts rest on 60 frames to the second, so another
 * frame length would shift the expected values.
 */
#include "engine/anim/animator.h"
#include "engine/anim/skeleton.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class RigTest : public EngineTest {
 protected:
  // The base class is built first, so the engine runs and `canvas` exists by the time these two
  // are initialised.
  const Rig& puppet = Assets::GetRig("Assets/Res/Rigs/Puppet.json");
  Object& object = canvas.AddChild("Puppet");
};

TEST_F(RigTest, ABoneTakesItsChildrenAndFollowersAlong) {
  auto& animator = object.Add<Animator>(puppet);
  const Object& hand = animator.AddFollower("hand");
  const Vec2 onTheFlag = Screen::CENTER + Vec2(0, 60);
  EXPECT_THAT(hand.localPosition(), IsAt(100, 50));
  EXPECT_EQ(ColorAt(harness.Screenshot(), onTheFlag), (Color{1, 0, 0}));

  animator.Play("swing");
  harness.Step(20);
  // The hand moves on a circle of radius 100 round (0, 50). After 20 of 60 frames it has turned 30
  // of 90 degrees: x = 100 cos 30 = 86.6 and y = 50 - 100 sin 30 = 0. At the end y = 50 - 100 =
  // -50.
  EXPECT_THAT(hand.localPosition(), IsAt(86.6, 0));
  harness.Run(5);
  EXPECT_THAT(hand.localPosition(), IsAt(0, -50));
  EXPECT_NEAR(hand.rotation(), -90, 0.01);
  EXPECT_EQ(hand.Get<CanvasGroup>().alpha(), 0.5f);
  const Picture picture = harness.Screenshot();
  EXPECT_EQ(ColorAt(picture, onTheFlag), picture.At(0, 0));
}

TEST_F(RigTest, EachEventComesOnceForEachPlay) {
  auto& animator = object.Add<Animator>(puppet);
  animator.On("Half", object, Note("half"));
  animator.On("End", object, [&] { object.SetActive(false); });
  for (int play = 0; play < 2; ++play) {
    object.SetActive(true);
    animator.Play("swing");
    harness.Step(29);
    EXPECT_THAT(calls, IsEmpty());
    // 29 + 30 = 59 frames leave the clip one frame short of its end, so "End" is due in the single
    // step that follows.
    harness.Step(30);
    EXPECT_TRUE(object.active());
    harness.Step();
    EXPECT_FALSE(object.active());
    harness.Run(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("half"));
  }
}

TEST_F(RigTest, ASkeletonCompletesClipsInItsOwnTime) {
  auto& body = object.Add<Skeleton>(puppet);
  body.onComplete.Add(object, [&](std::string_view clip) {
    calls.push_back(fmt::format("{} at {}", clip, Time::frameCount()));
    if (clip == "swing") body.Play("rest", true);
  });
  body.SetTimeScale(2);
  body.Play("swing", false);
  // At double speed the swing takes 30 frames, 10 before the pause and 20 after it: 10 + 100 + 20
  // = 130. "rest" loops and completes after each 15 frames, and `Stop` at frame 165 forestalls the
  // completion due at 175.
  harness.Step(10);
  body.SetPaused(true);
  harness.Step(100);
  body.SetPaused(false);
  harness.Step(55);
  body.Stop();
  harness.Run(2);
  EXPECT_THAT(calls, ElementsAre("swing at 130", "rest at 145", "rest at 160"));
  EXPECT_THROW(body.Play("dance", true), std::invalid_argument);
}

TEST_F(RigTest, AFaultInTheFileIsNamed) {
  // In a format string `{{` and `}}` stand for single braces; the lone `{}` takes the keys.
  const auto track = [](const char* keys) {
    return fmt::format(R"({{"duration": 1, "tracks": {{"a": {}}}}})", keys);
  };
  const std::string clip = R"({"duration": 1})";
  const char* bone = R"({"name": "a"})";
  const struct {
    std::string bones;
    std::string clip;
    const char* complaint;
  } cases[] = {
      {R"({"name": "a", "sprite": "Nose"})", clip, "no sprite \"Nose\""},
      {R"({"name": "a", "parent": "b"})", clip, "no bone \"b\""},
      {R"({"name": "a", "parent": "a"})", clip, "ancestor"},
      {R"({"name": "a"}, {"name": "a"})", clip, "second bone"},
      {bone, R"({"duration": 0})", "duration"},
      {bone, R"({"duration": 1, "events": [[2, "Hide"]]})", "after the end"},
      {bone, track(R"({"angle": [[0, 0]]})"), "no channel \"angle\""},
      {bone, track(R"({"x": [[0, 0, "bounce"]]})"), "no ease \"bounce\""},
      {bone, track(R"({"x": [[1, 0], [0, 0]]})"), "out of order"},
  };
  const auto getAtlas = [](auto) -> auto& {
    return Assets::GetAtlas("Assets/Res/Test.spriteatlasv2");
  };
  for (const auto& test : cases) {
    const std::string text = fmt::format(R"({{"atlas": "", "bones": [{}], "clips": {{"c": {}}}}})",
                                         test.bones, test.clip);
    EXPECT_THAT([&] { Rig::Parse(text, getAtlas); },
                testing::ThrowsMessage<std::exception>(HasSubstr(test.complaint)));
  }
}

}  // namespace
}  // namespace engine
