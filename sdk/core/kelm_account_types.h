#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Kelm {

/// How a player signs in. The values are the server's "user_type" and are stored, so they never
/// change.
enum class KelmLoginType {
  LOGIN_BY_GUESTER = 0,
  LOGIN_BY_EMAIL = 1,
  LOGIN_BY_GOOGLE = 2,
  LOGIN_BY_FACEBOOK = 3,
  LOGIN_BY_Apple = 4,
  LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES = 9,
  LOGIN_BY_GAMECENTER = 10,
  LOGIN_BY_AUTO = 100,
  LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO = 101,
  LOGIN_BY_GAMECENTER_AUTO = 102,
};

enum class KelmLoginStatus {
  LOGIN_STATUS_FAILED = -1,
  LOGIN_STATUS_SUCC = 0,
  LOGIN_STATUS_CANCEL = 1,
  LOGIN_STATUS_NO_CACHE = 2,
};

enum class KelmBindAccountStatus {
  BIND_CODE_FAILED = -1,
  BIND_CODE_SUCC = 0,
  BIND_CODE_CANCEL = 1,
  /// The external account already belongs to another user: the player chooses, and the bind is
  /// repeated with force.
  BIND_CODE_SELECT = 2,
};

enum class KelmBindType {
  NO_FORCE = 0,
  FORCE = 1,
};

enum class KelmDeleteStatus {
  DELETE_ACCOUNT_FAILED = -1,
  DELETE_ACCOUNT_SUCC = 0,
  DELETE_ACCOUNT_CANCEL = 1,
};

/// The names of the values, as the native layer is sent them and the logs print them.
constexpr std::string_view LoginTypeName(KelmLoginType type) {
  switch (type) {
    case KelmLoginType::LOGIN_BY_GUESTER:
      return "LOGIN_BY_GUESTER";
    case KelmLoginType::LOGIN_BY_EMAIL:
      return "LOGIN_BY_EMAIL";
    case KelmLoginType::LOGIN_BY_GOOGLE:
      return "LOGIN_BY_GOOGLE";
    case KelmLoginType::LOGIN_BY_FACEBOOK:
      return "LOGIN_BY_FACEBOOK";
    case KelmLoginType::LOGIN_BY_Apple:
      return "LOGIN_BY_Apple";
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES:
      return "LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES";
    case KelmLoginType::LOGIN_BY_GAMECENTER:
      return "LOGIN_BY_GAMECENTER";
    case KelmLoginType::LOGIN_BY_AUTO:
      return "LOGIN_BY_AUTO";
    case KelmLoginType::LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO:
      return "LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO";
    case KelmLoginType::LOGIN_BY_GAMECENTER_AUTO:
      return "LOGIN_BY_GAMECENTER_AUTO";
  }
  return "";
}

constexpr std::string_view LoginStatusName(KelmLoginStatus status) {
  switch (status) {
    case KelmLoginStatus::LOGIN_STATUS_FAILED:
      return "LOGIN_STATUS_FAILED";
    case KelmLoginStatus::LOGIN_STATUS_SUCC:
      return "LOGIN_STATUS_SUCC";
    case KelmLoginStatus::LOGIN_STATUS_CANCEL:
      return "LOGIN_STATUS_CANCEL";
    case KelmLoginStatus::LOGIN_STATUS_NO_CACHE:
      return "LOGIN_STATUS_NO_CACHE";
  }
  return "";
}

constexpr std::string_view BindStatusName(KelmBindAccountStatus status) {
  switch (status) {
    case KelmBindAccountStatus::BIND_CODE_FAILED:
      return "BIND_CODE_FAILED";
    case KelmBindAccountStatus::BIND_CODE_SUCC:
      return "BIND_CODE_SUCC";
    case KelmBindAccountStatus::BIND_CODE_CANCEL:
      return "BIND_CODE_CANCEL";
    case KelmBindAccountStatus::BIND_CODE_SELECT:
      return "BIND_CODE_SELECT";
  }
  return "";
}

constexpr std::string_view DeleteStatusName(KelmDeleteStatus status) {
  switch (status) {
    case KelmDeleteStatus::DELETE_ACCOUNT_FAILED:
      return "DELETE_ACCOUNT_FAILED";
    case KelmDeleteStatus::DELETE_ACCOUNT_SUCC:
      return "DELETE_ACCOUNT_SUCC";
    case KelmDeleteStatus::DELETE_ACCOUNT_CANCEL:
      return "DELETE_ACCOUNT_CANCEL";
  }
  return "";
}

/// The signed-in player as the SDK knows it. One object is shared by the account manager, the
/// records it hands out and the native account menu, so a change shows everywhere.
struct UserInfo {
  KelmLoginType loginType = KelmLoginType::LOGIN_BY_GUESTER;
  KelmLoginType otherLoginType = KelmLoginType::LOGIN_BY_GUESTER;
  std::string userID;
  std::string token;
  std::string email;
  std::string nickName;
  std::string photoUrl;
  int firstLogin = 0;

  /// Forgets who signed in; the two login types stay.
  void ClearData() {
    userID.clear();
    token.clear();
    email.clear();
    nickName.clear();
    photoUrl.clear();
    firstLogin = 0;
  }
};

/// The answer to a login.
struct LoginInfo {
  KelmLoginStatus loginStatus = KelmLoginStatus::LOGIN_STATUS_FAILED;
  std::string loginMsg;
  std::shared_ptr<UserInfo> userInfo = std::make_shared<UserInfo>();
  /// Empty unless a bind met an account that belongs to other users.
  std::vector<std::string> userIDs;
};

/// The answer to a bind.
struct BindInfo {
  KelmBindAccountStatus bindStatus = KelmBindAccountStatus::BIND_CODE_FAILED;
  std::string bindMsg;
  std::shared_ptr<UserInfo> userInfo = std::make_shared<UserInfo>();
  /// The users that already own the external account, when the status is BIND_CODE_SELECT.
  std::vector<std::string> userIDs;
};

}  // namespace Kelm
