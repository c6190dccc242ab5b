/*
 * Carries a rewarded request from the button press to its answer. ShowRewardedAd stores the
 * callbacks and either shows at once or starts a repeating tick, CheckRvIvStatus, which goes on
 * until a source is ready, an interstitial can stand in or the time is up. CheckRevenueShowReward
 * picks the source, and the events of Max or TopOn report back: a reward event sets mIsReward, a
 * close pays out, a failed show runs the failure callback. Both services share mRVPos, mIsReward
 * and the callbacks. Max events arrive only after SetRewardCallback, while LoadTopOnRewardAd
 * registers the TopOn ones itself.
 */
#include "sdk/monetization/kelm_reward_ad.h"

#include <algorithm>
#include <limits>
#include <memory>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/monetization/kelm_ad_event_fields.h"
#include "sdk/monetization/kelm_ads_links.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/kelm_h5_ad.h"
#include "sdk/monetization/kelm_interstitial_ad.h"

namespace Kelm {

using S = KelmInnerStaticSting;
using platform::MaxAdInfo;
using platform::MaxErrorInfo;
using platform::TopOnAdInfo;
using platform::TopOnError;
using Json = nlohmann::ordered_json;

namespace {

// Key of the count that is kept between runs; mShowVideoTimes starts from 0 in each run.
constexpr const char* PLAY_COUNT = "REWARD_PLAY_COUNT";
/// The reward is paid this long after the advertisement closes, so that a reward event that comes
/// just after the close still counts.
constexpr float REWARD_DELAY = 0.25f;
// The limit in m_loadingTime counts ticks as if they were seconds, so this has to stay 1: with 2,
// a setting of 5 seconds would last 10.
constexpr float TICK = 1;

using Fields = KelmAdEventFields;

KelmStaticParams& Params() { return KelmStaticParams::Current(); }
KelmAdsManager& Ads() { return KelmAdsManager::Instance(); }
KelmAnalyticsManager& Analytics() { return KelmAnalyticsManager::Instance(); }

void Send(const std::string& name) { KelmAdsLinks::Send(name); }
void Send(const std::string& name, const Json& params) { KelmAdsLinks::Send(name, params); }

float SinceLoad(float start) { return KelmAdsManager::RealtimeSinceStartup() - start; }

// Whether an interstitial may stand in for the rewarded advertisement. Only the exact text "1"
// allows it. Each tick reads it again, so a new remote value counts even during a wait.
bool Fill() {
  return Analytics().GetRemoteConfigStr(S::KELM_IV_Fill, S::KELM_IV_Fill_DefaultValue) == "1";
}

}  // namespace

void KelmRewardAd::OnInstanceCreate() {
  // The wait for an advertisement goes on behind the native loading view, which covers the app.
  object().IgnorePause();
}

void KelmRewardAd::ShowRewardedAd(const std::string& adPos,
                                  std::function<void(bool)> rewardCallback,
                                  std::function<void()> showFailedCallback, bool useSDKToast,
                                  const std::string& toastContent) {
  // A request that still waits can no longer be shown: it ends now, so that each is answered.
  if (wait_.pending()) {
    // The old wait has to end before the new request fills the members, because its ticks read the
    // same mRVPos, callbacks and toast settings.
    StopWaiting();
    if (auto failed = std::exchange(m_showFailCallback, nullptr)) failed();
  }
  // Four slots hold the request's two callbacks, and web advertisements answer through their
  // own; whichever answers first is the request's only answer.
  auto answered = std::make_shared<bool>(false);
  // An empty callback stays empty. Wrapped, it would test as set, and running it would throw
  // std::bad_function_call.
  if (rewardCallback) {
    // The flag is held by pointer because std::function copies its captures: the copies in the
    // member, in the web slot and in the delayed payout must all see the same answer. It is set
    // before the callback runs, so a second answer that arrives during the call is dropped too.
    rewardCallback = [answered, reward = std::move(rewardCallback)](bool earned) {
      if (!std::exchange(*answered, true)) reward(earned);
    };
  }
  if (showFailedCallback) {
    showFailedCallback = [answered, failed = std::move(showFailedCallback)] {
      if (!std::exchange(*answered, true)) failed();
    };
  }
  mRVPos = adPos;
  m_rewardCallback = rewardCallback;
  m_showFailCallback = showFailedCallback;
  mSdkToastContent = toastContent;
  m_useSDKToast = useSDKToast;
  // These moves empty the local wrappers, so the copies into the members have to come first. Both
  // slots are overwritten even by empty callbacks, so a web advertisement can't answer through
  // those of an earlier request.
  KelmH5Ad::OnRewardAdCloseCallback() = std::move(rewardCallback);
  KelmH5Ad::OnRewardPlayFailCallback() = std::move(showFailedCallback);

  KelmAdsLinks::LogRewardBtnClick(adPos);
  Send(S::KELM_RV_AchieveShow_Match, {{"Position", adPos}});

  if (IsRewardedAdReady()) return ShowReady();

  // A negative wait would never reach its last tick, so it counts as none; the last tick's
  // number must still fit.
  const int seconds = std::clamp(
      Analytics().GetRemoteConfigInt(S::KELM_ADLoading_Time, S::KELM_ADLoading_Time_Default), 0,
      std::numeric_limits<int>::max() - 1);
  KelmDebugger::LogDebug(fmt::format("[ads] 插屏替代逻辑 loading在线参数：{}", seconds));
  // One more than the seconds, because the first tick comes without delay: 5 seconds need six
  // ticks, at 0, 1, 2, 3, 4 and 5.
  m_loadingTime = seconds + 1;
  wait_ = engine::InvokeRepeating(*this, 0, TICK, [this] { CheckRvIvStatus(); });
  // With 0 seconds the first tick already decides, so there is no wait to cover with a view.
  if (seconds != 0) KelmAdsLinks::ShowRewardLoadingView(seconds);
}

void KelmRewardAd::ShowReady() {
  // Every path that ends without a show, and every close, has to resume the game again; a new
  // outcome added to the choice below needs its own ResumeGame.
  Ads().PauseGame();
  if (Ads().IsReviewModel()) {
    KelmAdsManager::Max().ShowRewardedAd(Params().ReviewRewardUnitID);
  } else {
    CheckRevenueShowReward();
  }
}

void KelmRewardAd::LoadRewardedAd() {
  const KelmStaticParams& params = Params();
  if (params.RewardAdUnitID.empty()) KelmDebugger::LogError("Please fill rv ad unitid");
  platform::MaxMediation& max = KelmAdsManager::Max();
  // In review mode the review unit is the only one requested, just as it is the only one that
  // IsRewardedAdReady asks about and ShowReady shows.
  if (Ads().IsReviewModel()) {
    if (!params.ReviewRewardUnitID.empty()) max.LoadRewardedAd(params.ReviewRewardUnitID);
  } else {
    KelmDebugger::LogDebug("[ads] load rv1 adid:" + params.RewardAdUnitID);
    max.LoadRewardedAd(params.RewardAdUnitID);
    if (!params.SpareRewardAdUnitId.empty()) {
      KelmDebugger::LogDebug("[ads] load rv2 adid:" + params.SpareRewardAdUnitId);
      max.LoadRewardedAd(params.SpareRewardAdUnitId);
      Send(S::KELM_RV_Start_Load);
    }
  }
  // One stamp serves all units, so the waiting time sent with a load or a failure counts from the
  // latest request, whichever unit answers.
  m_rvStartLoadTime = KelmAdsManager::RealtimeSinceStartup();
  Send(S::KELM_RV_Start_Load);
}

// True as soon as one source can show. The Max and TopOn conditions match those that guard the
// bids in CheckRevenueShowReward; change them together, or a source may count as ready here and
// never bid.
bool KelmRewardAd::IsRewardedAdReady() {
  const KelmStaticParams& params = Params();
  platform::MaxMediation& max = KelmAdsManager::Max();
  if (Ads().IsReviewModel()) return max.IsRewardedAdReady(params.ReviewRewardUnitID);
  if (max.IsRewardedAdReady(params.RewardAdUnitID)) return true;
  if (!params.SpareRewardAdUnitId.empty() && max.IsRewardedAdReady(params.SpareRewardAdUnitId)) {
    return true;
  }
  if (Ads().UseTopon() && IsTopOnRewardedAdReady()) return true;
  return KelmH5Ad::Instance().H5AdsReady();
}

void KelmRewardAd::CheckRevenueShowReward() {
  const KelmStaticParams& params = Params();
  platform::MaxMediation& max = KelmAdsManager::Max();
  KelmH5Ad& h5 = KelmH5Ad::Instance();
  // A source that isn't ready leaves its bid at the default.
  RevenueBids bids;
  if (Ads().UseTopon() && IsTopOnRewardedAdReady()) bids.topon = GetTopOnAdRevenue();
  if (!params.SpareRewardAdUnitId.empty()) {
    // Readiness is asked now, while the price comes from the information that
    // OnRewardedAdLoadedEvent kept at the unit's last load.
    bids.maxSpare = UnitBid(max.IsRewardedAdReady(params.SpareRewardAdUnitId), spareRewardAdInfo);
  }
  bids.max = UnitBid(max.IsRewardedAdReady(params.RewardAdUnitID), rewardAdInfo);
  bids.h5 = h5.RevenueIfReady();
  switch (ChooseByRevenue("reward", bids)) {
    case KelmRevenueAdsType::Topon:
      ShowTopOnRewardAd();
      break;
    case KelmRevenueAdsType::MaxSpare:
      max.ShowRewardedAd(params.SpareRewardAdUnitId);
      break;
    case KelmRevenueAdsType::Max:
      max.ShowRewardedAd(params.RewardAdUnitID);
      break;
    case KelmRevenueAdsType::H5:
      h5.ShowH5Ads(mRVPos, KelmAdsManager::ADType::Reward);
      break;
    case KelmRevenueAdsType::NULL_:
      // A source can be ready and still have no revenue above zero, so this is reached after a
      // positive readiness check. ShowReady has already paused the game, and no advertisement
      // event will come to resume it.
      Ads().ResumeGame();
      DoFailCallback();
      break;
  }
}

void KelmRewardAd::StopWaiting() {
  KelmAdsLinks::HideRewardLoadingView();
  wait_.Cancel();
  // The next wait must count from its first tick. If 6 were left over and the next limit were 4,
  // the count would go on at 7 and never equal the limit, so that wait would not time out.
  m_cycleCount = 0;
}

// The order of the checks is the order of preference: a rewarded advertisement, then an
// interstitial, then another load, then giving up. Readiness comes before the limit, so an
// advertisement that is ready at the last tick is still shown.
void KelmRewardAd::CheckRvIvStatus() {
  const bool fill = Fill();
  m_cycleCount += 1;
  KelmDebugger::LogDebug(fill ? "[ads] 使用插屏代替激励视频方案"
                              : "[ads] 不使用插屏代替激励视频方案");
  if (IsRewardedAdReady()) {
    KelmDebugger::LogDebug("[ads] 激励视频准备好了，取消循环");
    // The timer stops before the show; a tick left running could find another ready advertisement
    // and start a second show for the same request.
    StopWaiting();
    ShowReady();
    return;
  }
  if (fill && KelmInterstitialAd::Instance().IsInterstitialReady()) {
    KelmDebugger::LogDebug("[ads] 激励视频没有准备好了，插屏准备好了，取消循环");
    // Set before the interstitial is chosen, so that its show and close can tell that it stands
    // in. The callbacks stay in their slots, because the interstitial's end has to answer this
    // request.
    m_sendReward = true;
    StopWaiting();
    Send(S::KELM_IV_AchieveShow, {{"Position", "Fill_" + mRVPos}});
    KelmInterstitialAd::Instance().CheckRevenueShowInter();
    return;
  }
  // With 3 seconds the limit is 4: ticks 1 to 3 load again and return, and the fourth falls
  // through to give up. With 0 seconds the limit is 1 and the first tick falls through.
  if (m_loadingTime != 1 && m_loadingTime != m_cycleCount) {
    if (fill) {
      KelmDebugger::LogDebug("[ads] 激励视频和插屏都没准备好，开始load广告");
      LoadRewardedAd();
      KelmInterstitialAd::Instance().LoadInterstitial();
    } else {
      KelmDebugger::LogDebug("[ads] 激励视频没有准备好，加载激励视频");
      LoadRewardedAd();
    }
    return;
  }
  KelmDebugger::LogDebug("[ads] 取消重试，关闭弹框");
  StopWaiting();
  if (m_useSDKToast) {
    // The caller's text wins; an empty one falls back to a built-in sentence in Chinese or
    // English.
    const std::string toast = !mSdkToastContent.empty() ? mSdkToastContent
                              : KelmTools::IsChinese()
                                  ? "广告还没准备好，请稍后再试"
                                  : "The ad is not ready yet. Please try again later.";
    KelmNativeInterface::Instance().ShowToast(toast);
    KelmDebugger::LogDebug("[ads] sdk toast:" + toast);
  }
  // The slot is emptied before the call, so if the callback starts a new request, the failure
  // callback stored by that request isn't wiped afterwards.
  if (auto failed = std::exchange(m_showFailCallback, nullptr)) failed();
  Send(S::KELM_RV_ShowFail_Not_Ready);
}

void KelmRewardAd::DoFailCallback() {
  if (auto failed = std::exchange(m_showFailCallback, nullptr)) failed();
  LoadRewardedAd();
}

void KelmRewardAd::OnReward() {
  // Answers at once with the current mIsReward, whereas RewardAfterClose takes the callback now
  // and reads the flag later.
  if (auto reward = std::exchange(m_rewardCallback, nullptr)) reward(mIsReward);
  mIsReward = false;
}

void KelmRewardAd::RewardAfterClose() {
  // The answer belongs to the request whose advertisement closed: one that the game makes within
  // the delay neither takes it nor loses its own. A reward event within the delay still counts.
  engine::Invoke(*this, REWARD_DELAY, [this, reward = std::exchange(m_rewardCallback, nullptr)] {
    // The flag is read when the delay ends: with a close at 10.00 and a reward event at 10.10, the
    // answer at 10.25 is true. Without a reward event it is false, so a player who closes early is
    // still answered.
    if (reward) reward(mIsReward);
    // Cleared even without a callback, or an earned reward would carry over to the next
    // advertisement.
    mIsReward = false;
  });
}

void KelmRewardAd::ResetIvTime() {
  // The interstitials measure their interval from this field, so the close of a rewarded
  // advertisement holds them back as well.
  KelmInterstitialAd::Instance().videoStartTime = KelmAdsManager::RealtimeSinceStartup();
}

void KelmRewardAd::CountDisplay() {
  // Both counts include the show that is starting: with 41 stored, the user property becomes 42,
  // and the first show of a run reports 1 to ADJRVShowTimeEvent.
  const int count = KelmTools::GetPrefsInt(PLAY_COUNT, 0) + 1;
  KelmTools::SavePrefsInt(PLAY_COUNT, count);
  Analytics().SetUserProperties({{"total_rv_ad_times", count}}, false);
  KelmAdsLinks::ADJTrackEvent(KelmAdsLinks::Shown::RV_Show);
  mShowVideoTimes += 1;
  Analytics().ADJRVShowTimeEvent(mShowVideoTimes);
}

void KelmRewardAd::SetRewardCallback() {
  // The events aren't tied to one unit, so the main, spare and review units all arrive at these
  // handlers; only the loaded handler looks at which unit it was.
  platform::MaxRewardedEvents& events = KelmAdsManager::Max().rewarded;
  events.loaded.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnRewardedAdLoadedEvent(unit, info);
  });
  events.loadFailed.Add(*this, [this](const std::string& unit, const MaxErrorInfo& error) {
    OnRewardedAdLoadFailedEvent(unit, error);
  });
  events.displayed.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnRewardedAdDisplayedEvent(unit, info);
  });
  events.clicked.Add(*this, [](const std::string&, const MaxAdInfo&) {});
  events.displayFailed.Add(
      *this, [this](const std::string& unit, const MaxErrorInfo& error, const MaxAdInfo& info) {
        OnRewardedAdFailedToDisplayEvent(unit, error, info);
      });
  events.receivedReward.Add(*this, [this](const std::string&, const platform::MaxReward&,
                                          const MaxAdInfo&) { OnRewardedAdReceivedRewardEvent(); });
  events.hidden.Add(*this,
                    [this](const std::string&, const MaxAdInfo&) { OnRewardedAdHiddenEvent(); });
  events.revenuePaid.Add(*this, [](const std::string&, const MaxAdInfo& info) {
    KelmAdsLinks::TrackRevenueEvent(info);
  });
}

