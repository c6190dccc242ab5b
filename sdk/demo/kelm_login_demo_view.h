#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "sdk/core/kelm_account_types.h"

namespace Kelm {

/// The login panel of the demonstration screen. It signs in by every channel, binds an external
/// account to the current user (letting the player pick one of two users that both claim it),
/// logs out, deletes the account and opens the phone's account menu. Results go to the logs, to
/// its two text labels and to the screen's toast.
class KelmLoginDemoView : public engine::Component {
 public:
  /// Builds the panel on `panel`, hidden until it is opened.
  static KelmLoginDemoView& Build(engine::Object& panel);

  /// Opens the panel on the login screen, or without one on the screen of direct logins.
  void OpenWithLoginScreen(bool hasLoginScreen);
  /// Shows the screen of a player who is logged in.
  void EnterGame();
  void SetCurrAccountText();
  void SetBindAccountText();
  /// Shows the bind buttons that suit the current account's login type.
  void RefershBindBtns();

  // The buttons.

  void ButtonEvent_Back();
  void ButtonEvent_GuestLogin();
  void ButtonEvent_GoogleLogin();
  void ButtonEvent_FBLogin();
  void ButtonEvent_AppleLogin();
  void ButtonEvent_AutoLogin();
  void ButtonEvent_PGSLogin();
  void ButtonEvent_PGSAutoLogin();
  void ButtonEvent_GameCenterLogin();
  void ButtonEvent_GameCenterAutoLogin();
  void ButtonEvent_BindGPAccount();
  void ButtonEvent_BindAppleAccount();
  void ButtonEvent_BindPGSAccount();
  /// Binds with force for the first of the two users that claim the account.
  void ButtonEvent_ForceBindAccount01();
  /// Binds with force for the second.
  void ButtonEvent_ForceBindAccount02();
  void ButtonEvent_Logout();
  void ButtonEvent_DeleteAccount();
  void ButtonEvent_GetCurrentAccount();
  void ButtonEvent_OnOpenAccountMenu();
  void ButtonEvent_OnOpenAccountMenuGPGame();

  // The panel's screens, buttons and labels.

  engine::Ref<engine::Object> mLoginScreenView;
  engine::Ref<engine::Object> mNoLoginScreenView;
  engine::Ref<engine::Object> mGameView;
  engine::Ref<engine::Object> bindAccountGP;
  engine::Ref<engine::Object> bindAccountApple;
  engine::Ref<engine::Object> bindAccountPGS;
  engine::Ref<engine::Object> forceBind01;
  engine::Ref<engine::Object> forceBind02;
  engine::Ref<engine::Label> currAccountText;
  engine::Ref<engine::Label> bindAccountText;

  bool hasLoginScreen = false;
  /// The last successful login.
  std::string _userId;
  std::string _token;
  KelmLoginType _userType = KelmLoginType::LOGIN_BY_GUESTER;
  std::function<void(const LoginInfo&)> _loginAction;
  std::function<void(const BindInfo&)> _bindAccountCallback;
  /// The two users of a bind conflict.
  std::vector<std::string> userIDs;

 protected:
  void OnStarted() override;

 private:
  void OnLogin(const LoginInfo& info);
  void OnBind(const BindInfo& info);
  void Login(KelmLoginType type);
  void Bind(KelmLoginType type);
  /// Binds with force for the user at `index` of a conflict; nothing when there is none there.
  void ForceBind(size_t index);
  void OpenAccountMenu(KelmLoginType type);
  void HideBindButtons();
  void ShowForceBindButtons(bool shown);
};

}  // namespace Kelm
