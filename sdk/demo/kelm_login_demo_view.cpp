/*
 * Drives the login panel: it starts logins, account bindings and account menus through the SDK and
 * shows their answers. The login buttons that name a channel go through Login to OnLogin, and the
 * binding buttons go through Bind or ForceBind to OnBind. A successful login stores the user and
 * switches to the game view, while a failed one returns to the screen variant opened last. When a
 * binding finds a conflict, OnBind keeps the candidate users in userIDs, and the two forced
 * binding buttons pick from that list by index.
 */
#include "sdk/demo/kelm_login_demo_view.h"

#include <fmt/core.h>
#include <fmt/ranges.h>

#include "engine/core/log.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_toast.h"

namespace Kelm {

using engine::Log;
using engine::OwnedBy;

namespace {

const char* Bool(bool value) { return value ? "True" : "False"; }

KelmSDKManager& Sdk() { return KelmSDKManager::Instance(); }

// Skips references that are not set, so a panel built without some button or view still works with
// the methods below.
void SetActive(const engine::Ref<engine::Object>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

// The two callbacks are made once and handed to each later Login, Bind and ForceBind call, so this
// has to run before those buttons are used. OwnedBy ties them to the panel: an answer that comes
// after it is gone is dropped.
void KelmLoginDemoView::OnStarted() {
  KelmDebugger::LogDebug("KelmLoginDemoView Start");
  _loginAction = OwnedBy(*this, [this](const LoginInfo& info) { OnLogin(info); });
  _bindAccountCallback = OwnedBy(*this, [this](const BindInfo& info) { OnBind(info); });
}

void KelmLoginDemoView::OpenWithLoginScreen(bool withLoginScreen) {
  // Kept for OnLogin, which reopens the same variant after a failure.
  hasLoginScreen = withLoginScreen;
  object().SetActive(true);
  // All three inner views are hidden first, so that whichever was open before, just one is visible
  // afterwards.
  SetActive(mLoginScreenView, false);
  SetActive(mNoLoginScreenView, false);
  SetActive(mGameView, false);
  RefershBindBtns();
  if (!hasLoginScreen) {
    SetActive(mNoLoginScreenView, true);
    return;
  }
  SetActive(mLoginScreenView, true);
  // The list of channels is only logged; it does not decide which login buttons are shown.
  for (const KelmLoginType type : Sdk().AvailableLoginChannelList()) {
    KelmDebugger::LogDebug(fmt::format("Available login Type : {}", LoginTypeName(type)));
  }
}

// Activates the panel itself as well as the game view, since the player may have closed it with
// Back while the login was still under way.
void KelmLoginDemoView::EnterGame() {
  object().SetActive(true);
  SetActive(mLoginScreenView, false);
  SetActive(mNoLoginScreenView, false);
  SetActive(mGameView, true);
}

void KelmLoginDemoView::SetCurrAccountText() {
  const std::shared_ptr<UserInfo> user = Sdk().GetCurrAccountInfo();
  // With nobody logged in the label keeps its earlier text.
  if (!user || !currAccountText) return;
  currAccountText->SetText(
      fmt::format("UserID : {} , loginType : {}", user->userID, LoginTypeName(user->loginType)));
}

void KelmLoginDemoView::SetBindAccountText() {
  if (!bindAccountText) return;
  // The text has room for exactly two users, the two sides of a binding conflict; a list of
  // another length shows "null". With "17" and "42" it reads "UserID1 : 17 , UserID2 : 42".
  if (userIDs.size() == 2) {
    bindAccountText->SetText(fmt::format("UserID1 : {} , UserID2 : {}", userIDs[0], userIDs[1]));
  } else {
    bindAccountText->SetText("null");
  }
}

// Chooses the binding buttons from the account the SDK holds now. A guest is offered bindings,
// while a user of any other login type gets none. Without an account it returns early and leaves
// all buttons as they are.
void KelmLoginDemoView::RefershBindBtns() {
  const std::shared_ptr<UserInfo> user = Sdk().GetCurrAccountInfo();
  if (!user) return;
  // A conflict left from an earlier binding no longer applies, so the forced buttons go in both
  // cases.
  ShowForceBindButtons(false);
  if (user->loginType == KelmLoginType::LOGIN_BY_GUESTER) {
    SetActive(bindAccountGP, true);
    SetActive(bindAccountPGS, true);
  } else {
    HideBindButtons();
  }
}

// The buttons

void KelmLoginDemoView::ButtonEvent_Back() {
  KelmDebugger::LogDebug("ButtonEvent_ShowLoginScreen");
  // Only hides the panel: the account stays logged in and a running request goes on.
  object().SetActive(false);
}

// This and the other channel buttons differ only in the type they hand to Login; the answers all
// meet in OnLogin, which reads the type from the user information.
void KelmLoginDemoView::ButtonEvent_GuestLogin() {
  KelmDebugger::LogDebug("ButtonEvent_GuestLogin");
  Login(KelmLoginType::LOGIN_BY_GUESTER);
}

void KelmLoginDemoView::ButtonEvent_GoogleLogin() {
  KelmDebugger::LogDebug("ButtonEvent_GoogleLogin");
  Login(KelmLoginType::LOGIN_BY_GOOGLE);
}

void KelmLoginDemoView::ButtonEvent_FBLogin() {
  KelmDebugger::LogDebug("ButtonEvent_FBLogin");
  Login(KelmLoginType::LOGIN_BY_FACEBOOK);
}

void KelmLoginDemoView::ButtonEvent_AppleLogin() {
  KelmDebugger::LogDebug("ButtonEvent_AppleLogin");
  Login(KelmLoginType::LOGIN_BY_Apple);
}

void KelmLoginDemoView::ButtonEvent_AutoLogin() {
  KelmDebugger::LogDebug("ButtonEvent_AutoLogin");
  Sdk().AutoLogin({});
}

void KelmLoginDemoView::ButtonEvent_PGSLogin() {
  Log::Info("PGS Login start");
  Login(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
}

void KelmLoginDemoView::ButtonEvent_PGSAutoLogin() {
  Log::Info("PGS Auto Login start");
  Login(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO);
}

void KelmLoginDemoView::ButtonEvent_GameCenterLogin() {
  Log::Info("GameCenter Login start");
  Login(KelmLoginType::LOGIN_BY_GAMECENTER);
}

void KelmLoginDemoView::ButtonEvent_GameCenterAutoLogin() {
  Log::Info("GameCenter Auto Login start");
  Login(KelmLoginType::LOGIN_BY_GAMECENTER_AUTO);
}

void KelmLoginDemoView::ButtonEvent_BindGPAccount() {
  KelmDebugger::LogDebug("ButtonEvent_BindAccount");
  Bind(KelmLoginType::LOGIN_BY_GOOGLE);
}

void KelmLoginDemoView::ButtonEvent_BindAppleAccount() {
  KelmDebugger::LogDebug("ButtonEvent_BindAppleAccount");
  Bind(KelmLoginType::LOGIN_BY_Apple);
}

void KelmLoginDemoView::ButtonEvent_BindPGSAccount() {
  KelmDebugger::LogDebug("ButtonEvent_BindPGSAccount");
  Bind(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
}

// The two forced buttons stand for userIDs[0] and userIDs[1], the same order in which
// SetBindAccountText lists them as UserID1 and UserID2.
void KelmLoginDemoView::ButtonEvent_ForceBindAccount01() {
  KelmDebugger::LogDebug("ButtonEvent_ForceBindAccount");
  ForceBind(0);
}

void KelmLoginDemoView::ButtonEvent_ForceBindAccount02() {
  KelmDebugger::LogDebug("ButtonEvent_ForceBindAccount");
  ForceBind(1);
}

void KelmLoginDemoView::ButtonEvent_Logout() {
  KelmDebugger::LogDebug("ButtonEvent_Logout");
  Sdk().Logout({});
}

void KelmLoginDemoView::ButtonEvent_DeleteAccount() {
  KelmDebugger::LogDebug("ButtonEvent_DeleteAccount");
  // The answer is only logged and changes nothing on the panel.
  Sdk().DeleteAccount(OwnedBy(*this, [](KelmDeleteStatus status, const std::string& msg) {
    KelmDebugger::LogDebug(
        fmt::format("Delete account callback status:{}msg:{}", DeleteStatusName(status), msg));
  }));
}

void KelmLoginDemoView::ButtonEvent_GetCurrentAccount() {
  // Asks the SDK for the account instead of reading the copy in _userId, so it shows the SDK's
  // present state.
  const std::shared_ptr<UserInfo> user = Sdk().GetCurrAccountInfo();
  if (!user) return;
  Log::Info("ButtonEvent_GetCurrentAccount, userID :{} , loginType : {}", user->userID,
            LoginTypeName(user->loginType));
  SetCurrAccountText();
}

void KelmLoginDemoView::ButtonEvent_OnOpenAccountMenu() {
  Log::Info("ButtonEvent_OnOpenAccountMenu");
  OpenAccountMenu(KelmLoginType::LOGIN_BY_GOOGLE);
}

void KelmLoginDemoView::ButtonEvent_OnOpenAccountMenuGPGame() {
  Log::Info("ButtonEvent_OnOpenAccountMenuGPGame");
  OpenAccountMenu(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES);
}

// The answers

void KelmLoginDemoView::OnLogin(const LoginInfo& info) {
  // The token is the player's credential and stays out of the log.
  const std::string userId = info.userInfo ? info.userInfo->userID : "";
  // An answer may carry no user information, as a failure can. It is then treated as a guest with
  // an empty id, which keeps the log line and the code below free of null checks.
  const KelmLoginType type =
      info.userInfo ? info.userInfo->loginType : KelmLoginType::LOGIN_BY_GUESTER;
  Log::Info("登陆回调 loginStatus:{} loginType:{} loginMsg:{} userID:{}",
            LoginStatusName(info.loginStatus), LoginTypeName(type), info.loginMsg, userId);
  // These ids come from the SDK's own attempt at binding during login. They are logged and not
  // copied to the member userIDs, so they do not feed the forced buttons.
  if (!info.userIDs.empty()) {
    Log::Info("登陆成功了，sdk尝试了自动绑定， userIds = {}", fmt::join(info.userIDs, ","));
  }
  // Any status but success clears the remembered user, so that no id or token of an earlier login
  // remains. The message is shown before the panel goes back to its login view.
  if (info.loginStatus != KelmLoginStatus::LOGIN_STATUS_SUCC) {
    _userId.clear();
    _token.clear();
    _userType = KelmLoginType::LOGIN_BY_GUESTER;
    KelmToast::ShowToast("登陆失败:" + info.loginMsg);
    OpenWithLoginScreen(hasLoginScreen);
    return;
  }
  // OnBind compares later answers with this id to tell a binding of the same user from a switch to
  // another.
  _userId = userId;
  _userType = type;
  _token = info.userInfo ? info.userInfo->token : "";
  EnterGame();
  KelmToast::ShowToast("登陆成功");
  // The account text and the binding buttons are both refreshed from the SDK's current account,
  // not from this answer.
  SetCurrAccountText();
  RefershBindBtns();
}

void KelmLoginDemoView::OnBind(const BindInfo& info) {
  const std::string userId = info.userInfo ? info.userInfo->userID : "";
  const KelmLoginType type =
      info.userInfo ? info.userInfo->loginType : KelmLoginType::LOGIN_BY_GUESTER;
  Log::Info("绑定回调 bindStatus:{} loginType:{} bindMsg:{} userID:{} userIDs:{}",
            BindStatusName(info.bindStatus), LoginTypeName(type), info.bindMsg, userId,
            fmt::join(info.userIDs, ","));
  switch (info.bindStatus) {
    case KelmBindAccountStatus::BIND_CODE_SUCC:
      KelmDebugger::LogDebug("绑定回调 - 绑定成功");
      // The same id means that the new login was attached to the current user: with _userId "17",
      // an answer for "17" is a binding, and one for "42" is a change of user.
      if (userId == _userId) {
        ShowForceBindButtons(false);
        HideBindButtons();
        SetBindAccountText();
        KelmToast::ShowToast("绑定成功");
      } else {
        // The SDK has switched to the account's other user.
        KelmDebugger::LogDebug(
            fmt::format("绑定回调 - 绑定成功 - 重新登陆 userId:{} _userId:{}", userId, _userId));
        KelmToast::ShowToast("切换账号");
      }
      break;
    // The login to be bound already belongs to another user, and the player has to choose which
    // one to keep.
    case KelmBindAccountStatus::BIND_CODE_SELECT:
      KelmDebugger::LogDebug("绑定回调 - 选择界面");
      // Stored before the text is set, because SetBindAccountText reads this list, and ForceBind
      // reads it again when a button is pressed.
      userIDs = info.userIDs;
      ShowForceBindButtons(true);
      HideBindButtons();
      SetBindAccountText();
      break;
    // Any other status is a failure: only the toast appears and the buttons stay, so the player
    // can try again.
    default:
      KelmToast::ShowToast("绑定失败 " + info.bindMsg);
      break;
  }
}

void KelmLoginDemoView::Login(KelmLoginType type) { Sdk().Login(type, _loginAction); }

void KelmLoginDemoView::Bind(KelmLoginType type) { Sdk().BindAccount(type, _bindAccountCallback); }

// The index is checked against the latest conflict: with one stored id, index 0 binds and index 1
// does nothing, and before any conflict both do nothing.
void KelmLoginDemoView::ForceBind(size_t index) {
  // Each button stands for one user of the conflict; a button whose user the server did not name
  // has nobody to bind.
  if (index >= userIDs.size()) return;
  // The login type comes from the SDK, which holds the one of the binding under way; the forced
  // buttons know only which user was chosen. The answer returns to OnBind like that of a first
  // attempt.
  Sdk().BindAccount(Sdk().bindLoginType, KelmBindType::FORCE, userIDs[index], _bindAccountCallback);
}

// Both menu buttons share this path and differ in the type. The choice made in the menu is only
// written to the log.
void KelmLoginDemoView::OpenAccountMenu(KelmLoginType type) {
  Sdk().OpenAccountMenu(
      type, OwnedBy(*this, [](bool switchAccount, bool deleteAccount, const std::string& userId) {
        KelmDebugger::LogDebug(
            fmt::format("account menu switchAccount:{}  deleteaAccount:{} userId:{}",
                        Bool(switchAccount), Bool(deleteAccount), userId));
      }));
}

// Counterpart of ShowForceBindButtons: during a conflict these ordinary buttons give way to the
// forced pair, and after a successful binding both sets are hidden.
void KelmLoginDemoView::HideBindButtons() {
  SetActive(bindAccountGP, false);
  SetActive(bindAccountApple, false);
  SetActive(bindAccountPGS, false);
}

void KelmLoginDemoView::ShowForceBindButtons(bool shown) {
  SetActive(forceBind01, shown);
  SetActive(forceBind02, shown);
}

}  // namespace Kelm