void KelmRewardAd::OnRewardedAdLoadedEvent(const std::string& unit, const MaxAdInfo& info) {
  KelmDebugger::LogDebug(Fields::DebugLine("[ads] max OnRewardedAdLoadedEvent network: ", info));
  // Keeps the information that later serves as the unit's bid. A unit that matches neither
  // identifier changes neither bid.
  if (unit == Params().RewardAdUnitID) {
    rewardAdInfo = info;
  } else if (unit == Params().SpareRewardAdUnitId) {
    spareRewardAdInfo = info;
  }
  // The units share one retry count, so a load of either one starts it again from zero.
  m_rewardRetryAttempt = 0;
  Send(S::KELM_RV_Loaded, Fields::Loaded(SinceLoad(m_rvStartLoadTime), info));
}

void KelmRewardAd::OnRewardedAdLoadFailedEvent(const std::string&, const MaxErrorInfo& error) {
  KelmDebugger::LogDebug("[ads] max OnRewardedAdLoadFailedEvent errorInfo" + error.message);
  Send(S::KELM_RV_Fail_Loaded, Fields::LoadFailed(SinceLoad(m_rvStartLoadTime), error));
  // The retry calls LoadRewardedAd, so it requests every configured unit and not just the one that
  // failed.
  RetryLoad(*this, m_rewardRetryAttempt, [this] { LoadRewardedAd(); });
}

