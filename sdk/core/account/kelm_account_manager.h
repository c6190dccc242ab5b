#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/core/kelm_account_types.h"
#include "sdk/core/kelm_server.h"
#include "sdk/core/kelm_singleton.h"

namespace platform {
enum class SignInStatus;
}

namespace Kelm {

struct RspGaid;

using ServerBackLoginInfo = KelmServer::ServerBackLoginInfo;
using ServerBackBindInfo = KelmServer::ServerBackBindInfo;
using ServerBackUserDetailInfo = KelmServer::ServerBackUserDetailInfo;

/// Gives every player a user id on the publisher's server, and lets a guest account be bound to
/// an external sign-in. A login first takes an identity (the device id for a guest, a Play Games
/// or native sign-in otherwise), then logs in at the server, keeps the user id it answers, tells
/// the native layer and analytics, and answers the caller. A bind attaches an external identity
/// to the current user; where it belongs to another user already, the caller chooses and binds
/// again with force. One login and one bind are followed at a time: a new one replaces the
/// caller's callback.
class KelmAccountManager : public KelmSingleton<KelmAccountManager> {
 public:
  using LoginCallback = std::function<void(const LoginInfo&)>;
  using BindCallback = std::function<void(const BindInfo&)>;
  using DeleteCallback = std::function<void(KelmDeleteStatus, const std::string&)>;
  using DetailCallback =
      std::function<void(int code, const std::string& msg, const ServerBackUserDetailInfo&)>;
  using UpdateCallback = std::function<void(int code, const std::string& msg)>;

  // Remote configuration, and the SDK preferences (stored with the SDK's prefix).
  static constexpr const char* staticOnlineKey_loginChannels = "loginChannels";
  static constexpr const char* staticSaveKey_DeviceID = "DeviceID";
  static constexpr const char* staticSaveKey_LastLoginType = "LastLoginType";
  static constexpr const char* staticSaveKey_UserID = "UserID";
  static constexpr const char* staticSaveKey_UserType = "UserType";

  void Login(KelmLoginType type, LoginCallback callback);
  /// Logs in again the way of the last login, or as a guest when there was none.
  void AutoLogin(LoginCallback callback);
  bool IsCanAutoLogin();
  /// The type of the saved server account; guest when there is none.
  KelmLoginType GetAccountType();
  /// Null before the first successful login of the run.
  std::shared_ptr<UserInfo> GetCurrUserInfo() { return CurrUserInfo; }

  void BindAccount(KelmLoginType type, KelmBindType isForce, const std::string& userId,
                   BindCallback callback);
  /// Forgets the server account, but not the device id.
  void Logout(std::function<void()> callback = {});
  void DeleteAccount(DeleteCallback callback);
  /// The remote list of login channels. Throws `std::invalid_argument` on an entry that is no
  /// number.
  std::vector<KelmLoginType> AvailableLoginChannelList();

  /// The saved user's profile on the server.
  void AccountDetailByServer(DetailCallback callback);
  void AccountUpdateByServer(const std::string& nickName, const std::string& email,
                             const std::string& photoUrl, UpdateCallback callback);

  /// The name of a login type in the analytics events.
  static std::string GetLoginTypeString(KelmLoginType type);

  /// The current user, shared with the records handed out and the native layer.
  std::shared_ptr<UserInfo> CurrUserInfo;
  /// A guest login that the automatic Play Games login started is followed by a bind.
  bool IsAutoBind = false;
  KelmBindType currBindType = KelmBindType::NO_FORCE;
  std::string currUserID;

 private:
  // Identities.
  void GuestLogin(const std::string& deviceId);
  void GotDeviceIDCallback(const RspGaid& rspGaid);
  void ManuallyAuthenticate(LoginCallback callback);
  void Authenticate(LoginCallback callback);
  void SignIn(bool manually, LoginCallback callback);
  void OnSignedIn(bool manually, platform::SignInStatus status, const LoginCallback& callback);

  // Login.
  void ThirdLoginCallback(const LoginInfo& info);
  void LoginByServer(const UserInfo& userInfo);
  void ServerLoginCallback(int code, const std::string& msg, const ServerBackLoginInfo& reply);
  void AutoBindAnswer(LoginInfo login, const BindInfo& bind);

  // Bind.
  void ThirdLoginCallbackForBind(const LoginInfo& info);
  void CallBind2Server(const UserInfo& identity);
  void BindByServer(const UserInfo& identity);
  void BindServerCallback(const UserInfo& identity, int code, const std::string& msg,
                          const ServerBackBindInfo& reply);

  void WriteProfile();

  /// Sends one request to the publisher's server; the answer ends with this manager.
  template <class T>
  void Post(const char* path, const nlohmann::ordered_json& params,
            std::function<void(int, const std::string&, const T&)> reply);

  std::string mLoginNickName_;
  std::string mLoginEmail_;
  std::string mLoginPhotoUrl_;
  LoginCallback mLoginResultCallback_;
  BindCallback currBindAccountCallback_;
};

}  // namespace Kelm
