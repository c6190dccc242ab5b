/*
 * Drives the phone's account sheets by their captions and checks which scene, panel and player the
 * game ends up with. Each test starts from a signed-in game in the "War" scene, opens the menu
 * through the SDK and taps its way through. Deleting the account must lead to a new player after a
 * retry, switching must replace the profile, and closing without a change must leave all as it
 * was.
 */
#include <string>
#include <string_view>

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "tests/app/plain_launch.h"
#include "tests/support/phone_overlay.h"

// The account menu as the settings popup opens it, on the phone, and what the game does once it
// closes.

namespace app {
namespace {

using namespace engine;

class AccountMenu : public PlainLaunch {
 protected:
  void SetUp() override {
    Boot(R"({"sandbox": {"sign_in": "accept"}})");
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
  }

  // A failed ASSERT leaves only this helper, so the test itself goes on to its next line.
  void TapPhone(std::string_view caption) {
    ASSERT_TRUE(StepUntil([&] { return test::PhoneButton(caption) != nullptr; })) << caption;
    harness->Run(0.3);  // until its sheet has risen
    harness->Tap(*test::PhoneButton(caption));
  }
  static std::string Text(const char* path) { return Scenes::Find(path)->Get<Label>().text(); }
};

TEST_F(AccountMenu, ADeletedAccountOffersARetryThatLogsInAnew) {
  const std::string deleted = game::Player::inst().userId();
  game::SDK::OpenAccountMenu();
  TapPhone("Delete account");
  TapPhone("Delete");
  ASSERT_TRUE(StepUntil([] { return Scenes::Find("Global/LoginFailed") != nullptr; }));
  EXPECT_EQ(Text("Global/LoginFailed/Root/Title"), "Account delete success");
  EXPECT_EQ(Text("Global/LoginFailed/Root/Msg"),
            "You can click retry for login with a new account");

  // The first battle has begun the bag tutorial, so the new player starts in the menu.
  harness->Tap(*Scenes::Find("Global/LoginFailed/Root/Button_Retry"));
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "Main"; }));
  EXPECT_NE(game::Player::inst().userId(), deleted);
  EXPECT_FALSE(game::Player::inst().userId().empty());
}

TEST_F(AccountMenu, SwitchingTheAccountLoadsItsProfileAndTheFirstSceneAgain) {
  // Kept only to compare addresses and never read through, since the switch replaces the object.
  const game::Player* before = &game::Player::inst();
  game::SDK::OpenAccountMenu();
  TapPhone("Switch account");
  TapPhone("Play Games");
  TapPhone("Close");
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "Main"; }));
  EXPECT_NE(&game::Player::inst(), before) << "a new service holds the profile";
}

TEST_F(AccountMenu, ClosingItUnchangedKeepsThePlayer) {
  const std::string userId = game::Player::inst().userId();
  game::SDK::OpenAccountMenu();
  TapPhone("Close");
  // Gives a login panel or a loading panel, which must not come, the time to show up.
  harness->Run(1);
  EXPECT_EQ(Scenes::Find("Global/LoginFailed"), nullptr);
  EXPECT_EQ(Scenes::Find("Global/LoadingPanel"), nullptr);
  EXPECT_EQ(game::Player::inst().userId(), userId);
}

}  // namespace
}  // namespace app
