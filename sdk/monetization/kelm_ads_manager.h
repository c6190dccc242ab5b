#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_iv_ad_type.h"
#include "sdk/monetization/kelm_revenue_ads_type.h"

namespace platform {
struct MaxAdInfo;
class MaxMediation;
class TopOnMediation;
enum class BannerPosition;
}  // namespace platform

namespace Kelm {

/// The SDK's advertising service. It starts the main mediation service, connects the five
/// advertisement controllers, tells whether the app runs in review mode, starts the second
/// mediation service once the remote configuration allows it, loads the four formats in turn once
/// the main service is ready, and hands each advertising operation of the facade to its
/// controller. It pauses and resumes the game around advertisements through the facade. Main
/// thread only.
class KelmAdsManager : public KelmSingleton<KelmAdsManager> {
 public:
  /// An advertisement kind; its name appears in logs, spelling included.
  enum class ADType { Banner = 0, Intersitital = 1, Reward = 2, Native = 3 };
  using KelmRevenueAdsType = Kelm::KelmRevenueAdsType;
  /// The value names are the remote texts that choose the mode.
  enum class KelmArraignmentModeType { Online = 0, Review = 1 };

  /// The part of the second service's status text that is read: the waiting advertisement's
  /// revenue, 0 when there is none.
  struct TopOnCallbackInfo {
    double publisher_revenue = 0;
  };
  struct TopOnCallback {
    TopOnCallbackInfo adInfo;
    /// Reads a status text; anything that is not there reads as 0.
    static TopOnCallback Parse(const std::string& json);
  };

  /// Once a run: the controllers' handlers, the start of the main service, and the loads after it.
  void InitializeSdk();
  /// Starts the second service once, when it is switched on and configured.
  void InitTopOn();
  bool IsReviewModel();
  bool UseTopon();
  /// Rewarded, interstitial, banner and native loads, a little apart.
  void LoadAds();

  void LoadBanner();
  void ShowBanner(platform::BannerPosition position);
  void HideBanner();

  void LoadRewardedAd();
  bool IsRewardedAdReady();
  void ShowRewardedAd(const std::string& adPos, std::function<void(bool)> rewardCallback,
                      std::function<void()> showFailedCallback, bool useSDKToast,
                      const std::string& toastContent);

  void LoadInterstitial();
  bool IsInterstitialReady();
  void ShowInterstitial(const std::string& adPos, KelmIVADType type,
                        std::function<void()> closeCallback);

  void LoadNative();
  bool IsNativeReady();
  void RemoveNative();
  /// Over the screen rectangle of a UI element.
  void ShowNative(const engine::Object& element, const std::string& adPos);

  /// True, with an error in the log, when the unit id is empty.
  static bool IsAdUnitEmpty(const std::string& unitId, ADType type);
  void PauseGame();
  void ResumeGame();
  void SetLogEnable(bool enable);

  bool m_isInitialized = false;
  bool m_isInitTopOn = false;

  /// The phone's mediation services; they throw `std::logic_error` when the phone has none.
  static platform::MaxMediation& Max();
  static platform::TopOnMediation& TopOn();
  /// Seconds since the app started.
  static float RealtimeSinceStartup();
};

/// The load back-off of every controller: after the n-th failure in a row, `load` runs once more
/// after 2^min(6, n) seconds, unless `owner` is gone by then. Returns the wait.
float RetryLoad(const engine::Tracked& owner, int& failures, std::function<void()> load);

/// What each source would earn now with the advertisement that it holds for one kind: -1 for a
/// source that holds none ready, which so never wins.
struct RevenueBids {
  double topon = -1;
  double maxSpare = -1;
  double max = -1;
  double h5 = -1;
};

/// The bid of a unit of the main mediation service: the revenue of the advertisement it loaded
/// last, while that one is ready.
double UnitBid(bool ready, const std::optional<platform::MaxAdInfo>& loaded);

/// The source to show of one kind, "reward" or "inter": the one that pays most (`GetMaxRevenue`),
/// logged with the four bids.
KelmRevenueAdsType ChooseByRevenue(std::string_view kind, const RevenueBids& bids);

/// The name of a kind, as logs and stored keys give it: "IV1", or "NULL".
const char* KindName(KelmIVADType type);
const char* ADTypeName(KelmAdsManager::ADType type);
const char* RevenueSourceName(KelmRevenueAdsType type);

}  // namespace Kelm
