#include "sdk/monetization/kelm_h5_ad.h"

#include <stdexcept>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/run_static.h"
#include "sdk/core/kelm_debugger.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_records.h"
#include "sdk/monetization/kelm_ads_links.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/kelm_interstitial_ad.h"
#include "sdk/monetization/kelm_reward_ad.h"

namespace Kelm {

using S = KelmInnerStaticSting;
using Json = nlohmann::ordered_json;

namespace {

// The native layer's reply codes of web advertisements, and the codes within them.
constexpr int INTER_REPLY = 10;
constexpr int REWARD_REPLY = 11;
constexpr int EVENT_REPLY = 12;
constexpr int STARTED = 2;
constexpr int FAILED = 3;
constexpr int CLOSED = 5;
constexpr int REWARDED = 7;

constexpr const char* NETWORK = "H5Ads";

struct Slots {
  std::function<void(bool)> rewardClose;
  std::function<void()> rewardFail;
  std::function<void()> interClose;
};

// The public accessors hand out references into this one set, so a requester assigns its callback
// through them and the code that answers empties the slot with std::exchange.
Slots& Held() {
  static engine::RunStatic<Slots> slots;
  return *slots;
}

KelmAnalyticsManager& Analytics() { return KelmAnalyticsManager::Instance(); }

void Send(const std::string& name) { KelmAdsLinks::Send(name); }
void Send(const std::string& name, const Json& params) { KelmAdsLinks::Send(name, params); }

}  // namespace

std::function<void(bool)>& KelmH5Ad::OnRewardAdCloseCallback() { return Held().rewardClose; }
std::function<void()>& KelmH5Ad::OnRewardPlayFailCallback() { return Held().rewardFail; }
std::function<void()>& KelmH5Ad::OnInterAdCloseCallback() { return Held().interClose; }

bool KelmH5Ad::H5AdsReady() {
  // Until the advertising manager has connected the reply handlers, a web advertisement that
  // the layer shows would end without an answer: its request could never be paid or failed.
  if (!rewardRepliesHeard_ || !interRepliesHeard_) return false;
  return KelmNativeInterface::Instance().H5AdsReady();
}

double KelmH5Ad::GetCurrentAdRevenue() {
  return KelmNativeInterface::Instance().GetCurrentAdRevenue();
}

double KelmH5Ad::RevenueIfReady() {
  if (!H5AdsReady()) return -1;
  // GetCurrentAdRevenue lets std::invalid_argument through to a direct caller. Here it becomes the
  // same -1 as an absent advertisement, below a bid of 0 or more.
  try {
    return GetCurrentAdRevenue();
  } catch (const std::invalid_argument&) {
    KelmDebugger::LogError("[h5ads] the native layer's revenue is no number");
    return -1;
  }
}

void KelmH5Ad::ShowH5Ads(const std::string& adPos, KelmAdsManager::ADType type) {
  // Stored before the request goes out, because the start handlers read the placement from here
  // when the reply arrives.
  mAdPos = adPos;
  if (type != KelmAdsManager::ADType::Intersitital && type != KelmAdsManager::ADType::Reward) {
    return;
  }
  // The native layer receives the enum's number, so renumbering ADType would change what is asked
  // for.
  KelmNativeInterface::Instance().ShowH5Ads(static_cast<int>(type));
}

void KelmH5Ad::SetH5AdEventCallback() {
  KelmNativeCallback::RegisterAction(
      EVENT_REPLY, {*this, "OnH5AdEvent", [this](const std::string& data) { OnH5AdEvent(data); }});
}

void KelmH5Ad::SetInterH5AdCallback() {
  // H5AdsReady needs this flag and rewardRepliesHeard_ together: with one handler connected,
  // neither type of web advertisement counts as ready.
  interRepliesHeard_ = true;
  KelmNativeCallback::RegisterAction(
      INTER_REPLY, {*this, "OnInterH5AdCallback",
                    [this](const std::string& data) { OnInterH5AdCallback(data); }});
}

void KelmH5Ad::SetRewardH5AdCallback() {
  rewardRepliesHeard_ = true;
  KelmNativeCallback::RegisterAction(
      REWARD_REPLY, {*this, "OnRewardH5AdCallback",
                     [this](const std::string& data) { OnRewardH5AdCallback(data); }});
}

// The reward is held until the close, which is the reply that pays it. Codes 2, 7, 5 end in
// OnRewardAdClose(true), while 2, 5 end in OnRewardAdClose(false). Close and failure both clear
// isReward, so that an earned reward does not carry over to the next advertisement.
void KelmH5Ad::OnRewardH5AdCallback(const std::string& data) {
  const NativeCallback reply = NativeCallback::Parse(data);
  KelmDebugger::LogDebug(
      fmt::format("[h5ads] OnRewardH5AdCallback: code:{}   {}", reply.code, reply.revenue));
  switch (reply.code) {
    case STARTED:
      OnRewardStartPlay(reply.revenue);
      break;
    case REWARDED:
      isReward = true;
      break;
    case CLOSED:
      OnRewardAdClose(isReward);
      isReward = false;
      break;
    case FAILED:
      OnRewardPlayFail();
      isReward = false;
      break;
    default:
      break;
  }
}

void KelmH5Ad::OnRewardStartPlay(double revenue) {
  Send(S::KELM_RV_Show,
       {{"Position", mAdPos}, {"ad_platform", NETWORK}, {"ad_id", ""}, {"ad_ecpm", revenue}});
  KelmRewardAd::Instance().CountDisplay();
  KelmAdsLinks::HideRewardLoadingView();
  KelmAdsLinks::TrackH5RevenueEvent(revenue, "REWARDED");
  // The web advertisement grants its reward event as it starts.
  Send(S::KELM_RV_Received_Reward);
}

void KelmH5Ad::OnRewardAdClose(bool earned) {
  // The slot is emptied before the call, so a callback that starts another rewarded request keeps
  // the one it sets. A repeated close reply finds the slot empty and returns without paying or
  // resuming again.
  std::function<void(bool)> close = std::exchange(OnRewardAdCloseCallback(), nullptr);
  if (!close) return;
  close(earned);
  KelmAdsManager::Instance().ResumeGame();
  Analytics().InitAdjust();
  KelmRewardAd::ResetIvTime();
}

void KelmH5Ad::OnRewardPlayFail() {
  // The same one-time rule as for the close: with no callback held, neither the resume nor the two
  // failure events follow.
  std::function<void()> failed = std::exchange(OnRewardPlayFailCallback(), nullptr);
  if (!failed) return;
  failed();
  KelmAdsManager::Instance().ResumeGame();
  Send(S::KELM_RV_ShowFail);
  Send(S::KELM_RV_ShowFail_H5);
}

void KelmH5Ad::OnInterH5AdCallback(const std::string& data) {
  const NativeCallback reply = NativeCallback::Parse(data);
  KelmDebugger::LogDebug(fmt::format("[h5ads] OnInterH5AdCallback: code:{} rspGallback:{}",
                                     reply.code, reply.ToString()));
  switch (reply.code) {
    case STARTED:
      OnInterStartPlay(reply.revenue);
      break;
    case CLOSED:
      OnInterAdClose();
      break;
    case FAILED:
      OnInterPlayFail();
      break;
    default:
      break;
  }
}

void KelmH5Ad::OnInterStartPlay(double revenue) {
  // The placement is the interstitial controller's, also when it stands in for a rewarded one.
  const bool standIn = KelmRewardAd::Instance().m_sendReward;
  Send(S::KELM_IV_Show, {{"Position", standIn ? "Fill_" + mAdPos : mAdPos},
                         {"ad_platform", NETWORK},
                         {"ad_id", ""},
                         {"ad_ecpm", revenue}});
  KelmInterstitialAd::Instance().CountDisplay();
  KelmAdsLinks::HideRewardLoadingView();
  KelmAdsLinks::TrackH5RevenueEvent(revenue, "INTER");
}

void KelmH5Ad::OnInterAdClose() {
  // The native layer keeps its own advertisements loaded: nothing is loaded again here.
  KelmInterstitialAd::Instance().CloseStep();
}

void KelmH5Ad::OnInterPlayFail() {
  KelmAdsManager::Instance().ResumeGame();
  KelmInterstitialAd::Instance().EndUnshown();
}

void KelmH5Ad::OnH5AdEvent(const std::string& data) {
  const RspH5AdEvent event = RspH5AdEvent::Parse(data);
  // The native layer chooses the event's name, which goes out unchanged and without parameters.
  Send(event.eventValue);
}

}  // namespace Kelm
