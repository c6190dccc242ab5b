#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

/// The operations of the publisher's native layer, by the codes that both sides of the bridge use.
enum NativeOperation : int {
  LOGIN = 1,
  LOGOUT = 2,
  REVIEW = 3,
  DEVICE_ID = 4,
  SHAKE = 5,
  TOAST = 7,
  LOAD_NATIVE = 8,
  NATIVE_READY = 9,
  SHOW_NATIVE = 10,
  REMOVE_NATIVE = 11,
  SHOW_LOADING = 12,
  HIDE_LOADING = 13,
  SHOW_H5_INTERSTITIAL = 14,
  SHOW_H5_REWARDED = 15,
  H5_READY = 16,
  H5_REVENUE = 17,
  USER_INFO = 18,
  OPEN_ACCOUNT_MENU = 19,
  DELETE_ANSWER = 20,
  SWITCH_ANSWER = 21,
  BIND_ANSWER = 22,
  NOTIFICATIONS_GRANTED = 23,
  ASK_NOTIFICATIONS = 24,
};

/// A Java call that threw, as the engine's Java interop reports it.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The Java interface through which the publisher's native layer answers the engine. The layer
/// calls it on one of its own threads, never on the main thread.
class JavaCallback {
 public:
  virtual ~JavaCallback() = default;
  virtual void Callback(int code, const std::string& data) = 0;
};

/// The publisher's native Android layer, as the engine's Java interop reaches its proxy object.
/// Calls are synchronous and made from the main thread; a failing call throws `JavaException`.
class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  /// Hands the proxy the callback that it answers through. The layer keeps it as long as it runs.
  virtual void Init(std::shared_ptr<JavaCallback> callback) = 0;
  /// One operation, named by its code, with its JSON text or an empty text. Java may answer null.
  virtual std::optional<std::string> UnityCallAndroid(int code, const std::string& data) = 0;
  /// The package name of the current activity.
  virtual std::string PackageName() = 0;
};

}  // namespace platform
