// The facade's operations that reach the publisher's server directly.

#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_sensitive.h"

void KelmSDKManager::CheckSensitiveWords(
    const std::string& text, Kelm::SensitiveType type,
    std::function<void(bool clean, const std::string& text)> callback,
    Kelm::SensitiveAppType appType) {
  Kelm::KelmSensitive::Instance().CheckSensitiveWords(
      text, type,
      [callback = std::move(callback)](bool clean, const std::string& shown) {
        if (callback) callback(clean, shown);
      },
      appType);
}
