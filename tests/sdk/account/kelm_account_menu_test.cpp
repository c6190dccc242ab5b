#include <gmock/gmock.h>

#include "engine/application.h"
#include "sandbox/server/publisher_server.h"
#include "sdk/core/account/kelm_account_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "tests/sdk/account/account_fixture.h"

// The native account menu as the player uses it: the SDK opens it, the phone shows it, and each
// choice goes through the SDK to the server and back.

namespace Kelm {
namespace {

using namespace testing;
using Type = KelmLoginType;

class AccountMenuTest : public test::AccountFixture {
 protected:
  /// Opens the menu and notes how it was closed.
  void OpenMenu(Type type) {
    KelmSDKManager::Instance().OpenAccountMenu(
        type, [this](bool switched, bool deleted, const std::string& userId) {
          closed.push_back({switched, deleted, userId});
        });
    harness.Run(0.5);
  }
  /// Taps "Close" and waits for the menu's last word.
  void Close() {
    TapButton("Close");
    EXPECT_TRUE(RunUntil([this] { return !closed.empty(); }));
  }

  std::vector<std::tuple<bool, bool, std::string>> closed;
};

TEST_F(AccountMenuTest, BindsAGuestAndSettlesAConflictInTheMenu) {
  const std::string owner = PlayGamesUserOfItsOwn();
  const std::string guest = Login(Type::LOGIN_BY_GUESTER).userInfo->userID;
  OpenMenu(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_TRUE(engine::Application::paused()) << "the app waits behind the menu";

  TapButton("Bind Play Games");
  TapButton("Keep player " + guest);
  EXPECT_TRUE(RunUntil([this] { return Saved("UserType") == "9"; }))
      << "the guest's user now has Play Games";
  Close();
  EXPECT_THAT(closed, ElementsAre(std::make_tuple(false, false, guest)));
  EXPECT_FALSE(engine::Application::paused());
  EXPECT_NE(owner, guest);
}

TEST_F(AccountMenuTest, SwitchesToAnotherAccount) {
  const std::string owner = PlayGamesUserOfItsOwn();
  Login(Type::LOGIN_BY_GUESTER);
  OpenMenu(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  TapButton("Switch account");
  TapButton("Play Games");
  EXPECT_TRUE(RunUntil([&] { return Saved("UserID") == owner; }));
  Close();
  EXPECT_THAT(closed, ElementsAre(std::make_tuple(true, false, owner)));
}

TEST_F(AccountMenuTest, DeletesTheAccountAndClosesItself) {
  Login(Type::LOGIN_BY_GUESTER);
  OpenMenu(Type::LOGIN_BY_GUESTER);
  TapButton("Delete account");
  TapButton("Delete");
  EXPECT_TRUE(RunUntil([this] { return !closed.empty(); }));
  EXPECT_THAT(closed, ElementsAre(std::make_tuple(false, true, "")));
  EXPECT_EQ(Saved("UserID"), std::nullopt);
}

TEST_F(AccountMenuTest, StaysShutWhileTheServerIsDown) {
  Login(Type::LOGIN_BY_GUESTER);
  server().Stop();
  OpenMenu(Type::LOGIN_BY_GUESTER);
  EXPECT_FALSE(RunUntil([] { return engine::Application::paused(); }));
  EXPECT_THAT(closed, IsEmpty());
}

}  // namespace
}  // namespace Kelm
