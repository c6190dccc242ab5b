#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/ref.h"
#include "platform/java_bridge.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_records.h"

namespace Kelm {

/// The Java layer's callback, on the engine's side: it moves each reply onto the main thread and
/// hands it to the handlers of its code.
class KelmEngineCallback : public platform::JavaCallback {
 public:
  explicit KelmEngineCallback(const engine::Tracked& owner) : owner_(owner) {}
  /// On a Java thread.
  void Callback(int code, const std::string& data) override;

 private:
  engine::Ref<const engine::Tracked> owner_;
};

/// The bridge to the publisher's native Android layer, through its Java proxy object. Each call
/// is a synchronous Java call with an operation code and a JSON text; the replies come back
/// through `KelmEngineCallback` and `KelmNativeCallback`.
///
/// Every sign-in, logout and device-id request gets exactly one answer, from the reply that
/// answers it, in the order they were made, so two requests before the first reply each hear once.
class KelmNativeInterfaceAndroid : public IKelmNative, public engine::Tracked {
 public:
  /// Throws when the phone has no native layer; a failure of its "init" is only logged.
  KelmNativeInterfaceAndroid();

  void OpenAccountMenu(KelmLoginType type, const std::shared_ptr<UserInfo>& userInfo) override;
  bool H5AdsReady() override;
  double GetCurrentAdRevenue() override;
  void ShowH5Ads(int adType) override;
  void ShowLoadingView(int seconds) override;
  void HideLoadingView() override;
  void Login(KelmLoginType type, std::function<void(const LoginInfo&)> callback) override;
  void Logout(std::function<void()> callback) override;
  void sendUserInfo2Native(const LoginInfo& loginInfo) override;
  void NativeReview() override;
  std::string GetBundleId() override;
  std::string GetDeviceID() override;
  void Shake(int shakeType, float intensity) override;
  void ShowToast(const std::string& text) override;
  void LoadNative(const std::string& adUnit) override;
  void RemoveNative() override;
  bool IsNativeAdReady() override;
  void ShowNative(const engine::Object& element, const std::string& adPos) override;
  void ReqNotificationPermission() override;
  bool IsGrantedNotificationPermission();

  /// The proxy's one method; null, with a line in the error log, when the Java call fails.
  std::optional<std::string> unityCallAndroid(int code, const std::string& data);

  bool isRegisterLoginAction() const { return isRegisterLoginAction_; }
  const std::string& mNativeAdUnit() const { return mNativeAdUnit_; }

 private:
  using Answer = std::function<void(const std::string& data)>;

  /// Keeps the answer of a request with a reply code of the bridge's own, and lets the code's
  /// handler wait for its reply while any request is open.
  void Expect(int code, Answer answer);
  void OnReply(int code, const std::string& data);

  void OnLoginCallback(const std::function<void(const LoginInfo&)>& callback,
                       const std::string& data);
  void OnDeviceIdCallback(const std::function<void(const RspGaid&)>& callback,
                          const std::string& data);
  void OnAccountMenuCallback(const std::string& data);
  void OnAccountMenuDelAcc(const std::string& data);
  void OnAccountMenuSwitchAcc(const std::string& data);
  void OnBindAccount(const std::string& data);
  /// Reads the profile from the server into the current user, then runs `then` with it.
  void ReadProfile(std::function<void()> then);
  bool IsOne(int code);

  platform::JavaBridge* jo_ = nullptr;
  std::shared_ptr<KelmEngineCallback> callback_;
  bool isRegisterLoginAction_ = false;
  std::string mNativeAdUnit_;
  /// The open requests of codes 1 to 4, the oldest first.
  std::deque<Answer> pending_[5];
};

}  // namespace Kelm
