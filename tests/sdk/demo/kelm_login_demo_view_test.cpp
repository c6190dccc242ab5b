/*
 * Drives the login panel through guest and Play Games logins, account binding, the account menu,
 * deletion and the failing paths. LoginDemoTest passes the phone's sign-in answer to DemoFixture,
 * and FailedLoginDemoTest reuses its helpers with a cancelled sign-in. Tests press buttons by name
 * or call the view directly, then check its fields, labels and toasts. The log helper uses up the
 * lines it reads, so each check covers only what was logged since the one before.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "sandbox/sign_in/sign_in_answer.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_toast.h"
#include "tests/sdk/demo/demo_fixture.h"

namespace {

using Kelm::KelmLoginDemoView;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// An empty reference counts as not shown, the same as an inactive object.
bool Shown(const engine::Ref<engine::Object>& object) {
  return object && object->activeInHierarchy();
}

class LoginDemoTest : public test::DemoFixture {
 protected:
  explicit LoginDemoTest(sandbox::SignInAnswer signIn = sandbox::SignInAnswer::Accept)
      : DemoFixture({.signIn = signIn}) {}

  KelmLoginDemoView& view() { return loginView(); }

  /// Opens the login screen, logs in with that button and waits for the game view.
  std::string LogIn(const char* button) {
    // This button is on the list, so a test that logs in a second time must first leave the panel
    // with ButtonEvent_Back.
    Press("ButtonEvent_ShowLoginScreen");
    harness.Step();
    Press(button);
    // A fatal assertion can't be used in a function that returns a value, so after a failed login
    // the user's ID is still returned as it stands.
    EXPECT_TRUE(RunUntil([&] { return Shown(view().mGameView); })) << "no login";
    return view()._userId;
  }

  /// Whether a line of the log so far holds the text; the lines are taken.
  bool LoggedLine(const std::string& text) {
    // The whole batch is taken before the search, so lines after a match are lost as well. Two
    // texts logged in the same span can't be found by two calls in a row.
    for (const std::string& line : Logged()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LoginDemoTest, OpensOnEitherScreen) {
  Press("ButtonEvent_Directlogin");
  harness.Step();
  EXPECT_TRUE(Shown(view().mNoLoginScreenView));
  EXPECT_FALSE(Shown(view().mLoginScreenView));
  // It starts when first opened, once the debug log is on.
  EXPECT_TRUE(LoggedLine("KelmLoginDemoView Start"));
  Press("ButtonEvent_Back");
  harness.Step();
  EXPECT_FALSE(view().object().activeInHierarchy());

  Press("ButtonEvent_ShowLoginScreen");
  harness.Step();
  EXPECT_TRUE(Shown(view().mLoginScreenView));
  EXPECT_FALSE(Shown(view().mNoLoginScreenView));
  EXPECT_TRUE(LoggedLine("Available login Type : LOGIN_BY_GUESTER"));
}

TEST_F(LoginDemoTest, AGuestLoginShowsTheAccountAndItsBindButtonsAndLogsNoToken) {
  const std::string userId = LogIn("ButtonEvent_GuestLogin");
  EXPECT_EQ(view().currAccountText->text(),
            "UserID : " + userId + " , loginType : LOGIN_BY_GUESTER");
  EXPECT_EQ(SceneToast(), "登陆成功");
  EXPECT_FALSE(Shown(view().mLoginScreenView));
  EXPECT_TRUE(Shown(view().bindAccountGP));
  EXPECT_TRUE(Shown(view().bindAccountPGS));
  EXPECT_FALSE(Shown(view().forceBind01));
  EXPECT_FALSE(Shown(view().forceBind02));

  const std::string token = KelmSDKManager::Instance().GetCurrAccountInfo()->token;
  // An empty token would be a substring of every line, so the log checks below mean something only
  // with a real one.
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(view()._token, token);
  // Each level is taken separately. Nothing has read the log earlier in this test, so the lines of
  // the login itself are included.
  for (const engine::LogLevel level : {engine::LogLevel::Info, engine::LogLevel::Warning}) {
    EXPECT_THAT(Logged(level), Not(Contains(HasSubstr(token))));
  }
}

TEST_F(LoginDemoTest, GettingTheAccountBeforeAnyLoginDoesNothing) {
  Logged();
  // Called on the view directly, because the panel is still closed and offers no button to press.
  view().ButtonEvent_GetCurrentAccount();
  EXPECT_EQ(view().currAccountText->text(), "No account yet");
  EXPECT_FALSE(LoggedLine("ButtonEvent_GetCurrentAccount"));
}

TEST_F(LoginDemoTest, ABindConflictOffersBothUsersAndTheSecondIsBoundWithForce) {
  // The Play Games player gets a user of its own; then a guest asks to bind it.
  LogIn("ButtonEvent_PGSLogin");
  Press("ButtonEvent_Logout");
  harness.Run(0.5);
  Press("ButtonEvent_Back");
  const std::string guest = LogIn("ButtonEvent_GuestLogin");
  Press("bindAccountPGS");
  ASSERT_TRUE(RunUntil([&] { return Shown(view().forceBind02); }));

  // A copy, so that the expected IDs stay fixed whatever the forced bind does to the view's own
  // list.
  const std::vector<std::string> ids = view().userIDs;
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_THAT(ids, Contains(guest));
  EXPECT_EQ(view().bindAccountText->text(), "UserID1 : " + ids[0] + " , UserID2 : " + ids[1]);
  EXPECT_TRUE(Shown(view().forceBind01));
  EXPECT_FALSE(Shown(view().bindAccountGP));
  EXPECT_FALSE(Shown(view().bindAccountPGS));

  Logged();
  Press("forceBind02");
  EXPECT_TRUE(RunUntil([&] { return LoggedLine("绑定回调 bindStatus:BIND_CODE_SUCC"); }));
  EXPECT_EQ(KelmSDKManager::Instance().GetCurrAccountInfo()->userID, ids[1]);
  // Depends on which user came second. If ids[1] is the guest who is logged in, the account stays
  // and the bind is reported; if it is the Play Games user, the toast tells of a switch of
  // accounts.
  EXPECT_EQ(SceneToast(), ids[1] == guest ? "绑定成功" : "切换账号");
}

TEST_F(LoginDemoTest, AForceBindButtonWithoutItsUserDoesNothing) {
  LogIn("ButtonEvent_GuestLogin");
  // Feeds the view's callback a made-up conflict, which allows lists of users shorter than the two
  // of a real one. With fewer than two, the label reads "null", yet the first button is shown.
  const auto conflict = [this](std::vector<std::string> ids) {
    Kelm::BindInfo info;
    info.bindStatus = Kelm::KelmBindAccountStatus::BIND_CODE_SELECT;
    info.userIDs = std::move(ids);
    view()._bindAccountCallback(info);
    EXPECT_EQ(view().bindAccountText->text(), "null");
    ASSERT_TRUE(Shown(view().forceBind01));
  };
  // Whether a press has started a bind: each bind reports its click to analytics.
  const auto binds = [this] { return Events("Click_Bind").size(); };

  conflict({});
  Logged();
  Press("forceBind01");
  Press("forceBind02");
  harness.Run(1);
  // Proves that the presses reached their handler, so the zero below comes from the absent users
  // and not from a missed tap.
  EXPECT_THAT(Logged(), Contains(HasSubstr("ButtonEvent_ForceBindAccount")));
  EXPECT_EQ(binds(), 0u);

  // With one user named, the first button binds with force for that user; the second has none.
  conflict({"100077"});
  // The list has an entry at index 0 but none at index 1. The second button goes first, while the
  // count is still 0, so that any bind it started would show.
  Press("forceBind02");
  harness.Run(1);
  EXPECT_EQ(binds(), 0u);
  Press("forceBind01");
  EXPECT_TRUE(RunUntil([&] { return binds() > 0; }));
}

TEST_F(LoginDemoTest, OpensTheAccountMenuAndDeletesTheAccount) {
  const std::string userId = LogIn("ButtonEvent_GuestLogin");
  Press("ButtonEvent_OnOpenAccountMenu");
  PressOnPhone("Close");
  EXPECT_TRUE(RunUntil([&] {
    // The predicate takes lines on every pass, which does no harm here as it looks for a single
    // text.
    return LoggedLine("account menu switchAccount:False  deleteaAccount:False userId:" + userId);
  }));

  Press("ButtonEvent_DeleteAccount");
  EXPECT_TRUE(RunUntil(
      [&] { return LoggedLine("Delete account callback status:DELETE_ACCOUNT_SUCCmsg:"); }));
}

TEST_F(LoginDemoTest, EveryTextFitsItsBoxOnEachScreen) {
  // The longest texts that the panel and the toast are given.
  const std::string toast =
      "绑定失败 The account could not be bound: the server did not answer in time";
  // Set before any screen is opened, so each pass below measures the labels with these texts,
  // unless opening a screen replaces them.
  view().currAccountText->SetText(
      "UserID : 1000000001 , loginType : LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO");
  view().bindAccountText->SetText("UserID1 : 1000000001 , UserID2 : 1000000002");
  demo().mPurchaseBtn->SetText("购买失败");
  const std::pair<const char*, std::function<void()>> screens[] = {
      {"the list", [] {}},
      {"the login screen", [&] { view().OpenWithLoginScreen(true); }},
      {"the direct logins", [&] { view().OpenWithLoginScreen(false); }},
      {"the account", [&] { view().EnterGame(); }},
  };
  for (const auto& [screen, open] : screens) {
    SCOPED_TRACE(screen);
    open();
    Kelm::KelmToast::ShowToast(toast);
    harness.Run(0.2);
    // Makes sure that the toast is up with its long text, so that its label is among those
    // measured.
    ASSERT_EQ(SceneToast(), toast);
    for (const engine::Ref<engine::Label>& label :
         engine::Scenes::Find("Canvas")->FindAllBelow<engine::Label>()) {
      // Labels of screens that are closed now are left to the pass that opens them.
      if (!label->object().activeInHierarchy()) continue;
      EXPECT_TRUE(label->Layout().fits())
          << label->object().parent()->name() << ": " << label->text();
    }
  }
}

class FailedLoginDemoTest : public LoginDemoTest {
 protected:
  // Cancelling affects the Play Games sign-in but not a guest login, which a test below relies on
  // to reach the bind buttons.
  FailedLoginDemoTest() : LoginDemoTest(sandbox::SignInAnswer::Cancel) {}
};

TEST_F(FailedLoginDemoTest, AFailedLoginToastsAndReopensTheLoginScreen) {
  Press("ButtonEvent_ShowLoginScreen");
  harness.Step();
  Press("ButtonEvent_PGSLogin");
  ASSERT_TRUE(RunUntil([&] { return SceneToast().starts_with("登陆失败:"); }));
  // Longer than the bare prefix, so some message must follow it, whatever its words.
  EXPECT_GT(SceneToast().size(), std::string("登陆失败:").size()) << "with the message";
  EXPECT_TRUE(Shown(view().mLoginScreenView));
  EXPECT_FALSE(Shown(view().mGameView));
  EXPECT_TRUE(view()._userId.empty());
}

TEST_F(FailedLoginDemoTest, AFailedBindToastsItsMessageAndKeepsTheBindButtons) {
  LogIn("ButtonEvent_GuestLogin");
  Press("bindAccountPGS");
  // The toast of the guest login has other words, so it can't end this wait early.
  ASSERT_TRUE(RunUntil([&] { return SceneToast().starts_with("绑定失败 "); })) << SceneToast();
  EXPECT_GT(SceneToast().size(), std::string("绑定失败 ").size()) << "with the message";
  EXPECT_TRUE(Shown(view().bindAccountPGS));
  EXPECT_FALSE(Shown(view().forceBind01));
  EXPECT_EQ(view().bindAccountText->text(), "null");
}

}  // namespace
