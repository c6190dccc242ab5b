#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "sdk/core/kelm_account_types.h"

// The records that the native layer sends back, read from their JSON text: keys are the field
// names, and a missing key leaves the field as it was made.

namespace Kelm {

/// A reply text that is not JSON, or not JSON of its record. The message names the record, never
/// the text.
class KelmFormatException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The result of a sign-in of the native layer.
struct RspLogin {
  std::string channelName;
  /// 0 for success.
  int code = 0;
  std::string msg;
  std::string email;
  std::string displayName;
  std::string id;
  std::string familyName;
  std::string givenName;
  std::string idToken;
  std::string photoUrl;
  std::string serverAuthCode;
  std::string accountName;
  std::string accountType;

  static RspLogin Parse(std::string_view text);
};

/// The phone's advertising id.
struct RspGaid {
  std::string gaid;
  /// 0 for success.
  int code = 0;
  std::string msg;

  static RspGaid Parse(std::string_view text);
  /// The id that this installation goes by: the advertising id where the phone gives a real one,
  /// otherwise the one chosen before, otherwise the attribution service's, otherwise a new one.
  /// It is kept, so it never changes once it had to be chosen.
  std::string GetDeviceId() const;
};

/// How the player left the account menu.
struct RspAccountMenu {
  bool isSwitchAccount = false;
  bool isDelAccount = false;
  std::string userId;

  static RspAccountMenu Parse(std::string_view text);
};

/// A bind that the player asked for in the account menu.
struct RspBindAccount {
  int loginType = -1;
  int bindType = -1;
  std::string userId;

  static RspBindAccount Parse(std::string_view text);
};

/// An event of a native advertisement.
struct NativeCallback {
  int code = 0;
  double revenue = 0;
  double ecpm = 0;
  std::string currency = "USD";
  std::string placement;
  std::string networkFirm;
  std::string networkPlacementId;
  std::string adUnitIdentifier;
  std::string adFormat;
  std::string call;
  std::string msg;

  static NativeCallback Parse(std::string_view text);
  /// For the log: the code, then a line for each field but the revenue.
  std::string ToString() const;
};

/// An analytics event of a web advertisement.
struct RspH5AdEvent {
  std::string eventValue;

  static RspH5AdEvent Parse(std::string_view text);
};

/// An analytics event of the native layer.
struct AdInfo {
  std::string eventName;
  float ad_ecpm = 0;
  std::string ad_id;
  std::string ad_platform;
  int Time = 0;

  static AdInfo Parse(std::string_view text);
};

/// The account records as the native layer reads them: keys are the field names, types are
/// numbers and missing texts are "".
std::string UserInfoJson(const UserInfo& user);
std::string LoginInfoJson(const LoginInfo& login);
std::string BindInfoJson(const BindInfo& bind);

}  // namespace Kelm
