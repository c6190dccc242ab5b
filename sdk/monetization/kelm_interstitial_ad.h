#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "platform/max_mediation.h"
#include "sdk/core/kelm_inner_static_sting.h"
#include "sdk/core/kelm_singleton.h"
#include "sdk/monetization/kelm_iv_ad_type.h"

namespace platform {
struct TopOnAdInfo;
struct TopOnError;
}  // namespace platform

namespace Kelm {

/// Shows interstitials at the game's natural breaks. Remote rules, one per kind, decide whether a
/// request may show anything: the first requests of a kind are skipped, its first show waits for
/// an interval since the last advertisement, and later ones come only every so many requests and
/// again after the interval. Of the ready sources it shows the one that pays most. It also shows
/// the interstitial that stands in for a rewarded advertisement. Main thread only.
class KelmInterstitialAd : public KelmSingleton<KelmInterstitialAd> {
 public:
  /// The rules until the remote configuration gives its own, and whenever its text is no array.
  static constexpr const char* DEFAULT_RULES = KelmInnerStaticSting::KELM_INTER_RULES_DEFAULT_VALUE;

  /// `closeCallback` runs exactly once: at once when nothing is shown, else when the
  /// interstitial closes.
  void ShowInterstitial(const std::string& adPos, KelmIVADType type,
                        std::function<void()> closeCallback);
  void LoadInterstitial();
  bool IsInterstitialReady();
  /// Null allows the request; a text is why it is refused.
  std::optional<std::string> CanShowInter(KelmIVADType type);
  std::optional<std::string> CheckIfReachFirstNTimes(KelmIVADType type);
  std::optional<std::string> IfFirstCheckPrefs(KelmIVADType type);
  /// One field of the kind's rule; 0 when there is none or it is no whole number.
  int GetInterRules(KelmIVADType type, const std::string& field);
  void CheckRevenueShowInter();
  void SetInterstitialCallback();

  void LoadTopOnInterAd();
  void SetTopOnCallback();
  bool IsTopOnInterAdReady();
  void ShowTopOnInterAd();
  double GetTopOnAdRevenue();

  /// The close of any interstitial: gives the game back and pays the rewarded request that it
  /// stood in for, or runs the close callback.
  void CloseStep();
  /// A request that ends without a show: the rewarded request that it stood in for fails, or the
  /// close callback runs.
  void EndUnshown();
  /// Calls the close callback when it is set, and forgets it in both places that hold it.
  void RunCloseCallback();
  /// Counts an interstitial that starts, whichever source shows it.
  void CountDisplay();
  /// The placement that a shown interstitial reports: that of the rewarded request that it stands
  /// in for, after "Fill_", or its own.
  std::string ShownPosition(const std::string& own) const;

  std::optional<platform::MaxAdInfo> interAdInfo;
  std::optional<platform::MaxAdInfo> spareInterAdInfo;
  int m_interRetryAttempt = 0;
  float m_ivStartLoadTime = 0;
  std::function<void()> m_interCloseCallback;
  std::string mIVPos;
  /// Requests counted since the last show, by the rule's "type".
  std::map<int, int> ivsCount;
  bool m_Loaded = false;
  /// Seconds since the app started at which the last advertisement closed; 0 before the first.
  float videoStartTime = 0;

 private:
  void OnInterLoaded(const std::string& unit, const platform::MaxAdInfo& info);
  void OnInterLoadFailed(const platform::MaxErrorInfo& error);
  void OnInterDisplayFailed();
  void OnInterDisplayed(const platform::MaxAdInfo& info);
  void OnInterHidden(const platform::MaxAdInfo& info);

  void OnTopOnLoaded(const platform::TopOnAdInfo& info);
  void OnTopOnLoadFailed(const platform::TopOnError& error, const platform::TopOnAdInfo& info);
  void OnTopOnShown(const platform::TopOnAdInfo& info);
  void OnTopOnShowFailed();
  void OnTopOnClosed(const platform::TopOnAdInfo& info);
};

}  // namespace Kelm
