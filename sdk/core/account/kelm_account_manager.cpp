/*
 * Logs the player in, binds outside accounts to the current user, and handles logout, deletion and
 * the profile. A login first obtains an identity from the device id, Play Games or the native
 * layer, then posts it to the server, whose reply sets the saved user and CurrUserInfo before the
 * app's callback hears of it. Binding takes the same path with callbacks of its own. The pending
 * callbacks and the mLogin fields hold a single request, so a new login or bind replaces what an
 * unfinished one left there. The user id and type in the preferences are what later requests send.
 */
#include "sdk/core/account/kelm_account_manager.h"

#include <cctype>
#include <stdexcept>
#include <utility>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "platform/games_sign_in.h"
#include "platform/phone.h"
#include "sdk/core/kelm_app_signature_util.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_interface_android.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {

using Json = nlohmann::ordered_json;
using engine::Ref;

namespace {

constexpr const char* LOGIN_PATH = "/pnex/user/login";
constexpr const char* BIND_PATH = "/pnex/user/bind";
constexpr const char* DELETE_PATH = "/pnex/user/delete";
constexpr const char* DETAIL_PATH = "/vqt/user/detail";
constexpr const char* UPDATE_PATH = "/vqt/user/update";
constexpr const char* PGS_DISPLAY_NAME = "PGS_DisplayName";
/// A reply of success that names no user is a failure: its user would be no one, and share the
/// profile of every other such one.
constexpr const char* NO_USER_ID = "The server's reply names no user";
constexpr const char* FIRST_LOGIN = "Login_CreateKelmUserid_IfFirst";
constexpr const char* FIRST_LOGIN_RESULT = "Login_CreateKelmUserid_IfFirst_Result";
constexpr const char* PLAY_SERVICES_OUTDATED = "The Google Play Service needs to be updated.";
constexpr const char* BIND_LOGIN_FAILED = "bind error from login :";
constexpr const char* DEFAULT_LOGIN_CHANNELS = "0,2";

void Track(const std::string& name, Json params) {
  KelmAnalyticsManager::Instance().TrackEvent(name, params, TrackEventPlatform::All);
}

std::string Account(KelmLoginType type) { return KelmAccountManager::GetLoginTypeString(type); }

// Writes through userInfo without creating it, so it counts on a new LoginInfo bringing its own.
LoginInfo FailedLogin(KelmLoginType type, std::string message) {
  LoginInfo login;
  login.loginStatus = KelmLoginStatus::LOGIN_STATUS_FAILED;
  login.loginMsg = std::move(message);
  login.userInfo->loginType = type;
  return login;
}

std::shared_ptr<UserInfo> CopyOf(const UserInfo& user) { return std::make_shared<UserInfo>(user); }

}  // namespace

// Posts to the server and passes the reply on only while this manager still exists. That is why
// the callbacks given to it here may capture a plain this.
template <class T>
void KelmAccountManager::Post(const char* path, const Json& params,
                              std::function<void(int, const std::string&, const T&)> reply) {
  KelmServer::Instance().Post<T>(
      path, params,
      [self = Ref(*this), reply = std::move(reply)](int code, std::string msg, T data) {
        if (self) reply(code, msg, data);
      });
}

std::string KelmAccountManager::GetLoginTypeString(KelmLoginType type) {
  switch (type) {
    case KelmLoginType::LOGIN_BY_GUESTER:
      return "Guest";
    case KelmLoginType::LOGIN_BY_EMAIL:
      return "Email";
    case KelmLoginType::LOGIN_BY_GOOGLE:
      return "Google";
    case KelmLoginType::LOGIN_BY_FACEBOOK:
      return "Facebook";
    case KelmLoginType::LOGIN_BY_Apple:
      return "Apple";
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
    // The automatic and the manual sign-in share one name, so analytics doesn't tell them apart by
    // account.
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
      return "GPGame";
    case KelmLoginType::LOGIN_BY_GAMECENTER:
    case KelmLoginType::LOGIN_BY_GAMECENTER_AUTO:
      return "GameCenter";
    default:
      return "Unknow";
  }
}

// Login

