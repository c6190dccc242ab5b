#include "sdk/core/native/kelm_native_callback.h"

#include <algorithm>
#include <utility>

#include "engine/core/run_static.h"

namespace Kelm {
namespace {

engine::RunStatic<std::map<int, std::vector<NativeAction>>> callbackAction;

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
