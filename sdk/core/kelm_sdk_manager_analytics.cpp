#include <string>

#include <nlohmann/json.hpp>

#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"

// The facade's analytics and remote configuration: each goes to the analytics manager as it is.

using namespace Kelm;
using nlohmann::ordered_json;

void KelmSDKManager::LogEvent(const std::string& eventName, TrackEventPlatform platform) {
  KelmAnalyticsManager::Instance().TrackEvent(eventName, platform);
}

void KelmSDKManager::LogEvent(const std::string& eventName, const std::string& key,
                              const ordered_json& value, TrackEventPlatform platform) {
  KelmAnalyticsManager::Instance().TrackEvent(eventName, key, value, platform);
}

void KelmSDKManager::LogEvent(const std::string& eventName, const std::string& key01,
                              const ordered_json& value01, const std::string& key02,
                              const ordered_json& value02, TrackEventPlatform platform) {
  KelmAnalyticsManager::Instance().TrackEvent(eventName, key01, value01, key02, value02, platform);
}

void KelmSDKManager::LogEvent(const std::string& eventName, const EventParams& params,
                              TrackEventPlatform platform) {
  KelmAnalyticsManager::Instance().TrackEvent(eventName, params, platform);
}

void KelmSDKManager::LevelEnter(const std::string& level, const EventParams& extraInfos) {
  KelmAnalyticsManager::Instance().LevelEnter(level, extraInfos);
}

void KelmSDKManager::LevelEnter(int level, const EventParams& extraInfos) {
  LevelEnter(std::to_string(level), extraInfos);
}

void KelmSDKManager::LevelEnd(const std::string& level, StageResult result,
                              const EventParams& extraInfos) {
  KelmAnalyticsManager::Instance().LevelEnd(level, result, extraInfos);
}

void KelmSDKManager::LevelEnd(int level, StageResult result, const EventParams& extraInfos) {
  LevelEnd(std::to_string(level), result, extraInfos);
}

void KelmSDKManager::SetSuperProperties(const EventParams& properties) {
  KelmAnalyticsManager::Instance().SetSuperProperties(properties);
}

void KelmSDKManager::SetUserProperties(const EventParams& properties, bool userSetOnce) {
  KelmAnalyticsManager::Instance().SetUserProperties(properties, userSetOnce);
}

void KelmSDKManager::LogRewardBtnShow(const std::string& placement) {
  KelmAnalyticsManager::Instance().LogRewardBtnShow(placement);
}

std::string KelmSDKManager::GetRemoteConfigStr(const std::string& key,
                                               const std::string& defaultValue) {
  return KelmAnalyticsManager::Instance().GetRemoteConfigStr(key, defaultValue);
}

int KelmSDKManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
  return KelmAnalyticsManager::Instance().GetRemoteConfigInt(key, defaultValue);
}

bool KelmSDKManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
  return KelmAnalyticsManager::Instance().GetRemoteConfigBool(key, defaultValue);
}
