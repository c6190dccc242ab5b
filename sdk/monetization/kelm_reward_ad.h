#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/flow/invoke.h"
#include "platform/max_mediation.h"
#include "sdk/core/kelm_singleton.h"

namespace platform {
struct TopOnAdInfo;
struct TopOnError;
}  // namespace platform

namespace Kelm {

/// Shows rewarded advertisements: the player watches one, and the game learns whether it was
/// watched to the end. Of the ready sources it shows the one that pays most; with none ready it
/// waits up to a remote number of seconds, checking once a second, and may show an interstitial in
/// its place. One request is pending at a time; a new one replaces the callbacks of the last.
/// Main thread only.
class KelmRewardAd : public KelmSingleton<KelmRewardAd> {
 public:
  void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                      std::function<void()> showFailedCallback, bool useSDKToast,
                      const std::string& toastContent);
  void LoadRewardedAd();
  bool IsRewardedAdReady();
  void CheckRevenueShowReward();
  /// One tick of the wait for an advertisement.
  void CheckRvIvStatus();
  /// Runs and forgets the failure callback, then loads again.
  void DoFailCallback();
  /// Runs and forgets the reward callback with whether the reward was earned.
  void OnReward();
  /// The interstitials' interval starts again now.
  static void ResetIvTime();
  void SetRewardCallback();
  /// Counts a rewarded advertisement that starts, whichever source shows it.
  void CountDisplay();

  void LoadTopOnRewardAd();
  void SetTopOnCallback();
  bool IsTopOnRewardedAdReady();
  void ShowTopOnRewardAd();
  double GetTopOnAdRevenue();

  int m_rewardRetryAttempt = 0;
  float m_rvStartLoadTime = 0;
  int m_cycleCount = 0;
  int m_loadingTime = 0;
  /// An interstitial is shown in place of the rewarded advertisement.
  bool m_sendReward = false;
  std::function<void(bool)> m_rewardCallback;
  std::function<void()> m_showFailCallback;
  bool m_useSDKToast = false;
  std::optional<platform::MaxAdInfo> rewardAdInfo;
  std::optional<platform::MaxAdInfo> spareRewardAdInfo;
  std::string mRVPos;
  bool mIsReward = false;
  std::string mSdkToastContent;
  /// Rewarded advertisements shown in this run.
  int mShowVideoTimes = 0;
  bool m_Loaded = false;

 protected:
  void OnInstanceCreate() override;

 private:
  /// Pauses the game and shows the review unit, or the source that pays most.
  void ShowReady();
  void StopWaiting();

  void OnRewardedAdLoadedEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnRewardedAdLoadFailedEvent(const std::string& unit, const platform::MaxErrorInfo& error);
  void OnRewardedAdDisplayedEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnRewardedAdFailedToDisplayEvent(const std::string& unit,
                                        const platform::MaxErrorInfo& error,
                                        const platform::MaxAdInfo& info);
  void OnRewardedAdReceivedRewardEvent();
  void OnRewardedAdHiddenEvent();
  /// `OnReward` for the request whose advertisement has just closed, after the reward delay.
  void RewardAfterClose();

  void OnTopOnLoaded(const platform::TopOnAdInfo& info);
  void OnTopOnLoadFailed(const platform::TopOnError& error, const platform::TopOnAdInfo& info);
  void OnTopOnVideoStart(const platform::TopOnAdInfo& info);
  void OnTopOnVideoFailed(const platform::TopOnError& error);
  /// The second service's reward.
  void OnReward(const platform::TopOnAdInfo& info);
  void OnTopOnClosed(const platform::TopOnAdInfo& info);

  engine::Invocation wait_;
};

}  // namespace Kelm
