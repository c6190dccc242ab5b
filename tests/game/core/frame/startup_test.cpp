#include "game/core/frame/startup.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/files.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "tests/support/harness.h"
#include "tests/support/temp_dir.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;
using testing::HasSubstr;

/// Boots the start-up scene alone, with stand-ins for the two scenes that it may go on to.
class StartupTest : public testing::Test {
 protected:
  static void Boot(const Startup::Setup& setup) {
    for (const char* name : {"Main", "War"}) {
      Scenes::Register(name, [name](SceneBuilder& scene) { scene.AddRoot(name); });
    }
    Scenes::Register(Startup::SCENE,
                     [setup](SceneBuilder& scene) { Startup::BuildScene(scene, setup); });
    Scenes::Load(Startup::SCENE);
  }

  /// Steps until the start-up scene has gone on to another, and returns that one's name.
  std::string FirstScene() {
    const bool left =
        harness.RunUntil([] { return Scenes::Find("Main") || Scenes::Find("War"); }, 10);
    return !left ? "" : Scenes::Find("Main") ? "Main" : "War";
  }

  Startup::Setup setup{.testLogin = true, .android = true};
  test::Harness harness{test::BuildFolder(), [this] { Boot(setup); }};
};

TEST_F(StartupTest, AFirstLaunchGoesIntoTheFirstChapterAndLaterOnesToTheMenu) {
  const double started = harness.clock.now;
  EXPECT_EQ(FirstScene(), "War");
  EXPECT_GE(harness.clock.now - started, 2.0);  // the pause after loading
  EXPECT_EQ(Player::inst().userId(), "test");
  EXPECT_EQ(Player::inst().currentChapter, 1);

  // The battle notes that the bag tutorial has begun.
  Application::preferences().SetInt(Startup::GUIDE_BAG_KEY, 1);
  harness.Launch();
  EXPECT_EQ(FirstScene(), "Main");
  EXPECT_EQ(Player::inst().currentChapter, 0);
}

TEST_F(StartupTest, OffAndroidTheTestUserPlaysWithoutTheSwitch) {
  setup = {.testLogin = false, .android = false};
  harness.Launch();
  EXPECT_EQ(FirstScene(), "War");
  EXPECT_EQ(Player::inst().userId(), "test");
}

TEST(Startup, ATableThatFailsItsChecksStopsTheLaunchOnItsCaption) {
  // A copy of the shipped assets with one record spoiled.
  const test::TempDir root;
  std::filesystem::copy(test::BuildFolder() / "Assets", root / "Assets",
                        std::filesystem::copy_options::recursive);
  const auto equips = root / "Assets/Res/Config/tbequip.json";
  std::string text = ReadFile(equips);
  text.replace(text.find("\"nameEN\""), 8, "\"name\"");
  ReplaceFile(equips, text);

  test::Harness harness(root.path(), [] {
    Scenes::Register(Startup::SCENE, [](SceneBuilder& scene) {
      Startup::BuildScene(scene, {.testLogin = true, .android = true});
    });
    Scenes::Load(Startup::SCENE);
  });
  harness.Run(4);
  EXPECT_THAT(harness.log.Take(LogLevel::Exception),
              ElementsAre(HasSubstr("tbequip.json: record 1 (id 100): \"nameEN\" is missing")));
  EXPECT_FALSE(Player::initialized());
  EXPECT_EQ(Scenes::currentName(), Startup::SCENE);

  // The caption goes on cycling.
  const Label& caption = Scenes::Find("Canvas/Text_Loading")->Get<Label>();
  const std::string before = caption.text();
  harness.Run(0.3);
  EXPECT_NE(caption.text(), before);
}

}  // namespace
}  // namespace game