void KelmRewardAd::OnRewardedAdDisplayedEvent(const std::string&, const MaxAdInfo& info) {
  KelmDebugger::LogDebug(Fields::DebugLine("[ads] max OnRewardedAdDisplayedEvent network: ", info));
  Json params{{"Position", mRVPos}};
  params.update(Fields::Ad(info));
  Send(S::KELM_RV_Show, params);
  CountDisplay();
  KelmAdsLinks::HideRewardLoadingView();
}

void KelmRewardAd::OnRewardedAdFailedToDisplayEvent(const std::string&, const MaxErrorInfo& error,
                                                    const MaxAdInfo&) {
  // Undoes the pause from ShowReady before the failure callback runs, so the game's own code finds
  // the game resumed.
  Ads().ResumeGame();
  const std::string_view codeName = platform::MaxErrorCodeName(error.code);
  Send(S::KELM_RV_ShowFail,
       {{"max error",
         fmt::format("msg:{} code:{} mediaMsg:{} mediaCode:{}", error.message, codeName,
                     error.mediatedNetworkErrorMessage, error.mediatedNetworkErrorCode)}});
  if (auto failed = std::exchange(m_showFailCallback, nullptr)) failed();
  LoadRewardedAd();
  KelmDebugger::LogDebug(fmt::format("[ads] OnRewardedAdFailedToDisplayEvent :{} {} {} {}",
                                     error.message, codeName, error.mediatedNetworkErrorMessage,
                                     error.mediatedNetworkErrorCode));
}

