/*
 * Passes the game's requests for native advertisements on to KelmNativeInterface and handles the
 * replies, which come back as text. SetNativeCallback has to run first, since it routes those
 * replies to OnNativeCallback. There a load or a failure is reported with its waiting time, a
 * failure also schedules another LoadNative, and a revenue reply is passed on for tracking.
 */
#include "sdk/monetization/kelm_native_ad.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_records.h"
#include "sdk/monetization/kelm_ads_links.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"

namespace Kelm {

using S = KelmInnerStaticSting;

namespace {

constexpr int NATIVE_REPLY = 9;
// Of the reply codes, OnNativeCallback acts on these three; a reply with another code is just
// logged.
constexpr int LOADED = 0;
constexpr int LOAD_FAILED = 1;
constexpr int REVENUE = 6;

const std::string& Unit() { return KelmStaticParams::Current().NativeAdUnitID; }

}  // namespace

void KelmNativeAd::SetNativeCallback() {
  KelmNativeCallback::RegisterAction(
      NATIVE_REPLY,
      {*this, "OnNativeCallback", [this](const std::string& data) { OnNativeCallback(data); }});
}

// Asked anew at each load, readiness check and show, so a purchase that removes advertisements
// takes effect at the next call.
bool KelmNativeAd::Barred() {
  return KelmAdsManager::Instance().IsReviewModel() ||
         KelmAdsManager::IsAdUnitEmpty(Unit(), KelmAdsManager::ADType::Native) ||
         KelmTools::IsRemoveAds();
}

void KelmNativeAd::LoadNative() {
  KelmDebugger::LogDebug("[ads] nativeid :" + Unit());
  if (Barred()) return;
  // Stamped before the request goes out, and again by each retry, so the reported time covers the
  // latest attempt and not the whole series.
  m_naStartLoadTime = KelmAdsManager::RealtimeSinceStartup();
  KelmNativeInterface::Instance().LoadNative(Unit());
}

bool KelmNativeAd::IsNativeReady() {
  if (Barred()) return false;
  return KelmNativeInterface::Instance().IsNativeAdReady();
}

void KelmNativeAd::RemoveNative() {
  // Tests the unit alone and not Barred, so an advertisement already on screen can still be taken
  // down once advertisements are removed or review mode is on.
  if (KelmAdsManager::IsAdUnitEmpty(Unit(), KelmAdsManager::ADType::Native)) return;
  KelmNativeInterface::Instance().RemoveNative();
}

void KelmNativeAd::ShowNative(const engine::Object& element, const std::string& adPos) {
  if (Barred()) return;
  KelmNativeInterface::Instance().ShowNative(element, adPos);
  KelmAdsLinks::ADJTrackEvent(KelmAdsLinks::Shown::NA_Show);
}

void KelmNativeAd::OnNativeCallback(const std::string& data) {
  const NativeCallback reply = NativeCallback::Parse(data);
  KelmDebugger::LogDebug(fmt::format("[ads] native callback :{} code:{}", Unit(), reply.code));
  // A load asked for at 12.5 and answered at 14 gives "1.5".
  const std::string waited =
      fmt::format("{}", KelmAdsManager::RealtimeSinceStartup() - m_naStartLoadTime);
  KelmAnalyticsManager& analytics = KelmAnalyticsManager::Instance();
  if (reply.code == LOADED) {
    m_nativeRetryAttempt = 0;
    analytics.TrackEvent(S::KELM_NA_Loaded,
                         {{"Time", waited},
                          {"ad_platform", reply.networkFirm},
                          {"ad_id", reply.networkPlacementId},
                          {"ad_ecpm", reply.revenue}},
                         TrackEventPlatform::All);
  }
  if (reply.code == LOAD_FAILED) {
    analytics.TrackEvent(S::KELM_NA_Fail_Loaded, {{"Time", waited}}, TrackEventPlatform::All);
    // The retry goes back through LoadNative, so Barred is tested again and a retry that falls due
    // after advertisements are removed requests nothing.
    RetryLoad(*this, m_nativeRetryAttempt, [this] { LoadNative(); });
  }
  if (reply.code == REVENUE) KelmAdsLinks::TrackRevenueEventAndroid(reply);
}

}  // namespace Kelm
