/*
 * Loads small scenes whose `Probe` components record what happens to them, and checks what
 * survives a load, a failure and a second load. `Load` switches at once, while `LoadAsync` takes a
 * few frames in which the old scene goes on. The fixture starts its tests in "Main" with an empty
 * list.
 */
#include "engine/scene/scenes.h"

#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

class ScenesTest : public EngineTest {
 protected:
  ScenesTest() {
    for (const std::string name : {"Main", "War", "Broken"}) {
      Scenes::Register(name, [this, name](SceneBuilder& scene) {
        scene.AddRoot(name).Add<Probe>(calls);
        // Thrown with one root already added, so a half-built scene has to be dropped without any
        // callback.
        if (name == "Broken") throw std::runtime_error("no map");
      });
    }
    Scenes::Load("Main");
    calls.clear();
  }
};

TEST_F(ScenesTest, ALoadReplacesAllButWhatIsKept) {
  const Ref<Object> kept = Scenes::AddRoot("Global").AddChild("Toast");
  kept->KeepAcrossScenes();

  const Task load = Scenes::LoadAsync("War");
  std::vector<float> progress;
  for (; load.running(); harness.Step()) progress.push_back(Scenes::loadProgress());

  EXPECT_THAT(progress, ElementsAre(0, 0.9f));
  // Two frames pass under the old scene, which is removed before the new one is created.
  EXPECT_THAT(calls, ElementsAre("Main started", "Main frame", "Main frame", "Main hidden",
                                 "Main removed", "War created", "War shown", "War started"));
  EXPECT_EQ(Scenes::currentName(), "War");
  EXPECT_EQ(Scenes::Find("Global/Toast"), kept.get());
  EXPECT_EQ(Scenes::FindComponent<Probe>()->object().name(), "War");
}

TEST_F(ScenesTest, ASceneThatCannotBeBuiltLeavesTheOldOne) {
  EXPECT_THROW(Scenes::Load("Nowhere"), std::out_of_range);
  Scenes::LoadAsync("Broken");
  harness.Step(3);
  EXPECT_THAT(harness.log.Take(LogLevel::Exception), ElementsAre("no map"));
  EXPECT_THAT(calls, testing::Each(testing::AnyOf("Main started", "Main frame")));
}

TEST_F(ScenesTest, ALaterLoadWinsOverOneUnderWay) {
  Scenes::LoadAsync("War");
  harness.Step();
  Scenes::LoadAsync("Main");
  harness.Step(5);
  EXPECT_EQ(Scenes::currentName(), "Main");
  // No "War" at all: the overtaken load ends without creating its components.
  EXPECT_THAT(calls, testing::Each(testing::StartsWith("Main")));

  Scenes::LoadAsync("War");
  harness.Step();
  harness.Quit();  // With a scene half loaded.
}

TEST_F(ScenesTest, ACreatedComponentFindsLaterRootsAndMayMoveOnAtOnce) {
  Scenes::Register("Passing", [&](SceneBuilder& scene) {
    scene.AddRoot("Canvas").Add<Probe>(calls).react = [](std::string_view callback) {
      if (callback != "created") return;
      // "World" is added after this component, so "created" must wait until the whole scene is
      // built. `Load` then replaces that scene from within its own callback.
      EXPECT_NE(Scenes::Find("World"), nullptr);
      Scenes::Load("War");
    };
    scene.AddRoot("World");
  });
  Scenes::LoadAsync("Passing");
  harness.Step(3);
  EXPECT_EQ(Scenes::currentName(), "War");
  EXPECT_EQ(Scenes::Find("World"), nullptr);
}

}  // namespace
}  // namespace engine