void KelmRewardAd::OnRewardedAdReceivedRewardEvent() {
  // Marks the reward without paying it; the payout waits for the close, so the player gets nothing
  // while the advertisement still covers the game.
  mIsReward = true;
  Send(S::KELM_RV_Received_Reward);
}

void KelmRewardAd::OnRewardedAdHiddenEvent() {
  Ads().ResumeGame();
  // Takes the callback out of its slot now and answers after the delay, by which time the game has
  // been resumed.
  RewardAfterClose();
  LoadRewardedAd();
  Analytics().InitAdjust();
  ResetIvTime();
}

void KelmRewardAd::LoadTopOnRewardAd() {
  const std::string& unit = Params().TopOnRewardAdUnitID;
  // Does nothing before TopOn is initialised, and leaves m_Loaded false then, so a later call can
  // still succeed. After the first success m_Loaded keeps the listeners and the placement from
  // being added twice.
  if (!Ads().m_isInitTopOn || unit.empty() || m_Loaded) return;
  // The listeners go in before the placement, because adding it starts loading and an early event
  // would otherwise be missed.
  SetTopOnCallback();
  KelmAdsManager::TopOn().AddAutoLoadRewardedPlacement(unit);
  m_Loaded = true;
  Send(S::KELM_RV_Start_Load);
  KelmDebugger::LogDebug("[ads] 加载 Topon reward");
}

