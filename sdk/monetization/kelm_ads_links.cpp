/*
 * Forwards each call of the advertising code to the singleton that does the work:
 * KelmAnalyticsManager for events and revenue, KelmAdjustManager for attribution, KelmSDKManager
 * for the loading view. It keeps no state of its own, and the includes of those managers stay in
 * this source, so code that uses the header depends only on forward declarations.
 */
#include "sdk/monetization/kelm_ads_links.h"

#include <nlohmann/json.hpp>

#include "platform/max_mediation.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_adjust_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"

// Where the advertising controllers reach the managers of attribution and revenue reports and the
// facade's loading view.

namespace Kelm {

void KelmAdsLinks::Send(const std::string& name) {
  KelmAnalyticsManager::Instance().TrackEvent(name, TrackEventPlatform::All);
}

void KelmAdsLinks::Send(const std::string& name, const nlohmann::ordered_json& params) {
  KelmAnalyticsManager::Instance().TrackEvent(name, params, TrackEventPlatform::All);
}

void KelmAdsLinks::ADJTrackEvent(Shown kind) {
  using Event = KelmAdjustManager::KelmAdjustEvent;
  // Shown and KelmAdjustEvent are separate enums, matched here by hand. NA_Show is what remains
  // when the first two tests fail, so a value added to Shown would be reported as NA_Show until it
  // gets its own branch.
  const Event event = kind == Shown::IV_Show   ? Event::IV_Show
                      : kind == Shown::RV_Show ? Event::RV_Show
                                               : Event::NA_Show;
  KelmAdjustManager::Instance().ADJTrackEvent("", event);
}

void KelmAdsLinks::LogRewardBtnClick(const std::string& position) {
  KelmAnalyticsManager::Instance().LogRewardBtnClick(position);
}

void KelmAdsLinks::TrackRevenueEvent(const platform::MaxAdInfo& info) {
  KelmAnalyticsManager::Instance().TrackRevenueEvent(info);
}

void KelmAdsLinks::TrackTopOnRevenueEvent(const platform::TopOnAdInfo& info) {
  KelmAnalyticsManager::Instance().TrackTopOnRevenueEvent(info);
}

void KelmAdsLinks::TrackRevenueEventAndroid(const NativeCallback& callback) {
  KelmAnalyticsManager::Instance().TrackRevenueEventAndroid(callback);
}

void KelmAdsLinks::TrackH5RevenueEvent(double revenue, const std::string& adFormat) {
  KelmAnalyticsManager::Instance().TrackH5RevenueEvent(revenue, adFormat);
}

void KelmAdsLinks::ShowRewardLoadingView(int seconds) {
  KelmSDKManager::Instance().ShowRewardLoadingView(seconds);
}

void KelmAdsLinks::HideRewardLoadingView() { KelmSDKManager::Instance().HideRewardLoadingView(); }

}  // namespace Kelm
