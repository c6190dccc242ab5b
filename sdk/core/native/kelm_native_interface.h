#pragma once

#include <functional>
#include <memory>
#include <string>

#include "sdk/core/kelm_account_types.h"

namespace engine {
class Object;
}

namespace Kelm {

/// What the SDK asks of the publisher's native layer, the only way to it: the device id, external
/// sign-ins, the account menu, native and web advertisements, the loading view, native toasts,
/// vibration, the store review and the notification permission.
class IKelmNative {
 public:
  virtual ~IKelmNative() = default;

  /// Reads the profile from the server first, and opens nothing when that fails.
  virtual void OpenAccountMenu(KelmLoginType type, const std::shared_ptr<UserInfo>& userInfo) = 0;
  virtual bool H5AdsReady() = 0;
  /// Throws `std::invalid_argument` when the layer answers no number.
  virtual double GetCurrentAdRevenue() = 0;
  /// `adType` is an advertising kind of the advertising manager: 1 interstitial, 2 rewarded.
  virtual void ShowH5Ads(int adType) = 0;
  virtual void ShowLoadingView(int seconds) = 0;
  virtual void HideLoadingView() = 0;
  virtual void Login(KelmLoginType type, std::function<void(const LoginInfo&)> callback) = 0;
  virtual void Logout(std::function<void()> callback) = 0;
  /// Tells the layer who is signed in, after reading the profile from the server.
  virtual void sendUserInfo2Native(const LoginInfo& loginInfo) = 0;
  virtual void NativeReview() = 0;
  virtual std::string GetBundleId() = 0;
  /// The answer arrives through the bridge's device-id callback.
  virtual std::string GetDeviceID() = 0;
  virtual void Shake(int shakeType, float intensity) = 0;
  virtual void ShowToast(const std::string& text) = 0;
  virtual void LoadNative(const std::string& adUnit) = 0;
  virtual void RemoveNative() = 0;
  virtual bool IsNativeAdReady() = 0;
  /// Over the screen rectangle of a UI element.
  virtual void ShowNative(const engine::Object& element, const std::string& adPos) = 0;
  virtual void ReqNotificationPermission() = 0;
};

/// Where the SDK finds the native layer.
class KelmNativeInterface {
 public:
  /// The Android bridge, made at the first use and kept for the run. Throws when the phone has no
  /// native layer.
  static IKelmNative& Instance();
};

}  // namespace Kelm