void KelmAccountManager::Login(KelmLoginType type, LoginCallback callback) {
  KelmAnalyticsManager::Instance().LogEvent("FingerPrint", "SHA1",
                                            KelmSDKManager::Instance().GetFingerPrint());
  // Stored before the switch, because a branch may answer from inside this call, as when Play
  // services are missing.
  mLoginResultCallback_ = std::move(callback);
  // Saved before the outcome is known, so AutoLogin repeats the last type tried, even one that
  // failed. A nested guest login below overwrites it with the guest type.
  KelmTools::SavePrefsInt(staticSaveKey_LastLoginType, static_cast<int>(type));

  switch (type) {
    case KelmLoginType::LOGIN_BY_GUESTER:
      if (KelmTools::HasKey(staticSaveKey_DeviceID)) {
        GuestLogin(KelmTools::GetPrefsString(staticSaveKey_DeviceID));
      } else {
        // The callback goes into its slot before the id is asked for, so that the answer finds it
        // there. The id is saved on arrival, and later guest logins take the branch above.
        KelmNativeCallback::mGetDeviceIDCallback() = [self = Ref(*this)](const RspGaid& rsp) {
          if (self) self->GotDeviceIDCallback(rsp);
        };
        KelmNativeInterface::Instance().GetDeviceID();
      }
      break;
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
    case KelmLoginType::LOGIN_BY_GAMECENTER:
      ManuallyAuthenticate([this](const LoginInfo& info) { ThirdLoginCallback(info); });
      break;
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
    case KelmLoginType::LOGIN_BY_GAMECENTER_AUTO:
      // Without a saved type the default -1 counts as no account and leads to Play Games. A saved
      // 0 is a guest and takes the other branch.
      if (KelmTools::GetPrefsInt(staticSaveKey_UserType, -1) != 0) {
        // No account yet, or not a guest's: sign in to Play Games, and be a guest without it.
        ManuallyAuthenticate([this, callback = mLoginResultCallback_](const LoginInfo& info) {
          if (info.loginStatus == KelmLoginStatus::LOGIN_STATUS_SUCC) {
            ThirdLoginCallback(info);
          } else {
            Login(KelmLoginType::LOGIN_BY_GUESTER, callback);
          }
        });
      } else {
        // A saved guest logs in as before and is bound to Play Games afterwards.
        IsAutoBind = true;
        Login(KelmLoginType::LOGIN_BY_GUESTER, mLoginResultCallback_);
      }
      break;
    default:
      KelmNativeInterface::Instance().Login(type, [self = Ref(*this)](const LoginInfo& info) {
        if (self) self->ThirdLoginCallback(info);
      });
      break;
  }

  // For a saved guest in the automatic branch, the nested Login passes here first, so Login_Enter
  // is sent for Guest and then for GPGame.
  if (KelmTools::IfFirstCheckPrefs(FIRST_LOGIN)) {
    Track("Login_CreateKelmUserid", {{"Account", Account(type)}});
  }
  Track("Login_Enter", {{"Account", Account(type)}});
}

void KelmAccountManager::AutoLogin(LoginCallback callback) {
  // With nothing saved the type falls back to 0; IsCanAutoLogin tells whether a login type was
  // really saved.
  Login(static_cast<KelmLoginType>(KelmTools::GetPrefsInt(staticSaveKey_LastLoginType, 0)),
        std::move(callback));
}

bool KelmAccountManager::IsCanAutoLogin() { return KelmTools::HasKey(staticSaveKey_LastLoginType); }

// Gives 0 both for a guest and when no type is saved. Login needs to tell these apart and so reads
// the preference with -1 as its default.
KelmLoginType KelmAccountManager::GetAccountType() {
  return static_cast<KelmLoginType>(KelmTools::GetPrefsInt(staticSaveKey_UserType, 0));
}

void KelmAccountManager::GuestLogin(const std::string& deviceId) {
  // The device id stands in for an outside account's id. The nickname stays empty, which later
  // makes ServerLoginCallback fetch the profile instead of writing it.
  UserInfo guest;
  guest.loginType = KelmLoginType::LOGIN_BY_GUESTER;
  guest.userID = deviceId;
  LoginByServer(guest);
}