void KelmRewardAd::SetTopOnCallback() {
  platform::TopOnRewardedEvents& events = KelmAdsManager::TopOn().rewarded;
  events.loaded.Add(*this,
                    [this](const std::string&, const TopOnAdInfo& info) { OnTopOnLoaded(info); });
  events.loadFailed.Add(*this, [this](const std::string&, const TopOnError& error,
                                      const TopOnAdInfo& info) { OnTopOnLoadFailed(error, info); });
  events.videoStarted.Add(
      *this, [this](const std::string&, const TopOnAdInfo& info) { OnTopOnVideoStart(info); });
  events.videoFailed.Add(*this, [this](const std::string&, const TopOnError& error,
                                       const TopOnAdInfo&) { OnTopOnVideoFailed(error); });
  events.rewarded.Add(*this,
                      [this](const std::string&, const TopOnAdInfo& info) { OnReward(info); });
  events.closed.Add(*this,
                    [this](const std::string&, const TopOnAdInfo& info) { OnTopOnClosed(info); });
}

bool KelmRewardAd::IsTopOnRewardedAdReady() {
  const std::string& unit = Params().TopOnRewardAdUnitID;
  // Without initialisation or a unit the answer is no, and the service isn't asked.
  if (!Ads().m_isInitTopOn || unit.empty()) return false;
  return KelmAdsManager::TopOn().AutoLoadRewardedIsReady(unit);
}

