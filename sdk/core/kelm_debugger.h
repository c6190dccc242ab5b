#pragma once

#include <string_view>

namespace Kelm {

/// The SDK's debug log. Its lines appear only while the remote configuration switches debug
/// logging on, so a shipped game is silent. Callers never pass keys, tokens or bodies.
class KelmDebugger {
 public:
  static void LogDebug(std::string_view text);
  static void LogWarning(std::string_view text);
  static void LogError(std::string_view text);
  /// Switches the engine's log as a whole on or off.
  static void SetEngineLogger(bool enabled);
};

/// Switches of the SDK that the remote configuration sets.
class KelmOtherConfigs {
 public:
  /// Whether the remote text "KELM_ENABLE_LOG" is "1", read anew at each call: off until the
  /// remote configuration is active.
  static bool IsDebugLog();
};

}  // namespace Kelm
