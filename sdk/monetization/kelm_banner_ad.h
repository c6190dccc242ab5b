#pragma once

#include "sdk/core/kelm_singleton.h"

namespace platform {
struct MaxAdInfo;
struct MaxErrorInfo;
enum class BannerPosition;
}  // namespace platform

namespace Kelm {

/// The main mediation service's banner: made at the bottom of the screen, moved and shown where it
/// is asked for, and gone while advertisements are removed or the app is in review mode.
class KelmBannerAd : public KelmSingleton<KelmBannerAd> {
 public:
  void SetBannerCallback();
  void LoadBanner();
  void ShowBanner(platform::BannerPosition position);
  void HideBanner();

  void OnBannerAdLoadedEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnBannerAdLoadFailedEvent(const std::string& unit, const platform::MaxErrorInfo& error);
  void OnBannerAdClickedEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnBannerAdRevenuePaidEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnBannerAdExpandedEvent(const std::string& unit, const platform::MaxAdInfo& info);
  void OnBannerAdCollapsedEvent(const std::string& unit, const platform::MaxAdInfo& info);

  /// Load failures since the last load that filled.
  int m_bannerRetryAttempt = 0;

 private:
  /// Removes the banner when no banner may show; returns whether it did.
  bool DestroyWhenBarred();
};

}  // namespace Kelm
