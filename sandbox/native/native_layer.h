#pragma once

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "engine/core/ref.h"
#include "platform/java_bridge.h"
#include "sandbox/native/java_thread.h"
#include "sandbox/sign_in/sign_in_answer.h"

namespace sandbox {

class AccountMenu;
class LoadingView;

/// The publisher's native layer, simulated: it answers every operation code that the SDK sends,
/// shows the account menu, the loading view, toasts and its sheets on the phone's overlay, and
/// sends its replies from a thread of its own. The advertisements of the native layer belong to
/// other parts of the phone, which take their codes with `Serve`. The device id is made once and
/// kept in the data folder.
class NativeLayer : public platform::JavaBridge {
 public:
  /// Answers one operation in place of the layer: the text that the Java call returns.
  using Operation = std::function<std::optional<std::string>(int code, const std::string& data)>;

  NativeLayer(std::string packageName, std::filesystem::path folder, SignInAnswer signIn);
  ~NativeLayer() override;

  void Init(std::shared_ptr<platform::JavaCallback> callback) override;
  std::optional<std::string> UnityCallAndroid(int code, const std::string& data) override;
  std::string PackageName() override { return packageName_; }

  /// Hands these operation codes to another part of the phone, such as its web advertisements.
  void Serve(std::initializer_list<int> codes, Operation operation);
  /// Sends a reply to the app from the layer's thread. Any thread may call this.
  void Reply(int code, std::string data);

  void SetSignInAnswer(SignInAnswer answer) { signIn_ = answer; }
  /// Makes every Java call fail, as a layer that is missing or broken does.
  void SetBroken(bool broken) { broken_ = broken; }

  const std::string& deviceId() const { return deviceId_; }
  /// What the app last told the layer of its user, as JSON; empty before.
  const std::string& userInfo() const { return userInfo_; }

 private:
  std::optional<std::string> Call(int code, const std::string& data);
  void SignIn(const std::string& data);
  void OpenAccountMenu(const std::string& data);
  void AskForNotifications();
  void AskForReview();
  void Load();
  void Store() const;

  std::string packageName_;
  std::filesystem::path file_;
  SignInAnswer signIn_;
  bool broken_ = false;
  std::string deviceId_;
  /// The account that each sign-in channel of the layer gives, by the channel's name.
  std::map<std::string, std::string> channelAccounts_;
  bool notificationsAllowed_ = false;
  std::string userInfo_;
  std::map<int, Operation> served_;
  engine::Ref<AccountMenu> accountMenu_;

  std::mutex callbackMutex_;
  std::shared_ptr<platform::JavaCallback> callback_;
  // Last, so that it stops before anything that its work reaches.
  JavaThread thread_;
};

}  // namespace sandbox
