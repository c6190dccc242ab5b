/*
 * Passes the SDK's lines to the engine's log, asking the remote configuration before each one;
 * errors are held back by the same switch as debug lines.
 */
#include "sdk/core/kelm_debugger.h"

#include "engine/core/log.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {

using engine::Log;

void KelmDebugger::LogDebug(std::string_view text) {
  if (KelmOtherConfigs::IsDebugLog()) Log::Info("【KelmSDK】 {}", text);
}

void KelmDebugger::LogWarning(std::string_view text) {
  if (KelmOtherConfigs::IsDebugLog()) Log::Warning("【KelmSDK】 {}", text);
}

void KelmDebugger::LogError(std::string_view text) {
  if (KelmOtherConfigs::IsDebugLog()) Log::Error("【KelmSDK Error】 {}", text);
}

void KelmDebugger::SetEngineLogger(bool enabled) { Log::SetEnabled(enabled); }

bool KelmOtherConfigs::IsDebugLog() {
  // Only the exact text "1" switches logging on; "true" counts as off.
  return KelmAnalyticsManager::Instance().GetRemoteConfigStr("KELM_ENABLE_LOG", "0") == "1";
}

}  // namespace Kelm
