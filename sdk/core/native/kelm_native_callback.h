#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ref.h"
#include "sdk/core/kelm_account_types.h"

namespace Kelm {

struct RspGaid;

/// One handler of a reply code of the native layer: an operation of an owner, which ends with the
/// owner. Two handlers are the same when they are the same operation of the same owner.
struct NativeAction {
  engine::Ref<const engine::Tracked> owner;
  /// The owner's operation, for telling registrations apart.
  std::string_view operation;
  std::function<void(const std::string& data)> call;

  bool SameAs(const NativeAction& other) const {
    return owner.get() == other.owner.get() && operation == other.operation;
  }
};

/// The registry of the native layer's replies: the handlers of each reply code, which all run, in
/// the order of their registration, on the main thread. One registry serves the whole run.
class KelmNativeCallback {
 public:
  /// Adds a handler to the code's; a second registration of the same handler runs twice.
  static void RegisterAction(int code, NativeAction action);
  /// Removes one registration of the same handler, leaving the rest; an unknown code is ignored.
  static void UnRegisterAction(int code, const NativeAction& action);
  /// Runs the code's handlers that are there now with the reply's text. A code without handlers
  /// is dropped. Main thread only.
  static void Dispatch(int code, const std::string& data);
  /// How many handlers the code has now.
  static int HandlerCount(int code);

  // The bridge's callbacks, which their callers set; those of this run. A sign-in, a logout and a
  // device-id request each take the one set when the request is made.

  /// Set by the facade's `OpenAccountMenu`; the last one given wins.
  static std::function<void(bool switchAccount, bool deleteAccount, const std::string& userId)>&
  mAccountMenuCloseCallback();
  static std::function<void(const LoginInfo&)>& mLoginCallback();
  static std::function<void()>& mLogoutCallback();
  static std::function<void(const RspGaid&)>& mGetDeviceIDCallback();
};

}  // namespace Kelm