void KelmAccountManager::GotDeviceIDCallback(const RspGaid& rspGaid) {
  const std::string id = rspGaid.GetDeviceId();
  // Saved before the login, so that later guest logins send the same id and don't ask the native
  // layer again. Logout leaves this key in place.
  KelmTools::SavePrefsString(staticSaveKey_DeviceID, id);
  GuestLogin(id);
}

void KelmAccountManager::ManuallyAuthenticate(LoginCallback callback) {
  SignIn(true, std::move(callback));
}

void KelmAccountManager::Authenticate(LoginCallback callback) {
  SignIn(false, std::move(callback));
}

void KelmAccountManager::SignIn(bool manually, LoginCallback callback) {
  platform::GamesSignIn* games = platform::CurrentPhone().gamesSignIn;
  if (!games || !KelmGoogleServerUtils::IsGooglePlayServicesAvailable()) {
    // Answers from inside this call, so whatever the callback relies on must be set before SignIn
    // is called.
    callback(
        FailedLogin(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES, PLAY_SERVICES_OUTDATED));
    return;
  }
  auto done = [this, manually, callback = std::move(callback)](platform::SignInStatus status) {
    OnSignedIn(manually, status, callback);
  };
  if (manually) {
    games->ManuallyAuthenticate(*this, std::move(done));
  } else {
    games->Authenticate(*this, std::move(done));
  }
}

// Turns the result of Play Games into a LoginInfo. SignIn has already checked that gamesSignIn is
// there, so it is used here without a test.
void KelmAccountManager::OnSignedIn(bool manually, platform::SignInStatus status,
                                    const LoginCallback& callback) {
  platform::GamesSignIn& games = *platform::CurrentPhone().gamesSignIn;
  LoginInfo info;
  info.loginStatus = status == platform::SignInStatus::Success
                         ? KelmLoginStatus::LOGIN_STATUS_SUCC
                         : KelmLoginStatus::LOGIN_STATUS_FAILED;
  info.loginMsg = platform::StatusName(status);
  // The type is the plain one for automatic sign-ins too, so the server sees a single user type
  // for Play Games.
  info.userInfo->loginType = KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES;
  info.userInfo->userID = games.PlayerId();
  info.userInfo->nickName = games.DisplayName();
  info.userInfo->photoUrl = games.PictureUrl();
  if (!manually) {
    engine::Application::preferences().SetString(PGS_DISPLAY_NAME, info.userInfo->nickName);
  }
  callback(info);
}

// Second step of a login by an outside account. A failure goes straight to the app; after a
// success the app hears nothing until the server has replied.
void KelmAccountManager::ThirdLoginCallback(const LoginInfo& info) {
  const UserInfo& user = *info.userInfo;
  if (info.loginStatus != KelmLoginStatus::LOGIN_STATUS_SUCC) {
    Track("Login_Fail", {{"Account", Account(user.loginType)}, {"fail_reason", info.loginMsg}});
    if (mLoginResultCallback_) mLoginResultCallback_(info);
    return;
  }
  Track("Login_Success", {{"Account", Account(user.loginType)},
                          {"third_user_id", user.userID},
                          {"third_email", user.email},
                          {"third_nick_name", user.nickName},
                          {"third_photo_url", user.photoUrl}});
  LoginByServer(user);
}

void KelmAccountManager::LoginByServer(const UserInfo& userInfo) {
  // Kept until the reply, where ServerLoginCallback uses them for the toast and the profile. For a
  // guest they are empty, which also clears what an earlier login left.
  mLoginNickName_ = userInfo.nickName;
  mLoginEmail_ = userInfo.email;
  mLoginPhotoUrl_ = userInfo.photoUrl;
  Json params = {{"user_type", static_cast<int>(userInfo.loginType)},
                 {"third_uid", userInfo.userID},
                 {"user_id", KelmTools::GetPrefsString(staticSaveKey_UserID)},
                 {"third_token", userInfo.token},
                 {"email", userInfo.email},
                 {"photo_url", userInfo.photoUrl},
                 {"display_name", userInfo.nickName}};
  Post<ServerBackLoginInfo>(
      LOGIN_PATH, params,
      [this](int code, const std::string& msg, const ServerBackLoginInfo& reply) {
        // Code 0 with an empty user id becomes -1, so that ServerLoginCallback treats it as a
        // failure and saves no empty id.
        if (code == 0 && reply.user_id.empty()) return ServerLoginCallback(-1, NO_USER_ID, reply);
        ServerLoginCallback(code, msg, reply);
      });
}

