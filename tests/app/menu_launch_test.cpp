// The menu as a player reaches it: launched, logged in, played by taps, and launched again.

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/player.h"
#include "game/menu/shell/main_scene.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;

class MenuLaunch : public PlainLaunch {
 protected:
  /// Launches past the bag tutorial, which has run in an earlier launch.
  void LaunchToMenu() {
    Application::preferences().SetInt(game::Startup::GUIDE_BAG_KEY, 1);
    ASSERT_TRUE(StepUntil([] { return game::MainScene::Find() != nullptr; }));
    harness->Run(1);
  }
  std::string Text(const std::string& path) {
    return Scenes::Find("Canvas")->At(path).Get<Label>().text();
  }
};

TEST_F(MenuLaunch, AChapterStartedFromTheMenuIsPaidForAndTheNextLaunchKeepsIt) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  LaunchToMenu();
  EXPECT_EQ(Text("ResBar/Energy/Text"), "30/30");
  harness->Tap(Scenes::Find("Canvas")->At("Pages/BattlePage/Button_Start"));
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
  EXPECT_EQ(game::Player::inst().energy(), 25);

  harness->Launch();
  LaunchToMenu();
  EXPECT_EQ(Text("ResBar/Energy/Text"), "25/30");
  EXPECT_TRUE(Scenes::Find("Canvas/ResBar/Energy/Countdown") != nullptr);
}

}  // namespace
}  // namespace app