void KelmRewardAd::ShowTopOnRewardAd() {
  if (!Ads().m_isInitTopOn) return;
  KelmDebugger::LogDebug("[ads] 展示 Topon reward");
  KelmAdsManager::TopOn().ShowAutoLoadRewarded(Params().TopOnRewardAdUnitID);
}

double KelmRewardAd::GetTopOnAdRevenue() {
  const std::string status =
      KelmAdsManager::TopOn().CheckAutoLoadRewardedStatus(Params().TopOnRewardAdUnitID);
  // Unlike a Max unit's price, which is kept from its load, this one is read from the placement's
  // status at the moment of choice. CheckRevenueShowReward calls it only once the placement is
  // ready.
  return KelmAdsManager::TopOnCallback::Parse(status).adInfo.publisher_revenue;
}

void KelmRewardAd::OnTopOnLoaded(const TopOnAdInfo& info) {
  Send(S::KELM_RV_Loaded, Fields::Loaded(SinceLoad(m_rvStartLoadTime), info));
  KelmDebugger::LogDebug("[ads] TopOn Reward OnAdLoad:" + info.json);
}

void KelmRewardAd::OnTopOnLoadFailed(const TopOnError& error, const TopOnAdInfo& info) {
  KelmDebugger::LogDebug(fmt::format("[ads] TopOn Reward OnAdLoadFail:{} code:{} info:{}",
                                     error.message, error.code, info.json));
  // No retry is scheduled as it is for Max, because an auto-load placement requests its next
  // advertisement itself.
  Send(S::KELM_RV_Fail_Loaded, Fields::LoadFailed(SinceLoad(m_rvStartLoadTime), error));
}

void KelmRewardAd::OnTopOnVideoStart(const TopOnAdInfo& info) {
  Json params{{"Position", mRVPos}};
  params.update(Fields::Ad(info));
  Send(S::KELM_RV_Show, params);
  CountDisplay();
  KelmAdsLinks::HideRewardLoadingView();
  KelmDebugger::LogDebug("[ads] TopOn Reward OnAdVideoStartEvent:" + info.json);
}

void KelmRewardAd::OnTopOnVideoFailed(const TopOnError& error) {
  Ads().ResumeGame();
  Send(S::KELM_RV_ShowFail,
       {{"topon error", fmt::format("msg:{} code:{}", error.message, error.code)}});
  if (auto failed = std::exchange(m_showFailCallback, nullptr)) failed();
}

void KelmRewardAd::OnReward(const TopOnAdInfo& info) {
  // Sets the same flag as the Max reward event, so RewardAfterClose pays out alike for both
  // services.
  mIsReward = true;
  Send(S::KELM_RV_Received_Reward);
  KelmDebugger::LogDebug("[ads] TopOn Reward onReward:" + info.json);
}

void KelmRewardAd::OnTopOnClosed(const TopOnAdInfo& info) {
  Ads().ResumeGame();
  RewardAfterClose();
  Analytics().InitAdjust();
  // SetTopOnCallback listens to no revenue event, so the revenue is reported here, from the
  // information that comes with the close.
  KelmAdsLinks::TrackTopOnRevenueEvent(info);
  KelmDebugger::LogDebug("[ads] TopOn Reward onAdVideoClosedEvent------->" + info.json);
  ResetIvTime();
}

}  // namespace Kelm
