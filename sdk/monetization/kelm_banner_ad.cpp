/*
 * Runs the bottom banner of the MAX mediation service. SetBannerCallback ties the service's events
 * to the handlers, LoadBanner creates the banner, and ShowBanner and HideBanner then work on it.
 * Loading and showing both go through DestroyWhenBarred first, so removed advertisements or review
 * mode take effect at the next of these calls. A failed load comes back into LoadBanner through
 * RetryLoad, and paid revenue goes on to KelmAdsLinks.
 */
#include "sdk/monetization/kelm_banner_ad.h"

#include "platform/max_mediation.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_ads_links.h"
#include "sdk/monetization/kelm_ads_manager.h"

namespace Kelm {

using platform::MaxAdInfo;
using platform::MaxErrorInfo;

namespace {

const std::string& Unit() { return KelmStaticParams::Current().BannerAdUnitID; }

}  // namespace

void KelmBannerAd::SetBannerCallback() {
  platform::MaxBannerEvents& events = KelmAdsManager::Max().banner;
  events.loaded.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnBannerAdLoadedEvent(unit, info);
  });
  events.loadFailed.Add(*this, [this](const std::string& unit, const MaxErrorInfo& error) {
    OnBannerAdLoadFailedEvent(unit, error);
  });
  events.clicked.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnBannerAdClickedEvent(unit, info);
  });
  events.revenuePaid.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnBannerAdRevenuePaidEvent(unit, info);
  });
  events.expanded.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnBannerAdExpandedEvent(unit, info);
  });
  events.collapsed.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
    OnBannerAdCollapsedEvent(unit, info);
  });
}

// The banner may stay only while its unit is set, advertisements are not removed and review mode
// is off; one failed condition destroys it. On true a caller must stop, since there is no banner
// left to work on.
bool KelmBannerAd::DestroyWhenBarred() {
  if (!KelmAdsManager::IsAdUnitEmpty(Unit(), KelmAdsManager::ADType::Banner) &&
      !KelmTools::IsRemoveAds() && !KelmAdsManager::Instance().IsReviewModel()) {
    return false;
  }
  KelmAdsManager::Max().DestroyBanner(Unit());
  return true;
}

void KelmBannerAd::LoadBanner() {
  if (DestroyWhenBarred()) return;
  platform::MaxMediation& max = KelmAdsManager::Max();
  // All four components are zero, alpha included, so the area behind the advertisement stays
  // transparent.
  max.SetBannerBackgroundColor(Unit(), engine::Color{0, 0, 0, 0});
  max.CreateBanner(Unit(), platform::BannerPosition::BottomCenter);
}

void KelmBannerAd::ShowBanner(platform::BannerPosition position) {
  if (DestroyWhenBarred()) return;
  platform::MaxMediation& max = KelmAdsManager::Max();
  // LoadBanner creates the banner at BottomCenter, so the wanted position is set before it becomes
  // visible.
  max.UpdateBannerPosition(Unit(), position);
  max.ShowBanner(Unit());
}

void KelmBannerAd::HideBanner() {
  if (KelmAdsManager::IsAdUnitEmpty(Unit(), KelmAdsManager::ADType::Banner)) return;
  KelmAdsManager::Max().HideBanner(Unit());
}

void KelmBannerAd::OnBannerAdLoadedEvent(const std::string&, const MaxAdInfo&) {
  m_bannerRetryAttempt = 0;
}

void KelmBannerAd::OnBannerAdLoadFailedEvent(const std::string&, const MaxErrorInfo&) {
  // The retry runs LoadBanner, which checks the bar again: if advertisements were removed in the
  // meantime, the banner is destroyed, not created.
  RetryLoad(*this, m_bannerRetryAttempt, [this] { LoadBanner(); });
}

void KelmBannerAd::OnBannerAdClickedEvent(const std::string&, const MaxAdInfo&) {}

void KelmBannerAd::OnBannerAdRevenuePaidEvent(const std::string&, const MaxAdInfo& info) {
  KelmAdsLinks::TrackRevenueEvent(info);
}

void KelmBannerAd::OnBannerAdExpandedEvent(const std::string&, const MaxAdInfo&) {}

void KelmBannerAd::OnBannerAdCollapsedEvent(const std::string&, const MaxAdInfo&) {}

}  // namespace Kelm