void KelmAccountManager::ServerLoginCallback(int code, const std::string& msg,
                                             const ServerBackLoginInfo& reply) {
  // Read before the new id is saved below; afterwards the two ids would be equal and the toast
  // wouldn't show. With u1 saved, a reply of u2 with type 2 and a nickname shows it, while a reply
  // of type 0 doesn't.
  const std::string savedUserId = KelmTools::GetPrefsString(staticSaveKey_UserID);
  if (code == 0 && reply.user_type != 0 && KelmTools::HasKey(staticSaveKey_UserID) &&
      !savedUserId.empty() && savedUserId != reply.user_id && !mLoginNickName_.empty()) {
    // An external account of another server user takes the saved one's place.
    KelmSDKManager::Instance().ShowToast(KelmTools::GetSwitchAccoutToast(mLoginNickName_));
  }
  // A failed login leaves the saved id and type as they were. They must be saved before the
  // profile calls below, which read the user id from the preferences.
  if (code == 0) {
    KelmTools::SavePrefsString(staticSaveKey_UserID, reply.user_id);
    KelmTools::SavePrefsInt(staticSaveKey_UserType, reply.user_type);
  }

  LoginInfo login;
  login.loginStatus =
      code == 0 ? KelmLoginStatus::LOGIN_STATUS_SUCC : KelmLoginStatus::LOGIN_STATUS_FAILED;
  login.loginMsg = msg;
  login.userInfo->loginType = static_cast<KelmLoginType>(reply.user_type);
  login.userInfo->userID = reply.user_id;
  login.userInfo->token = reply.token;
  login.userInfo->firstLogin = reply.first_login;

  if (code == 0) {
    // CurrUserInfo and login share one object, so the profile fields filled in below also appear
    // in the login that the app receives.
    CurrUserInfo = login.userInfo;
    KelmNativeInterface::Instance().sendUserInfo2Native(login);
    KelmAnalyticsManager::Instance().SetUserId(reply.user_id);
    // Without a nickname the login brought no profile, so it is fetched from the server. Otherwise
    // the outside account's profile is taken over and written to the server.
    if (mLoginNickName_.empty()) {
      // The lambda holds this user and not CurrUserInfo, so a late reply fills in the user it was
      // asked for even if another has logged in since.
      const std::shared_ptr<UserInfo> user = CurrUserInfo;
      AccountDetailByServer(
          [user](int detailCode, const std::string&, const ServerBackUserDetailInfo& detail) {
            if (detailCode != 0) return;
            user->nickName = detail.nickname;
            user->photoUrl = detail.avatar;
            user->email = detail.email;
          });
    } else {
      CurrUserInfo->nickName = mLoginNickName_;
      CurrUserInfo->photoUrl = mLoginPhotoUrl_;
      CurrUserInfo->email = mLoginEmail_;
      WriteProfile();
    }
  }

  // The app's callback waits for the bind's answer and is then called once, by AutoBindAnswer. The
  // empty user id doesn't matter: without force, the saved one is put in its place.
  if (IsAutoBind) {
    BindAccount(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO, KelmBindType::NO_FORCE, "",
                [this, login](const BindInfo& bind) { AutoBindAnswer(login, bind); });
  } else if (mLoginResultCallback_) {
    mLoginResultCallback_(login);
  }
  // Cleared after either outcome, so that the next login doesn't bind unless it asks for it.
  IsAutoBind = false;

  const std::string account = Account(static_cast<KelmLoginType>(reply.user_type));
  // Has a key of its own, apart from the one that Login checks, so the first attempt and the first
  // result are recorded independently.
  if (KelmTools::IfFirstCheckPrefs(FIRST_LOGIN_RESULT)) {
    if (code != 0) {
      Track("Login_CreateKelmUserid_Fail", {{"Account", account}, {"fail_reason", msg}});
    } else {
      Track("Login_CreateKelmUserid_Success", {{"Account", account}});
    }
  }
  if (code != 0) {
    Track("Login_Enter_Fail", {{"Account", account}, {"fail_reason", msg}});
  } else {
    Track("Login_Enter_Success", {{"Account", account}});
    KelmAnalyticsManager::Instance().InitAdjust();
  }
}

