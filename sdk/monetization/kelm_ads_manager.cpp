/*
 * Runs the start of advertising and passes later requests to the controller of the format.
 * InitializeSdk connects the controllers' callbacks, then starts the main mediation service, whose
 * `initialized` event leads to LoadAds and its staggered loads. InitTopOn is a separate start for
 * the second service and does nothing until UseTopon agrees. The free functions serve the
 * controllers: RetryLoad spaces out repeated loads, while UnitBid and ChooseByRevenue settle which
 * source to show. One flag for each service keeps its start from running twice.
 */
#include "sdk/monetization/kelm_ads_manager.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "engine/core/time.h"
#include "engine/flow/invoke.h"
#include "platform/max_mediation.h"
#include "platform/phone.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/kelm_banner_ad.h"
#include "sdk/monetization/kelm_h5_ad.h"
#include "sdk/monetization/kelm_interstitial_ad.h"
#include "sdk/monetization/kelm_native_ad.h"
#include "sdk/monetization/kelm_reward_ad.h"

namespace Kelm {

namespace {

using S = KelmInnerStaticSting;

// The load sequence's waits, from the rewarded load to the native one.
constexpr float AFTER_REWARDED = 0.12f;
constexpr float AFTER_INTERSTITIAL = 0.25f;
constexpr float AFTER_BANNER = 0.5f;

KelmStaticParams& Params() { return KelmStaticParams::Current(); }

}  // namespace

// The failure is counted before the wait is worked out: a counter of 0 becomes 1 and waits 2
// seconds, the next failure waits 4, and from the sixth on it stays at 64. The cap also keeps the
// shift in range however long the streak gets. Nothing here resets the counter; its owner has to
// set it to 0 after a load that worked, or the waits stay long.
float RetryLoad(const engine::Tracked& owner, int& failures, std::function<void()> load) {
  constexpr int LONGEST = 6;
  failures += 1;
  const float wait = static_cast<float>(1 << std::min(LONGEST, failures));
  engine::Invoke(owner, wait, std::move(load));
  return wait;
}

double UnitBid(bool ready, const std::optional<platform::MaxAdInfo>& loaded) {
  // Both are tested, as information about a loaded advertisement does not by itself mean that it
  // is ready. A ready advertisement worth 0 bids 0, which stays distinct from the -1 of an empty
  // source.
  return ready && loaded ? loaded->revenue : -1;
}

KelmRevenueAdsType ChooseByRevenue(std::string_view kind, const RevenueBids& bids) {
  // All four bids are doubles, so a swapped pair would compile and credit the wrong source; the
  // order has to be that of GetMaxRevenue's parameters.
  const KelmRevenueAdsType winner =
      KelmTools::GetMaxRevenue(bids.topon, bids.maxSpare, bids.max, bids.h5);
  KelmDebugger::LogDebug(
      fmt::format("[ads] {} 比价结果 Key : {},  toponRevenue: {},maxspareRevenue:{},maxRevenue:{},"
                  "h5Revenue:{}",
                  kind, RevenueSourceName(winner), bids.topon, bids.maxSpare, bids.max, bids.h5));
  return winner;
}

// The switch has no default, which lets the compiler warn when a kind is added without a name.
// NULL_ and values outside the enum both end at the last return.
const char* KindName(KelmIVADType type) {
  switch (type) {
    case KelmIVADType::IV1:
      return "IV1";
    case KelmIVADType::IV2:
      return "IV2";
    case KelmIVADType::IV3:
      return "IV3";
    case KelmIVADType::IV4:
      return "IV4";
    case KelmIVADType::IV5:
      return "IV5";
    case KelmIVADType::IV6:
      return "IV6";
    case KelmIVADType::IV7:
      return "IV7";
    case KelmIVADType::IV8:
      return "IV8";
    case KelmIVADType::NULL_:
      break;
  }
  return "NULL";
}

const char* ADTypeName(KelmAdsManager::ADType type) {
  switch (type) {
    case KelmAdsManager::ADType::Banner:
      return "Banner";
    case KelmAdsManager::ADType::Intersitital:
      return "Intersitital";
    case KelmAdsManager::ADType::Reward:
      return "Reward";
    case KelmAdsManager::ADType::Native:
      return "Native";
  }
  return "";
}

const char* RevenueSourceName(KelmRevenueAdsType type) {
  switch (type) {
    case KelmRevenueAdsType::Topon:
      return "Topon";
    case KelmRevenueAdsType::MaxSpare:
      return "MaxSpare";
    case KelmRevenueAdsType::Max:
      return "Max";
    case KelmRevenueAdsType::H5:
      return "H5";
    case KelmRevenueAdsType::NULL_:
      break;
  }
  return "NULL";
}

// Goes down one level at a time and gives up, with the revenue still 0, at the first thing that is
// missing or of the wrong type. {"adInfo":{"publisher_revenue":0.02}} gives 0.02; the same figure
// written as a string gives 0, because only a JSON number is taken.
KelmAdsManager::TopOnCallback KelmAdsManager::TopOnCallback::Parse(const std::string& json) {
  TopOnCallback read;
  const auto status = engine::TryParseJson(json);
  if (!status.is_object()) return read;
  const auto info = status.find("adInfo");
  if (info == status.end() || !info->is_object()) return read;
  const auto revenue = info->find("publisher_revenue");
  if (revenue != info->end() && revenue->is_number()) {
    read.adInfo.publisher_revenue = revenue->get<double>();
  }
  return read;
}

platform::MaxMediation& KelmAdsManager::Max() {
  platform::MaxMediation* max = platform::CurrentPhone().max;
  if (!max) throw std::logic_error("the phone has no advertisement mediation service");
  return *max;
}

platform::TopOnMediation& KelmAdsManager::TopOn() {
  platform::TopOnMediation* topOn = platform::CurrentPhone().topOn;
  if (!topOn) throw std::logic_error("the phone has no second advertisement mediation service");
  return *topOn;
}

float KelmAdsManager::RealtimeSinceStartup() {
  return static_cast<float>(engine::Time::realTime());
}

void KelmAdsManager::InitializeSdk() {
  if (m_isInitialized) return;
  // Fetched first: on a phone without the service this throws before any handler is connected, and
  // the flag stays false.
  platform::MaxMediation& max = Max();
  max.SetCreativeDebuggerEnabled(false);

  KelmRewardAd::Instance().SetRewardCallback();
  KelmBannerAd::Instance().SetBannerCallback();
  KelmNativeAd::Instance().SetNativeCallback();
  KelmInterstitialAd::Instance().SetInterstitialCallback();
  KelmH5Ad& h5 = KelmH5Ad::Instance();
  h5.SetH5AdEventCallback();
  h5.SetInterH5AdCallback();
  h5.SetRewardH5AdCallback();

  // Added before Initialize so that the event cannot fire unheard; the age flag and the key are
  // likewise set before the service starts.
  max.initialized.Add(*this, [this] { LoadAds(); });
  if (IsReviewModel()) max.SetIsAgeRestrictedUser(true);
  max.SetSdkKey(Params().ApplovinKey);
  max.Initialize();
  m_isInitialized = true;
}

// Each wait starts when the load before it has been called, not when that load has finished.
// Counted from the first load, the interstitial starts at 0.12 s, the banner at 0.37 s and the
// native one at 0.87 s.
void KelmAdsManager::LoadAds() {
  LoadRewardedAd();
  engine::Invoke(*this, AFTER_REWARDED, [this] {
    LoadInterstitial();
    engine::Invoke(*this, AFTER_INTERSTITIAL, [this] {
      LoadBanner();
      engine::Invoke(*this, AFTER_BANNER, [this] { LoadNative(); });
    });
  });
}

// The comparison is exact, so "review" does not count. Until the remote configuration is
// activated, GetRemoteConfigStr answers with the default passed here.
bool KelmAdsManager::IsReviewModel() {
  return KelmAnalyticsManager::Instance().GetRemoteConfigStr(S::KELM_MODE_SWITCH_KEY,
                                                             S::KELM_REVIEW_MODE) == "Review";
}

// Not a plain getter: when the switch has a remote value, reading it also sends a Firebase event
// through GetRemoteConfigStr, and each call writes to the log.
bool KelmAdsManager::UseTopon() {
  const std::string value = KelmAnalyticsManager::Instance().GetRemoteConfigStr(
      S::KELM_BIDDING_SWITCH, S::KELM_BIDDING_SWITCH_DEFAULT);
  const KelmStaticParams& params = Params();
  KelmDebugger::LogDebug("[ads] topon switch:" + value);
  // The app key's length only: the key itself stays out of the log.
  KelmDebugger::LogDebug(fmt::format("[ads] topon appid:{} {} {} {}", params.TopOnAppID,
                                     params.TopOnAppID.size(), params.TopOnAppKey.size(),
                                     value == "1" ? "True" : "False"));
  // All three must hold: both credentials filled in, and a switch of exactly "1".
  const bool use = !params.TopOnAppID.empty() && !params.TopOnAppKey.empty() && value == "1";
  KelmDebugger::LogDebug(use ? "[ads] topon true" : "[ads] topon false");
  return use;
}

void KelmAdsManager::InitTopOn() {
  if (!UseTopon() || m_isInitTopOn) return;
  platform::TopOnMediation& topOn = TopOn();
  topOn.SetLogDebug(KelmOtherConfigs::IsDebugLog());
  topOn.Init(Params().TopOnAppID, Params().TopOnAppKey);
  // Set after Init, so a throw from TopOn() leaves the start open for another call. The two loads
  // come last because they need a started service.
  m_isInitTopOn = true;
  KelmDebugger::LogDebug("[ads] 初始化topon");
  KelmRewardAd::Instance().LoadTopOnRewardAd();
  KelmInterstitialAd::Instance().LoadTopOnInterAd();
}

void KelmAdsManager::LoadBanner() { KelmBannerAd::Instance().LoadBanner(); }

void KelmAdsManager::ShowBanner(platform::BannerPosition position) {
  KelmBannerAd::Instance().ShowBanner(position);
}

void KelmAdsManager::HideBanner() { KelmBannerAd::Instance().HideBanner(); }

void KelmAdsManager::LoadRewardedAd() { KelmRewardAd::Instance().LoadRewardedAd(); }

bool KelmAdsManager::IsRewardedAdReady() { return KelmRewardAd::Instance().IsRewardedAdReady(); }

void KelmAdsManager::ShowRewardedAd(const std::string& adPos,
                                    std::function<void(bool)> rewardCallback,
                                    std::function<void()> showFailedCallback, bool useSDKToast,
                                    const std::string& toastContent) {
  KelmRewardAd::Instance().ShowRewardedAd(adPos, std::move(rewardCallback),
                                          std::move(showFailedCallback), useSDKToast, toastContent);
}

void KelmAdsManager::LoadInterstitial() { KelmInterstitialAd::Instance().LoadInterstitial(); }

bool KelmAdsManager::IsInterstitialReady() {
  return KelmInterstitialAd::Instance().IsInterstitialReady();
}

void KelmAdsManager::ShowInterstitial(const std::string& adPos, KelmIVADType type,
                                      std::function<void()> closeCallback) {
  KelmInterstitialAd::Instance().ShowInterstitial(adPos, type, std::move(closeCallback));
}

void KelmAdsManager::LoadNative() { KelmNativeAd::Instance().LoadNative(); }

bool KelmAdsManager::IsNativeReady() { return KelmNativeAd::Instance().IsNativeReady(); }

void KelmAdsManager::RemoveNative() { KelmNativeAd::Instance().RemoveNative(); }

void KelmAdsManager::ShowNative(const engine::Object& element, const std::string& adPos) {
  KelmNativeAd::Instance().ShowNative(element, adPos);
}

bool KelmAdsManager::IsAdUnitEmpty(const std::string& unitId, ADType type) {
  if (!unitId.empty()) return false;
  KelmDebugger::LogError(fmt::format("请填写{}广告位ID", ADTypeName(type)));
  return true;
}

void KelmAdsManager::PauseGame() {
  // Without a facade or a listener the call does nothing. The listener gets false here and true in
  // ResumeGame, so the two calls belong in pairs.
  if (!KelmSDKManager::HasInstance()) return;
  const auto& listener = KelmSDKManager::Instance().SetGameFocusListener;
  if (listener) listener(false);
}

void KelmAdsManager::ResumeGame() {
  if (!KelmSDKManager::HasInstance()) return;
  const auto& listener = KelmSDKManager::Instance().SetGameFocusListener;
  if (listener) listener(true);
}

void KelmAdsManager::SetLogEnable(bool enable) { Max().SetVerboseLogging(enable); }

}  // namespace Kelm
