/*
 * Decides whether an interstitial may show, picks its source and brings the request to an end.
 * ShowInterstitial checks the bars, the remote rules and readiness, then lets
 * CheckRevenueShowInter compare MAX, its spare unit, TopOn and web advertisements. The source's
 * events lead to CloseStep after a show or to EndUnshown without one. These answer the close
 * callback or, while m_sendReward is set, the rewarded request that the interstitial stands in
 * for. videoStartTime and ivsCount space the shows, while stored preferences keep the counts of
 * first requests and displays.
 */
#include "sdk/monetization/kelm_interstitial_ad.h"

#include <charconv>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/json.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_text.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_ad_event_fields.h"
#include "sdk/monetization/kelm_ads_links.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/kelm_h5_ad.h"
#include "sdk/monetization/kelm_reward_ad.h"

namespace Kelm {

using S = KelmInnerStaticSting;
using platform::MaxAdInfo;
using platform::MaxErrorInfo;
using platform::TopOnAdInfo;
using platform::TopOnError;
using Json = nlohmann::ordered_json;

namespace {

// Both are names of stored preferences, the second a prefix that the kind's name completes.
// Renaming one makes its counts start again from 0, the default given when they are read.
constexpr const char* PLAY_COUNT = "INTER_PLAY_COUNT";
constexpr const char* REACH_TIMES = "ivReachTimes";

using Fields = KelmAdEventFields;

KelmStaticParams& Params() { return KelmStaticParams::Current(); }
KelmAdsManager& Ads() { return KelmAdsManager::Instance(); }
KelmAnalyticsManager& Analytics() { return KelmAnalyticsManager::Instance(); }
KelmRewardAd& Reward() { return KelmRewardAd::Instance(); }

void Send(const std::string& name) { KelmAdsLinks::Send(name); }
void Send(const std::string& name, const Json& params) { KelmAdsLinks::Send(name, params); }

float SinceLoad(float start) { return KelmAdsManager::RealtimeSinceStartup() - start; }

const char* Flag(bool value) { return value ? "True" : "False"; }

/// Whether the interstitials may be used at all.
bool Barred() {
  return KelmTools::IsRemoveAds() || Ads().IsReviewModel() ||
         KelmAdsManager::IsAdUnitEmpty(Params().InterAdUnitID,
                                       KelmAdsManager::ADType::Intersitital);
}

}  // namespace

void KelmInterstitialAd::ShowInterstitial(const std::string& adPos, KelmIVADType type,
                                          std::function<void()> closeCallback) {
  mIVPos = adPos;
  // The callback is copied here and moved on the next line, so this order matters. Both places
  // hold the same callback, and RunCloseCallback empties both but runs one.
  m_interCloseCallback = closeCallback;
  KelmH5Ad::OnInterAdCloseCallback() = std::move(closeCallback);
  Send(S::KELM_IV_Position, {{"Position", adPos}});
  if (Barred()) {
    KelmDebugger::LogDebug("[ads] skip iv");
    RunCloseCallback();
    return;
  }
  // The name reads the other way round: a value is the reason for a refusal, so true here means
  // that nothing shows.
  if (CanShowInter(type)) {
    KelmDebugger::LogDebug("[ads] skip iv by condition");
    Send(S::KELM_IV_ShowFail_Rule_Limit, {{"Position", adPos}});
    RunCloseCallback();
    return;
  }
  Send(S::KELM_IV_AchieveShow_Match, {{"Position", adPos}});
  if (IsInterstitialReady()) {
    KelmDebugger::LogDebug("[ads] iv isready can show iv ads");
    // The pause comes before the choice, because CheckRevenueShowInter resumes the game itself
    // when no source wins. Pausing afterwards would leave the game paused with no advertisement to
    // close.
    Ads().PauseGame();
    CheckRevenueShowInter();
    Send(S::KELM_IV_AchieveShow, {{"Position", adPos}});
  } else {
    KelmDebugger::LogDebug("[ads] iv not ready");
    // This load serves a later request. The present one is not kept waiting, and its callback runs
    // now so that the game goes on.
    LoadInterstitial();
    RunCloseCallback();
    Send(S::KELM_IV_ShowFail_Not_Ready);
  }
}

// Runs the pending close callback once at the most. Both holders are emptied before the call, so a
// callback that asks for another interstitial keeps the one it sets, and a second close finds
// nothing to run.
void KelmInterstitialAd::RunCloseCallback() {
  std::function<void()> close = std::exchange(m_interCloseCallback, nullptr);
  std::function<void()> held = std::exchange(KelmH5Ad::OnInterAdCloseCallback(), nullptr);
  if (!close) close = std::move(held);
  if (close) close();
}

void KelmInterstitialAd::LoadInterstitial() {
  if (Ads().IsReviewModel()) return;
  const KelmStaticParams& params = Params();
  if (KelmAdsManager::IsAdUnitEmpty(params.InterAdUnitID, KelmAdsManager::ADType::Intersitital) ||
      KelmTools::IsRemoveAds()) {
    return;
  }
  platform::MaxMediation& max = KelmAdsManager::Max();
  max.LoadInterstitial(params.InterAdUnitID);
  KelmDebugger::LogDebug("[ads] load inter1 adid:" + params.InterAdUnitID);
  if (!params.SpareInterAdUnitID.empty()) {
    KelmDebugger::LogDebug("[ads] load inter2 adid:" + params.SpareInterAdUnitID);
    max.LoadInterstitial(params.SpareInterAdUnitID);
    // The event is sent for each unit, so with a spare unit set it goes out twice in one call.
    Send(S::KELM_IV_Start_Load);
  }
  // OnInterLoaded and OnInterLoadFailed measure the loading time from here, whichever of the two
  // units answers.
  m_ivStartLoadTime = KelmAdsManager::RealtimeSinceStartup();
  Send(S::KELM_IV_Start_Load);
}

bool KelmInterstitialAd::IsInterstitialReady() {
  if (Ads().IsReviewModel()) return false;
  const KelmStaticParams& params = Params();
  if (KelmAdsManager::IsAdUnitEmpty(params.InterAdUnitID, KelmAdsManager::ADType::Intersitital) ||
      KelmTools::IsRemoveAds()) {
    return false;
  }
  KelmDebugger::LogDebug("[ads] check iv isready + inter1:" + params.InterAdUnitID +
                         " inter2:" + params.SpareInterAdUnitID);
  platform::MaxMediation& max = KelmAdsManager::Max();
  // One ready source is enough for a yes, and the order of the checks gives no preference:
  // CheckRevenueShowInter decides which source shows.
  if (max.IsInterstitialReady(params.InterAdUnitID)) return true;
  if (!params.SpareInterAdUnitID.empty() && max.IsInterstitialReady(params.SpareInterAdUnitID)) {
    return true;
  }
  if (Ads().UseTopon() && IsTopOnInterAdReady()) return true;
  return KelmH5Ad::Instance().H5AdsReady();
}

// Returns nothing when the interstitial may show, otherwise the reason why not. The gates run in
// order: the first skipLevel requests, the first show, the counter, then the interval. Call it
// once for a request, because it advances the stored count and may advance ivsCount or use up the
// first show.
std::optional<std::string> KelmInterstitialAd::CanShowInter(KelmIVADType type) {
  if (auto refused = CheckIfReachFirstNTimes(type)) return refused;
  const std::optional<std::string> first = IfFirstCheckPrefs(type);
  if (first) {
    // An empty text is the first show of this kind. It passes without the counter, so ivsCount
    // stays as it was.
    if (first->empty()) return std::nullopt;
    return first;
  }
  const char* kind = KindName(type);
  const int counter = GetInterRules(type, "type");
  const int overLevel = GetInterRules(type, "overLevel");
  // Kinds whose rules give the same "type" number share one counter. With overLevel 2, counts 1
  // and 2 are refused and count 3 goes on to the interval; with overLevel 0, the first request
  // already does.
  const int count = ++ivsCount[counter];
  KelmDebugger::LogDebug(
      fmt::format("[ads] 当前间隔次数：{}远端次数：{}IV Type:{}", count, overLevel, kind));
  if (count <= overLevel) {
    return fmt::format("当前间隔次数：{}远端次数：{}IV Type:{}", count, overLevel, kind);
  }
  const int interval = GetInterRules(type, "interval");
  // Time is measured from videoStartTime. While that is still 0 the result is the time since
  // startup, so the interval then counts from the start of the app.
  const float elapsed = KelmAdsManager::RealtimeSinceStartup() - videoStartTime;
  const bool ok = elapsed >= static_cast<float>(interval);
  const std::string text =
      fmt::format("插屏时间间隔：当前时间：{}远端时间：{}IV Type:{} canShowFlag:{}", elapsed,
                  interval, kind, Flag(ok));
  KelmDebugger::LogDebug("[ads]" + text);
  if (!ok) return text;
  // Only an allowed request resets the counter. One refused by the interval keeps its count, so
  // under the same rules the next request passes the level check again and has just the time left
  // to wait for.
  ivsCount[counter] = 0;
  return std::nullopt;
}

// Refuses the first skipLevel requests of a kind, counted in a stored preference. With skipLevel
// 2, the stored counts 0 and 1 are refused and become 1 and 2; the third request reads 2 and
// passes. The count is raised on allowed requests as well, so this gate stays open unless
// skipLevel grows past it.
std::optional<std::string> KelmInterstitialAd::CheckIfReachFirstNTimes(KelmIVADType type) {
  const char* kind = KindName(type);
  const std::string key = std::string(REACH_TIMES) + kind;
  const int reached = KelmTools::GetPrefsInt(key, 0);
  const int skipLevel = GetInterRules(type, "skipLevel");
  const bool allowed = reached >= skipLevel;
  KelmTools::SavePrefsInt(key, reached + 1);
  const std::string reason = fmt::format("前N次不展示插屏，本地次数：{}远端参数：{}IV Type:{}",
                                         reached + 1, skipLevel, kind);
  KelmDebugger::LogDebug(fmt::format("[ads]{}canshow:{}", reason, Flag(allowed)));
  if (allowed) return std::nullopt;
  return reason;
}

// Any other text is a refusal: the interval has not passed, and the key is left unsaved so that
// the next request is tried as the first show again.
std::optional<std::string> KelmInterstitialAd::IfFirstCheckPrefs(KelmIVADType type) {
  // Null: the first show has been, and the counter decides. Empty: this is the first show.
  const char* kind = KindName(type);
  const std::string key = std::string(S::KELM_FIRST_SHOW) + kind;
  if (!KelmTools::GetPrefsString(key).empty()) return std::nullopt;
  // 0 stands for no recorded time. There is nothing to keep a distance from, so the first show
  // then goes ahead without a wait.
  if (videoStartTime != 0) {
    const int interval = GetInterRules(type, "interval");
    const float elapsed = KelmAdsManager::RealtimeSinceStartup() - videoStartTime;
    KelmDebugger::LogDebug(fmt::format(
        "[ads]到达N +1次了，插屏类型：{} 远端时间间隔:{} 当前时间：{}", kind, interval, elapsed));
    if (elapsed < static_cast<float>(interval)) {
      KelmDebugger::LogDebug("[ads] 到达第N+1次但是时间不满足");
      return "到达N次，但是时间未到";
    }
  }
  // The key is stored as its own value, since only the presence of text is read back. From now on
  // this kind goes through the counter.
  KelmTools::SavePrefsString(key, key);
  KelmDebugger::LogDebug("[ads] 到达第N+1次且时间满足");
  return "";
}

// Reads one number from the rule at the index of the kind's enum value, so the order of the remote
// array must match KelmIVADType. A missing rule or field, or a value that is no whole number,
// gives 0. That is the permissive side: no skipped requests, no count to exceed and no interval.
// The configuration is parsed on each call, so a changed one applies from the next read.
int KelmInterstitialAd::GetInterRules(KelmIVADType type, const std::string& field) {
  Json rules = engine::TryParseJson(
      Analytics().GetRemoteConfigStr(S::KELM_INTER_RULES_Remote, DEFAULT_RULES));
  // Remote text that does not hold an array is replaced as a whole by the default rules; the two
  // are not merged.
  if (!rules.is_array()) rules = engine::ParseJson(DEFAULT_RULES);
  const int index = static_cast<int>(type);
  if (index < 0 || rules.size() < static_cast<size_t>(index) + 1) return 0;
  const Json& rule = rules[static_cast<size_t>(index)];
  if (!rule.is_object()) return 0;
  const auto value = rule.find(field);
  if (value == rule.end()) return 0;
  // A rule may hold 5 or "5". dump() would keep the quotes of a string, so strings are taken
  // directly and both forms read as 5.
  const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
  return KelmText::WholeNumber(text).value_or(0);
}

void KelmInterstitialAd::CheckRevenueShowInter() {
  const KelmStaticParams& params = Params();
  platform::MaxMediation& max = KelmAdsManager::Max();
  KelmH5Ad& h5 = KelmH5Ad::Instance();
  // Readiness is asked again for each source, because an advertisement may have gone since
  // IsInterstitialReady. The MAX bids use the details that OnInterLoaded stored for each unit,
  // while TopOn and the web source are asked for their figures now.
  RevenueBids bids;
  if (Ads().UseTopon() && IsTopOnInterAdReady()) bids.topon = GetTopOnAdRevenue();
  if (!params.SpareInterAdUnitID.empty()) {
    bids.maxSpare = UnitBid(max.IsInterstitialReady(params.SpareInterAdUnitID), spareInterAdInfo);
  }
  bids.max = UnitBid(max.IsInterstitialReady(params.InterAdUnitID), interAdInfo);
  bids.h5 = h5.RevenueIfReady();
  switch (ChooseByRevenue("inter", bids)) {
    case KelmRevenueAdsType::Topon:
      ShowTopOnInterAd();
      break;
    case KelmRevenueAdsType::MaxSpare:
      max.ShowInterstitial(params.SpareInterAdUnitID);
      break;
    case KelmRevenueAdsType::Max:
      max.ShowInterstitial(params.InterAdUnitID);
      break;
    case KelmRevenueAdsType::H5:
      h5.ShowH5Ads(mIVPos, KelmAdsManager::ADType::Intersitital);
      break;
    // No source won, so no close event will come. The request has to be ended here: the game
    // resumes, the waiting callback is answered and MAX is asked for new advertisements.
    case KelmRevenueAdsType::NULL_:
      Ads().ResumeGame();
      EndUnshown();
      LoadInterstitial();
      break;
  }
}

void KelmInterstitialAd::EndUnshown() {
  KelmRewardAd& reward = Reward();
  if (reward.m_sendReward) {
    reward.m_sendReward = false;
    reward.DoFailCallback();
  } else {
    RunCloseCallback();
  }
}

// The common end of a shown interstitial, reached from MAX, TopOn and web advertisements alike.
void KelmInterstitialAd::CloseStep() {
  Ads().ResumeGame();
  KelmRewardAd& reward = Reward();
  // A stand-in pays the rewarded request that it was shown for, even when the remote switch that
  // allowed it has changed since, so that the request is answered and the stand-in ends.
  if (reward.m_sendReward) {
    reward.m_sendReward = false;
    // The callback is taken out before it is called, so a second close cannot pay the same request
    // twice.
    if (auto paid = std::exchange(reward.m_rewardCallback, nullptr)) paid(true);
  } else {
    RunCloseCallback();
  }
  // The interval in CanShowInter runs from the close, not from the start of the show. With an
  // interval of 30 and a close at 100, the time check passes from 130.
  videoStartTime = KelmAdsManager::RealtimeSinceStartup();
  Analytics().InitAdjust();
}

std::string KelmInterstitialAd::ShownPosition(const std::string& own) const {
  const KelmRewardAd& reward = Reward();
  return reward.m_sendReward ? "Fill_" + reward.mRVPos : own;
}

// Adds one to the stored total of displays. MAX, TopOn and web shows all pass through here, so the
// user property covers them together; each show must call it once.
void KelmInterstitialAd::CountDisplay() {
  const int count = KelmTools::GetPrefsInt(PLAY_COUNT, 0) + 1;
  KelmTools::SavePrefsInt(PLAY_COUNT, count);
  Analytics().SetUserProperties({{"total_iv_ad_times", count}}, false);
  KelmAdsLinks::ADJTrackEvent(KelmAdsLinks::Shown::IV_Show);
}

void KelmInterstitialAd::SetInterstitialCallback() {
  platform::MaxFullScreenEvents& events = KelmAdsManager::Max().interstitial;
  events.loaded.Add(
      *this, [this](const std::string& unit, const MaxAdInfo& info) { OnInterLoaded(unit, info); });
  events.loadFailed.Add(
      *this, [this](const std::string&, const MaxErrorInfo& error) { OnInterLoadFailed(error); });
  events.displayFailed.Add(*this, [this](const std::string&, const MaxErrorInfo&,
                                         const MaxAdInfo&) { OnInterDisplayFailed(); });
  events.displayed.Add(
      *this, [this](const std::string&, const MaxAdInfo& info) { OnInterDisplayed(info); });
  events.hidden.Add(*this,
                    [this](const std::string&, const MaxAdInfo& info) { OnInterHidden(info); });
  // MAX announces paid revenue in an event of its own, so OnInterDisplayed reports none.
  events.revenuePaid.Add(*this, [](const std::string&, const MaxAdInfo& info) {
    KelmAdsLinks::TrackRevenueEvent(info);
  });
}

void KelmInterstitialAd::OnInterLoaded(const std::string& unit, const MaxAdInfo& info) {
  KelmDebugger::LogDebug(Fields::DebugLine("[ads] iv loaded network: ", info));
  // The details are kept by unit because CheckRevenueShowInter later needs the bid of each. A load
  // of the spare unit must not replace those of the main one.
  if (unit == Params().InterAdUnitID) {
    interAdInfo = info;
  } else if (unit == Params().SpareInterAdUnitID) {
    spareInterAdInfo = info;
  }
  m_interRetryAttempt = 0;
  Send(S::KELM_IV_Loaded, Fields::Loaded(SinceLoad(m_ivStartLoadTime), info));
}

void KelmInterstitialAd::OnInterLoadFailed(const MaxErrorInfo& error) {
  Send(S::KELM_IV_Fail_Loaded, Fields::LoadFailed(SinceLoad(m_ivStartLoadTime), error));
  // The attempt counter is shared by both units, and the retry asks for both again, also when just
  // one of them failed. A load of either unit sets the counter back to 0.
  RetryLoad(*this, m_interRetryAttempt, [this] { LoadInterstitial(); });
}

void KelmInterstitialAd::OnInterDisplayFailed() {
  Ads().ResumeGame();
  Send(S::KELM_IV_ShowFail);
  EndUnshown();
  // MAX does not load the next interstitial by itself, so a failed display needs a new load here,
  // as a closed one does in OnInterHidden.
  LoadInterstitial();
}

void KelmInterstitialAd::OnInterDisplayed(const MaxAdInfo& info) {
  // The placement is put in first and the advertisement's fields are merged after it; an ordered
  // object keeps that order in the event.
  Json params{{"Position", ShownPosition(mIVPos)}};
  params.update(Fields::Ad(info));
  Send(S::KELM_IV_Show, params);
  CountDisplay();
  KelmDebugger::LogDebug(Fields::DebugLine("[ads] iv displayed network: ", info));
  KelmAdsLinks::HideRewardLoadingView();
}

void KelmInterstitialAd::OnInterHidden(const MaxAdInfo& info) {
  CloseStep();
  LoadInterstitial();
  KelmDebugger::LogDebug(Fields::DebugLine("[ads] iv hidden network: ", info));
}

void KelmInterstitialAd::LoadTopOnInterAd() {
  const std::string& unit = Params().TopOnInterAdUnitID;
  // The placement is registered once. If TopOn is not initialised yet or the unit is empty,
  // m_Loaded stays false, so a later call can still do it.
  if (!Ads().m_isInitTopOn || unit.empty() || m_Loaded) return;
  // The handlers are connected before the placement is added, so that its first load cannot finish
  // unheard.
  SetTopOnCallback();
  KelmAdsManager::TopOn().AddAutoLoadInterstitialPlacement(unit);
  m_Loaded = true;
  Send(S::KELM_IV_Start_Load);
  KelmDebugger::LogDebug("[ads] 加载 Topon inter");
}

void KelmInterstitialAd::SetTopOnCallback() {
  platform::TopOnInterstitialEvents& events = KelmAdsManager::TopOn().interstitial;
  events.loaded.Add(*this,
                    [this](const std::string&, const TopOnAdInfo& info) { OnTopOnLoaded(info); });
  events.loadFailed.Add(*this, [this](const std::string&, const TopOnError& error,
                                      const TopOnAdInfo& info) { OnTopOnLoadFailed(error, info); });
  events.shown.Add(*this,
                   [this](const std::string&, const TopOnAdInfo& info) { OnTopOnShown(info); });
  events.showFailed.Add(*this, [this](const std::string&, const TopOnError&, const TopOnAdInfo&) {
    OnTopOnShowFailed();
  });
  events.closed.Add(*this,
                    [this](const std::string&, const TopOnAdInfo& info) { OnTopOnClosed(info); });
}

// Asking before TopOn is initialised or without a unit gives false, which also keeps
// CheckRevenueShowInter from asking for its revenue.
bool KelmInterstitialAd::IsTopOnInterAdReady() {
  const std::string& unit = Params().TopOnInterAdUnitID;
  if (!Ads().m_isInitTopOn || unit.empty()) return false;
  return KelmAdsManager::TopOn().AutoLoadInterstitialIsReady(unit);
}

void KelmInterstitialAd::ShowTopOnInterAd() {
  if (!Ads().m_isInitTopOn) return;
  KelmAdsManager::TopOn().ShowAutoLoadInterstitial(Params().TopOnInterAdUnitID);
  KelmDebugger::LogDebug("[ads] 展示 Topon inter");
}

double KelmInterstitialAd::GetTopOnAdRevenue() {
  // The status arrives as text and is read with the parser for TopOn callbacks; the bid is the
  // publisher_revenue of the advertisement in it.
  const std::string status =
      KelmAdsManager::TopOn().CheckAutoLoadInterstitialStatus(Params().TopOnInterAdUnitID);
  return KelmAdsManager::TopOnCallback::Parse(status).adInfo.publisher_revenue;
}

void KelmInterstitialAd::OnTopOnLoaded(const TopOnAdInfo& info) {
  Send(S::KELM_IV_Loaded, Fields::Loaded(SinceLoad(m_ivStartLoadTime), info));
  KelmDebugger::LogDebug("[ads] TopOn Inter OnAdLoad:" + info.json);
}

void KelmInterstitialAd::OnTopOnLoadFailed(const TopOnError& error, const TopOnAdInfo& info) {
  Send(S::KELM_IV_Fail_Loaded, Fields::LoadFailed(SinceLoad(m_ivStartLoadTime), error));
  KelmDebugger::LogDebug(fmt::format("[ads] TopOn Inter OnAdLoadFail:{} code:{} info:{}",
                                     error.message, error.code, info.json));
}

void KelmInterstitialAd::OnTopOnShown(const TopOnAdInfo& info) {
  Json params{{"Position", ShownPosition(mIVPos)}};
  params.update(Fields::Ad(info));
  Send(S::KELM_IV_Show, params);
  CountDisplay();
  // For TopOn the revenue is reported at the start of the show, from the details that come with
  // that event.
  KelmAdsLinks::TrackTopOnRevenueEvent(info);
  KelmDebugger::LogDebug("[ads] TopOn Inter OnAdVideoStartEvent:" + info.json);
  KelmAdsLinks::HideRewardLoadingView();
}

void KelmInterstitialAd::OnTopOnShowFailed() {
  Ads().ResumeGame();
  Send(S::KELM_IV_ShowFail);
  // Unlike after a failed MAX display, no load is requested: the placement was added for automatic
  // loading.
  EndUnshown();
}

void KelmInterstitialAd::OnTopOnClosed(const TopOnAdInfo& info) {
  KelmDebugger::LogDebug("[ads] TopOn Inter onAdVideoClosedEvent------->" + info.json);
  // The next TopOn advertisement comes from automatic loading, so closing the request is all that
  // remains to be done.
  CloseStep();
}

}  // namespace Kelm