// Finishes a guest login after the bind and calls the app in each case. On a conflict the guest
// stays logged in and the login also lists the user ids to choose from. After a bind the bound
// user takes the guest's place, and after a failure the guest login is reported unchanged.
void KelmAccountManager::AutoBindAnswer(LoginInfo login, const BindInfo& bind) {
  if (bind.bindStatus == KelmBindAccountStatus::BIND_CODE_SELECT) {
    login.userIDs = bind.userIDs;
  } else if (bind.bindStatus == KelmBindAccountStatus::BIND_CODE_SUCC) {
    KelmTools::SavePrefsString(staticSaveKey_UserID, bind.userInfo->userID);
    KelmTools::SavePrefsInt(staticSaveKey_UserType,
                            static_cast<int>(KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES));
    login.userInfo = bind.userInfo;
    CurrUserInfo = bind.userInfo;
    // ServerLoginCallback gave the native layer the guest, so it has to be told of the bound user
    // as well.
    KelmNativeInterface::Instance().sendUserInfo2Native(login);
  }
  if (mLoginResultCallback_) mLoginResultCallback_(login);
}

// Bind

void KelmAccountManager::BindAccount(KelmLoginType type, KelmBindType isForce,
                                     const std::string& userId, BindCallback callback) {
  // These three are read when the identity and the server's reply arrive, so they are set before
  // the sign-in, which may answer at once.
  currBindType = isForce;
  currUserID = userId;
  currBindAccountCallback_ = std::move(callback);

  auto answer = [this](const LoginInfo& info) { ThirdLoginCallbackForBind(info); };
  switch (type) {
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
    case KelmLoginType::LOGIN_BY_GAMECENTER:
    case KelmLoginType::LOGIN_BY_GAMECENTER_AUTO:
      ManuallyAuthenticate(answer);
      break;
    // The automatic type goes through Authenticate, while the other types of this switch's Play
    // Games path go through ManuallyAuthenticate.
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
      Authenticate(answer);
      break;
    default:
      engine::Log::Error("OnBindAccount ==> BindAccount ==>  type {} bind type {} user id {}",
                         static_cast<int>(type), static_cast<int>(isForce), userId);
      KelmNativeInterface::Instance().Login(type, [self = Ref(*this)](const LoginInfo& info) {
        if (self) self->ThirdLoginCallbackForBind(info);
      });
      break;
  }
  Track("Click_Bind", {{"Account", Account(type)}});
}

// Second step of a bind. If the sign-in failed, the caller gets the failure here and the server
// isn't asked.
void KelmAccountManager::ThirdLoginCallbackForBind(const LoginInfo& info) {
  if (info.loginStatus != KelmLoginStatus::LOGIN_STATUS_SUCC) {
    BindInfo bind;
    bind.bindStatus = KelmBindAccountStatus::BIND_CODE_FAILED;
    bind.bindMsg = info.loginMsg;
    bind.userInfo = info.userInfo;
    const Json failure = {{"Account", Account(info.userInfo->loginType)},
                          {"fail_reason", BIND_LOGIN_FAILED + info.loginMsg}};
    Track("Click_Bind_Fail", failure);
    Track("Click_Bind_Login_Fail", failure);
    if (currBindAccountCallback_) currBindAccountCallback_(bind);
    return;
  }
  // Without force the bind is for the saved user, whatever id BindAccount was given. With force
  // the caller's id stays, which is how a choice between two users reaches the server.
  if (currBindType == KelmBindType::NO_FORCE) {
    currUserID = KelmTools::GetPrefsString(staticSaveKey_UserID);
  }
  CallBind2Server(*info.userInfo);
}

void KelmAccountManager::CallBind2Server(const UserInfo& identity) { BindByServer(identity); }

