#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"

// Where the analytics manager reaches the other managers and the native layer.

namespace Kelm {

void KelmAnalyticsManager::CountLevel(bool start) {
  const char* key = start ? "levelStartNum" : "levelEndNum";
  KelmTools::SavePrefsInt(key, KelmTools::GetPrefsInt(key, 0) + 1);
}

void KelmAnalyticsManager::RecordRemote(const std::string&, const std::string&) {}

void KelmAnalyticsManager::StartTopOn() {}

void KelmAnalyticsManager::InitAdjust() {}

void KelmAnalyticsManager::RequestDeviceId() {}

}  // namespace Kelm
