#include "sdk/core/native/kelm_native_callback.h"

#include <algorithm>
#include <utility>

#include "engine/core/run_static.h"

namespace Kelm {
namespace {

engine::RunStatic<std::map<int, std::vector<NativeAction>>> callbackAction;

struct Callbacks {
  std::function<void(bool, bool, const std::string&)> accountMenuClose;
  std::function<void(const LoginInfo&)> login;
  std::function<void()> logout;
  std::function<void(const RspGaid&)> deviceId;
};
engine::RunStatic<Callbacks> callbacks;

}  // namespace

void KelmNativeCallback::RegisterAction(int code, NativeAction action) {
  (*callbackAction)[code].push_back(std::move(action));
}

void KelmNativeCallback::UnRegisterAction(int code, const NativeAction& action) {
  const auto found = callbackAction->find(code);
  if (found == callbackAction->end()) return;
  std::vector<NativeAction>& actions = found->second;
  const auto same = std::ranges::find_if(
      actions, [&action](const NativeAction& registered) { return registered.SameAs(action); });
  if (same != actions.end()) actions.erase(same);
}

void KelmNativeCallback::Dispatch(int code, const std::string& data) {
  const auto found = callbackAction->find(code);
  if (found == callbackAction->end()) return;
  // A handler may register or remove handlers while it runs; this reply goes to those there now.
  const std::vector<NativeAction> actions = found->second;
  for (const NativeAction& action : actions) {
    if (action.owner) action.call(data);
  }
}

int KelmNativeCallback::HandlerCount(int code) {
  const auto found = callbackAction->find(code);
  return found == callbackAction->end() ? 0 : static_cast<int>(found->second.size());
}

}  // namespace Kelm

namespace Kelm {

std::function<void(bool, bool, const std::string&)>&
KelmNativeCallback::mAccountMenuCloseCallback() {
  return callbacks->accountMenuClose;
}

std::function<void(const LoginInfo&)>& KelmNativeCallback::mLoginCallback() {
  return callbacks->login;
}

std::function<void()>& KelmNativeCallback::mLogoutCallback() { return callbacks->logout; }

std::function<void(const RspGaid&)>& KelmNativeCallback::mGetDeviceIDCallback() {
  return callbacks->deviceId;
}

}  // namespace Kelm