void KelmAccountManager::BindByServer(const UserInfo& identity) {
  // Kept for WriteProfile, which sends them once the bind has succeeded.
  mLoginNickName_ = identity.nickName;
  mLoginEmail_ = identity.email;
  mLoginPhotoUrl_ = identity.photoUrl;
  Json params = {{"user_type", static_cast<int>(identity.loginType)},
                 {"third_uid", identity.userID},
                 {"user_id", currUserID},
                 {"is_force", static_cast<int>(currBindType)},
                 {"third_token", identity.token},
                 {"email", identity.email},
                 {"photoUrl", identity.photoUrl},
                 {"displayName", identity.nickName}};
  Post<ServerBackBindInfo>(
      BIND_PATH, params,
      [this, identity](int code, const std::string& msg, const ServerBackBindInfo& reply) {
        // A conflict names the two users in its list, and none of its own.
        if (code == 0 && reply.user_id.empty() && reply.user_ids.size() != 2) {
          return BindServerCallback(identity, -1, NO_USER_ID, reply);
        }
        BindServerCallback(identity, code, msg, reply);
      });
}

void KelmAccountManager::BindServerCallback(const UserInfo& identity, int code,
                                            const std::string& msg,
                                            const ServerBackBindInfo& reply) {
  engine::Log::Error("OnBindAccount ==> BindAccount ==> CallBind2Server code {} msg {}", code, msg);
  const std::string account = Account(identity.loginType);
  // The copy keeps the outside account's name, mail and picture, while its id and token are
  // replaced by the server's. The identity itself still holds the outside id.
  const std::shared_ptr<UserInfo> bound = CopyOf(identity);
  bound->userID = reply.user_id;
  bound->token = reply.token;

  BindInfo bind;
  bind.bindMsg = msg;
  bind.userInfo = bound;
  bind.userIDs = reply.user_ids;
  // Copied, because the callback may start another bind, which replaces the member while this one
  // is still running.
  const BindCallback callback = currBindAccountCallback_;
  if (code != 0) {
    bind.bindStatus = KelmBindAccountStatus::BIND_CODE_FAILED;
    if (callback) callback(bind);
    Track("Click_Bind_Fail", {{"Account", account}, {"fail_reason", msg}});
    Track("Click_Bind_Login_Fail",
          {{"Account", account}, {"fail_reason", BIND_LOGIN_FAILED + msg}});
    return;
  }
  if (reply.user_ids.size() == 2) {
    // The identity belongs to another user: the caller chooses, and binds again with force.
    bind.bindStatus = KelmBindAccountStatus::BIND_CODE_SELECT;
    if (callback) callback(bind);
    Track("Click_Bind_Conflict", {{"Account", account}});
    return;
  }
  // Saved before the callback, so that the app already sees the new user there, and before
  // WriteProfile, which reads the id from the preferences.
  KelmTools::SavePrefsString(staticSaveKey_UserID, reply.user_id);
  KelmTools::SavePrefsInt(staticSaveKey_UserType, static_cast<int>(identity.loginType));
  CurrUserInfo = bound;
  bind.bindStatus = KelmBindAccountStatus::BIND_CODE_SUCC;
  if (callback) callback(bind);
  Track("Click_Bind_Success", {{"Account", account}});
  Track("Click_Bind_Login_Success", {{"Account", account}});
  WriteProfile();
}

// Logout and deletion

void KelmAccountManager::Logout(std::function<void()> callback) {
  // Without the last login type IsCanAutoLogin is false. The device id stays, so the next guest
  // login sends the same one.
  KelmTools::DeleteKey(staticSaveKey_LastLoginType);
  KelmTools::DeleteKey(staticSaveKey_UserID);
  KelmTools::DeleteKey(staticSaveKey_UserType);
  // Clears the shared object instead of dropping the pointer, so others who hold this user see it
  // emptied too.
  if (CurrUserInfo) CurrUserInfo->ClearData();
  // The app is told before the native layer logs out.
  if (callback) callback();
  KelmNativeInterface::Instance().Logout({});
  if (CurrUserInfo) Track("Logout_Success", {{"Account", Account(CurrUserInfo->loginType)}});
}

