#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"

// The facade's advertising: each operation goes to the advertising manager as it is.

using namespace Kelm;

void KelmSDKManager::ShowRewardedAd(const std::string& adPos,
                                    std::function<void(bool)> rewardCallback,
                                    std::function<void()> showFailedCallback, bool useSDKToast,
                                    const std::string& toastContent) {
  KelmAdsManager::Instance().ShowRewardedAd(
      adPos, std::move(rewardCallback), std::move(showFailedCallback), useSDKToast, toastContent);
}

void KelmSDKManager::ShowInterstitial(const std::string& adPos, KelmIVADType type,
                                      std::function<void()> closeCallback) {
  KelmAdsManager::Instance().ShowInterstitial(adPos, type, std::move(closeCallback));
}

bool KelmSDKManager::IsRewardedAdReady() { return KelmAdsManager::Instance().IsRewardedAdReady(); }

bool KelmSDKManager::IsInterstitialReady() {
  return KelmAdsManager::Instance().IsInterstitialReady();
}

void KelmSDKManager::ShowBanner(platform::BannerPosition position) {
  KelmAdsManager::Instance().ShowBanner(position);
}

void KelmSDKManager::HideBanner() { KelmAdsManager::Instance().HideBanner(); }

void KelmSDKManager::ShowNative(const engine::Object& element, const std::string& adPos) {
  KelmAdsManager::Instance().ShowNative(element, adPos);
}

void KelmSDKManager::RemoveNative() { KelmAdsManager::Instance().RemoveNative(); }

bool KelmSDKManager::IsNativeAdReady() { return KelmAdsManager::Instance().IsNativeReady(); }

void KelmSDKManager::SetLogEnable(bool enable) {
  KelmAdsManager::Instance().SetLogEnable(enable);
  KelmAnalyticsManager::Instance().SetLogEnable(enable);
}
