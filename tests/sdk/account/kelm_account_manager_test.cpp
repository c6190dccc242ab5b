/*
 * Logs in, binds, logs out and deletes through the SDK, against the fixture's simulated phone and
 * its HTTP server. A test first sets the stage with SignInWillBe or by stopping the server, then
 * waits for one answer and compares it with the saved preferences and the current user. The user
 * record is shared between the SDK and the answers it gives, so an id that is needed after a
 * logout is copied into a string first. "UserType" reads "0" for a guest and "9" for Play Games.
 */
#include "sdk/core/account/kelm_account_manager.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "platform/phone.h"
#include "sandbox/analytics/analytics_services.h"
#include "sandbox/native/native_layer.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/sign_in/games_service.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/sdk/account/account_fixture.h"
#include "tests/sdk/support/fake_system.h"

namespace Kelm {
namespace {

using namespace testing;
using sandbox::PublisherServer;
using sandbox::SignInAnswer;
using Type = KelmLoginType;
using Status = KelmLoginStatus;
using BindStatus = KelmBindAccountStatus;

class AccountTest : public test::AccountFixture {
 protected:
  KelmAccountManager& accounts() { return KelmAccountManager::Instance(); }
  // Play Games and the native sign-in ask different parts of the phone, so both are told. This
  // lasts until the next launch, which makes a phone with the fixture's own answer.
  void SignInWillBe(SignInAnswer answer) {
    phone().gamesService().SetAnswer(answer);
    phone().nativeLayer().SetSignInAnswer(answer);
  }
};

TEST_F(AccountTest, AGuestKeepsItsDeviceAndItsUserFromLaunchToLaunch) {
  const LoginInfo first = Login(Type::LOGIN_BY_GUESTER);
  ASSERT_EQ(first.loginStatus, Status::LOGIN_STATUS_SUCC) << first.loginMsg;
  EXPECT_EQ(first.userInfo->loginType, Type::LOGIN_BY_GUESTER);
  EXPECT_EQ(first.userInfo->firstLogin, 1);
  EXPECT_THAT(first.userInfo->userID, Not(IsEmpty()));
  EXPECT_EQ(Saved("DeviceID"), phone().nativeLayer().deviceId()) << "the phone's advertising id";
  EXPECT_EQ(Saved("UserID"), first.userInfo->userID);
  EXPECT_EQ(Saved("UserType"), "0");
  EXPECT_EQ(accounts().CurrUserInfo, first.userInfo) << "the record handed out is the current one";
  EXPECT_THAT(phone().nativeLayer().userInfo(), HasSubstr(first.userInfo->userID))
      << "the native layer is told who signed in";

  // The new phone works on the old data folder, so the automatic login below has to get by with
  // what was saved.
  harness.Launch();
  harness.Step();
  EXPECT_TRUE(KelmSDKManager::Instance().IsCanAutoLogin());
  const LoginInfo again =
      Await<LoginInfo>([](auto done) { KelmSDKManager::Instance().AutoLogin(std::move(done)); });
  EXPECT_EQ(again.loginStatus, Status::LOGIN_STATUS_SUCC);
  EXPECT_EQ(again.userInfo->userID, first.userInfo->userID);
  // It was 1 when the server had just made this user; a user it already knows gets 0.
  EXPECT_EQ(again.userInfo->firstLogin, 0);
}

TEST_F(AccountTest, TheAutomaticLoginSignsInToPlayGamesOrFallsBackToAGuest) {
  const LoginInfo playGames = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  ASSERT_EQ(playGames.loginStatus, Status::LOGIN_STATUS_SUCC) << playGames.loginMsg;
  // The automatic type is only a way of asking: the record names the type that the login came to.
  EXPECT_EQ(playGames.userInfo->loginType, Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(accounts().CurrUserInfo->nickName, "Sandbox Player");
  EXPECT_EQ(Saved("UserType"), "9");
  // Unlike "UserType", this keeps the type that was asked for, 101 for the automatic login against
  // 9 for Play Games.
  EXPECT_EQ(Saved("LastLoginType"), "101");

  // Another phone, on which the player does not sign in to Play Games.
  KelmSDKManager::Instance().Logout({});
  // With the sign-in cancelled, the automatic login has no Play Games player to offer the server
  // and turns to the guest.
  SignInWillBe(SignInAnswer::Cancel);
  const LoginInfo guest = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  ASSERT_EQ(guest.loginStatus, Status::LOGIN_STATUS_SUCC) << guest.loginMsg;
  EXPECT_EQ(guest.userInfo->loginType, Type::LOGIN_BY_GUESTER);
  // The first user was made for the Play Games player, so the guest of this device is a different
  // one.
  EXPECT_NE(guest.userInfo->userID, playGames.userInfo->userID);
  EXPECT_EQ(Saved("LastLoginType"), "0") << "the fall-back is a guest login of its own";
}

TEST_F(AccountTest, TheFallBackIsALoginOfItsOwnInTheAnalytics) {
  KelmSDKManager::Instance().InitializeSdk();
  SignInWillBe(SignInAnswer::Cancel);
  Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  Login(Type::LOGIN_BY_GUESTER);
  // Keeps one service's events, because an event sent to several services would otherwise be
  // counted once for each.
  auto accounts = [this](std::string_view name) {
    std::vector<std::string> found;
    for (const auto& event : Events(name)) {
      if (event["service"] == "thinkingdata") found.push_back(event["params"]["Account"]);
    }
    return found;
  };
  // Two logins make three entries: the automatic one enters as "GPGame" and again as "Guest" when
  // it falls back, and the plain guest login adds the third.
  EXPECT_THAT(accounts("Login_Enter"), ElementsAre("GPGame", "Guest", "Guest"));
  EXPECT_THAT(accounts("Login_Fail"), IsEmpty()) << "the automatic mode turns to a guest instead";
  EXPECT_THAT(accounts("Login_CreateKelmUserid"), ElementsAre("GPGame")) << "once an install";
  // The first attempt was counted for Play Games, but the user came from the fall-back, so attempt
  // and success name different accounts.
  EXPECT_THAT(accounts("Login_CreateKelmUserid_Success"), ElementsAre("Guest"));
  EXPECT_THAT(accounts("Login_Enter_Success"), ElementsAre("Guest", "Guest"));
}

TEST_F(AccountTest, AnExternalAccountOfAnotherUserIsAnnouncedByANativeToast) {
  Login(Type::LOGIN_BY_GUESTER);
  // The Play Games player has a user other than the guest, so this login switches users, which is
  // what the toast announces.
  Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  harness.Step();
  bool toasted = false;
  // The toast is one label among others on the overlay, so its text is searched for; a single
  // match is enough.
  for (const auto& label : engine::Scenes::Find("PhoneOverlay")->FindAllBelow<engine::Label>()) {
    toasted |= label->text() == KelmTools::GetSwitchAccoutToast("Sandbox Player");
  }
  EXPECT_TRUE(toasted);
}

TEST_F(AccountTest, AnAutomaticLoginOfASavedGuestBindsPlayGamesSilently) {
  const std::string guest = Login(Type::LOGIN_BY_GUESTER).userInfo->userID;
  // The saved guest makes the difference: with one on the device, the automatic login keeps that
  // user and adds Play Games to it, instead of logging in as a user of its own.
  const LoginInfo bound = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  ASSERT_EQ(bound.loginStatus, Status::LOGIN_STATUS_SUCC) << bound.loginMsg;
  EXPECT_EQ(bound.userInfo->userID, guest) << "Play Games is bound to the guest's user";
  EXPECT_EQ(bound.userInfo->loginType, Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(Saved("UserType"), "9");
  EXPECT_EQ(accounts().CurrUserInfo, bound.userInfo);
}

TEST_F(AccountTest, AnAutomaticBindThatMeetsAnotherUserHandsTheGameBothIds) {
  // Gives the Play Games player a user before the guest exists, so the silent bind that worked in
  // the test above now meets a conflict.
  const std::string owner = PlayGamesUserOfItsOwn();
  const std::string guest = Login(Type::LOGIN_BY_GUESTER).userInfo->userID;
  const LoginInfo login = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  EXPECT_EQ(login.loginStatus, Status::LOGIN_STATUS_SUCC) << "the guest's own login went well";
  EXPECT_EQ(login.userInfo->userID, guest);
  // Either order will do; the game needs both ids to let the player choose.
  EXPECT_THAT(login.userIDs, UnorderedElementsAre(guest, owner));
  EXPECT_EQ(Saved("UserType"), "0") << "nothing is bound yet";
}

TEST_F(AccountTest, ABindConflictIsSettledByAForcedBindForTheChosenUser) {
  const std::string owner = PlayGamesUserOfItsOwn();
  const std::string guest = Login(Type::LOGIN_BY_GUESTER).userInfo->userID;

  // The server finds two users for one player and leaves the choice open, so the answer carries
  // both ids instead of a new record.
  const BindInfo conflict = Bind(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(conflict.bindStatus, BindStatus::BIND_CODE_SELECT);
  EXPECT_THAT(conflict.userIDs, UnorderedElementsAre(guest, owner));
  EXPECT_EQ(Saved("UserID"), guest) << "a conflict saves nothing";

  // Takes only the id of the user to keep. The account to be bound is the one from the Bind just
  // before, so the two calls belong together in this order.
  const BindInfo forced = Await<BindInfo>(
      [&](auto done) { KelmSDKManager::Instance().ForceBindAccount(guest, std::move(done)); });
  ASSERT_EQ(forced.bindStatus, BindStatus::BIND_CODE_SUCC) << forced.bindMsg;
  EXPECT_EQ(forced.userInfo->userID, guest);
  EXPECT_EQ(forced.userInfo->loginType, Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(forced.userInfo->nickName, "Sandbox Player");
  EXPECT_EQ(Saved("UserType"), "9");
  EXPECT_EQ(accounts().CurrUserInfo, forced.userInfo);

  // Play Games now leads to the guest's user.
  KelmSDKManager::Instance().Logout({});
  // Before the forced bind this login led to `owner`; the player's link has moved to the guest.
  EXPECT_EQ(Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES).userInfo->userID, guest);
}

TEST_F(AccountTest, ABindFailsWhenTheSignInOrTheServerDoes) {
  Login(Type::LOGIN_BY_GUESTER);
  SignInWillBe(SignInAnswer::Cancel);
  const BindInfo cancelled = Bind(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(cancelled.bindStatus, BindStatus::BIND_CODE_FAILED);
  EXPECT_EQ(cancelled.bindMsg, "Canceled");

  // The sign-in works again, so the next failure can come from the server alone.
  SignInWillBe(SignInAnswer::Accept);
  server().Stop();
  const BindInfo offline = Bind(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(offline.bindStatus, BindStatus::BIND_CODE_FAILED);
  EXPECT_EQ(Saved("UserType"), "0");
  // The code is -1 because no answer came at all. Contains lets other errors stand beside this
  // one.
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              Contains(HasSubstr("OnBindAccount ==> BindAccount ==> CallBind2Server code -1")));
}

TEST_F(AccountTest, ALoginFailsWithTheServerOrThePlayServicesAndSavesNothing) {
  server().Stop();
  const LoginInfo offline = Login(Type::LOGIN_BY_GUESTER);
  EXPECT_EQ(offline.loginStatus, Status::LOGIN_STATUS_FAILED);
  EXPECT_THAT(offline.loginMsg, Not(IsEmpty()));
  EXPECT_EQ(Saved("UserID"), std::nullopt);
  // A failed first login leaves no current user, not even an empty record.
  EXPECT_EQ(accounts().CurrUserInfo, nullptr);

  const LoginInfo automatic = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
  EXPECT_EQ(automatic.loginStatus, Status::LOGIN_STATUS_FAILED)
      << "signed in to Play Games, but not at the server";
  EXPECT_EQ(Saved("UserType"), std::nullopt);

  server().Start();
  // The server now answers, but with something the SDK cannot use. That has to end in a failed
  // login and not in silence, which Await would report.
  server().Behave(PublisherServer::Behaviour::Rubbish);
  EXPECT_EQ(Login(Type::LOGIN_BY_GUESTER).loginStatus, Status::LOGIN_STATUS_FAILED);
  server().Behave(PublisherServer::Behaviour::Answering);

  test::FakeSystem outdated;
  // This value leads to the message about an update that is checked below.
  outdated.playServices = 2;
  platform::CurrentPhone().system = &outdated;
  const LoginInfo noServices = Login(Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  EXPECT_EQ(noServices.loginStatus, Status::LOGIN_STATUS_FAILED);
  EXPECT_EQ(noServices.loginMsg, "The Google Play Service needs to be updated.");
  // A failed login still hands out a record, which names the type that was tried.
  EXPECT_EQ(noServices.userInfo->loginType, Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
  // `outdated` lives on this test's stack, so the phone must let go of it before the test returns.
  platform::CurrentPhone().system = nullptr;
}

TEST_F(AccountTest, ANativeSignInLogsInAtTheServer) {
  const LoginInfo google = Login(Type::LOGIN_BY_GOOGLE);
  ASSERT_EQ(google.loginStatus, Status::LOGIN_STATUS_SUCC) << google.loginMsg;
  EXPECT_EQ(google.userInfo->loginType, Type::LOGIN_BY_GOOGLE);
  EXPECT_EQ(accounts().CurrUserInfo->nickName, "Sandbox Google User");

  SignInWillBe(SignInAnswer::Cancel);
  // Asks again without a logout: the earlier success does not spare the player the sign-in.
  const LoginInfo cancelled = Login(Type::LOGIN_BY_GOOGLE);
  EXPECT_EQ(cancelled.loginStatus, Status::LOGIN_STATUS_FAILED);
  // The native sign-in words its cancel differently from Play Games, whose bind above reports
  // "Canceled".
  EXPECT_EQ(cancelled.loginMsg, "cancel");
}

TEST_F(AccountTest, LogoutForgetsTheAccountButNotTheDevice) {
  const LoginInfo login = Login(Type::LOGIN_BY_GUESTER);
  // Noted before the logout, to compare with what is left after it.
  const std::string device = *Saved("DeviceID");
  int called = 0;
  KelmSDKManager::Instance().Logout([&] { ++called; });
  // Nothing runs between the call and this check, so the callback is called before Logout returns.
  EXPECT_EQ(called, 1);
  for (const char* key : {"LastLoginType", "UserID", "UserType"}) {
    EXPECT_EQ(Saved(key), std::nullopt) << key;
  }
  EXPECT_EQ(Saved("DeviceID"), device);
  // `login` holds the same record as the SDK, so the id vanishes here too. Code that needs it
  // later must copy the string.
  EXPECT_THAT(login.userInfo->userID, IsEmpty()) << "the shared record is cleared";
  EXPECT_FALSE(KelmSDKManager::Instance().IsCanAutoLogin());

  const LoginInfo again = Login(Type::LOGIN_BY_GUESTER);
  EXPECT_EQ(again.userInfo->userID, accounts().CurrUserInfo->userID);
  EXPECT_EQ(Saved("UserID"), again.userInfo->userID) << "the same device is the same guest again";
  EXPECT_EQ(Saved("DeviceID"), device);
}

TEST_F(AccountTest, DeletionRemovesTheUserOrSaysWhyNot) {
  // Without a login there is no id to delete, and the client itself refuses.
  const auto withoutUser = Delete();
  EXPECT_EQ(withoutUser.first, KelmDeleteStatus::DELETE_ACCOUNT_FAILED);
  EXPECT_EQ(withoutUser.second, "empty userID by client.");

  const std::string user = Login(Type::LOGIN_BY_GUESTER).userInfo->userID;
  server().Stop();
  EXPECT_EQ(Delete().first, KelmDeleteStatus::DELETE_ACCOUNT_FAILED);
  // The server could not be reached, so the user stays logged in and can try again.
  EXPECT_EQ(Saved("UserID"), user);

  // The server comes back where the SDK settings expect it, so the next request needs no new
  // address.
  server().Start();
  const auto deleted = Delete();
  EXPECT_EQ(deleted.first, KelmDeleteStatus::DELETE_ACCOUNT_SUCC);
  // The text is the reason after a failure, but the id of the deleted user after a success.
  EXPECT_EQ(deleted.second, user);
  EXPECT_EQ(Saved("UserID"), std::nullopt) << "a deleted account is logged out";
  EXPECT_NE(Login(Type::LOGIN_BY_GUESTER).userInfo->userID, user)
      << "the device is free again, and makes a new user";
}

TEST_F(AccountTest, TheLoginChannelsAreTheRemoteList) {
  EXPECT_THAT(accounts().AvailableLoginChannelList(),
              ElementsAre(Type::LOGIN_BY_GUESTER, Type::LOGIN_BY_GOOGLE))
      << "the default, before the remote configuration is there";

  // An empty `channels` stands for a list that cannot be read. Entries are the numbers of login
  // types: "0, 2 ,9" gives guest, Google and Play Games, with blanks around a number allowed,
  // while a word or an empty entry spoils the whole list.
  const struct {
    const char* remote;
    std::vector<Type> channels;
  } CASES[] = {
      {"0, 2 ,9",
       {Type::LOGIN_BY_GUESTER, Type::LOGIN_BY_GOOGLE, Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES}},
      {"9", {Type::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES}},
      {"0,two", {}},
      {"0,,2", {}},
  };
  for (const auto& expected : CASES) {
    // A launch for each case, so that the value activated in one does not reach the next.
    harness.Launch();
    // The value must be on the simulated server before InitializeSdk below starts the analytics. A
    // cast to a reference throws if the phone has another kind of remote configuration.
    dynamic_cast<sandbox::SandboxRemoteConfig&>(*platform::CurrentPhone().remoteConfig)
        .SetServerValue("loginChannels", expected.remote);
    KelmAnalyticsManager::Instance().InitializeSdk();
    // Until the remote values are active the default list would be returned, and the check would
    // say nothing about the case.
    ASSERT_TRUE(RunUntil([] { return KelmAnalyticsManager::Instance().remoteActive(); }));
    if (expected.channels.empty()) {
      EXPECT_THROW(accounts().AvailableLoginChannelList(), std::invalid_argument)
          << expected.remote;
    } else {
      EXPECT_EQ(accounts().AvailableLoginChannelList(), expected.channels) << expected.remote;
    }
  }
}

}  // namespace
}  // namespace Kelm