void KelmAccountManager::DeleteAccount(DeleteCallback callback) {
  const std::string userId = KelmTools::GetPrefsString(staticSaveKey_UserID);
  // Serves both the server's reply and the early exit below. The text is the deleted user's id on
  // success and the error message otherwise.
  auto answer = [this, callback = std::move(callback)](int code, const std::string& text) {
    if (code == 0) {
      Track("Delete_Account_Success", {{"Account", "Delete_Account_Success"}});
      // Runs before the callback, so that the app finds no saved user when it hears of the
      // deletion.
      Logout();
    } else {
      Track("Delete_Account_Fail", {{"Account", "Delete_Account_Fail"}});
    }
    if (callback) {
      callback(code == 0 ? KelmDeleteStatus::DELETE_ACCOUNT_SUCC
                         : KelmDeleteStatus::DELETE_ACCOUNT_FAILED,
               text);
    }
  };
  // Without a saved user the failure is answered at once, and no request is sent.
  if (userId.empty()) {
    answer(-1, "empty userID by client.");
    return;
  }
  Post<KelmServer::NoData>(
      DELETE_PATH, {{"user_id", userId}},
      [userId, answer](int code, const std::string& msg, const KelmServer::NoData&) {
        answer(code, code == 0 ? userId : msg);
      });
}

// The profile

void KelmAccountManager::AccountDetailByServer(DetailCallback callback) {
  Post<ServerBackUserDetailInfo>(
      DETAIL_PATH, {{"user_id", KelmTools::GetPrefsString(staticSaveKey_UserID)}},
      [callback = std::move(callback)](int code, const std::string& msg,
                                       const ServerBackUserDetailInfo& detail) {
        if (callback) callback(code, msg, detail);
      });
}

void KelmAccountManager::AccountUpdateByServer(const std::string& nickName,
                                               const std::string& email,
                                               const std::string& photoUrl,
                                               UpdateCallback callback) {
  Post<KelmServer::NoData>(
      UPDATE_PATH,
      {{"user_id", KelmTools::GetPrefsString(staticSaveKey_UserID)},
       {"nickname", nickName},
       {"email", email},
       {"avatar", photoUrl}},
      [callback = std::move(callback)](int code, const std::string&, const KelmServer::NoData&) {
        // The server's own message is dropped: the callback gets the code and one of two fixed
        // texts.
        if (callback) callback(code, code == 0 ? "update success" : "update fail");
      });
}

void KelmAccountManager::WriteProfile() {
  // Sends the fields left by the latest login or bind. The outcome is only logged, so a failed
  // update doesn't turn a successful login or bind into a failure.
  AccountUpdateByServer(mLoginNickName_, mLoginEmail_, mLoginPhotoUrl_,
                        [](int code, const std::string& msg) {
                          KelmDebugger::LogDebug(fmt::format("[Login] {} {}", code, msg));
                        });
}

// Reads the list of login types from the remote configuration, a text of numbers with commas
// between them, and keeps their order.
std::vector<KelmLoginType> KelmAccountManager::AvailableLoginChannelList() {
  std::string text = KelmAnalyticsManager::Instance().GetRemoteConfigStr(
      staticOnlineKey_loginChannels, DEFAULT_LOGIN_CHANNELS);
  // An empty configured text counts as not set.
  if (text.empty()) text = DEFAULT_LOGIN_CHANNELS;
  std::vector<KelmLoginType> channels;
  size_t start = 0;
  // With "0,2" the pieces start at 0 and 2, and the next start, 4, is past the size of 3 and ends
  // the loop. Because of <=, a comma at the end still yields a last, empty piece.
  while (start <= text.size()) {
    // After the last comma find returns npos, which min turns into the end of the text.
    const size_t end = std::min(text.find(',', start), text.size());
    const std::optional<int> value =
        KelmText::WholeNumber(KelmText::Trim(std::string_view(text).substr(start, end - start)));
    if (!value) {
      // One bad piece rejects the whole list, so the caller gets an exception and not a shortened
      // list.
      throw std::invalid_argument("a login channel of the remote configuration is no number");
    }
    channels.push_back(static_cast<KelmLoginType>(*value));
    start = end + 1;
  }
  return channels;
}

}  // namespace Kelm
