#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/native/kelm_native_interface.h"

// The facade's operations that the native layer serves.

using namespace Kelm;

void KelmSDKManager::ShowToast(const std::string& text) {
  KelmNativeInterface::Instance().ShowToast(text);
}

void KelmSDKManager::Review() { KelmNativeInterface::Instance().NativeReview(); }

void KelmSDKManager::ShowRewardLoadingView(int seconds) {
  KelmNativeInterface::Instance().ShowLoadingView(seconds);
}

void KelmSDKManager::HideRewardLoadingView() { KelmNativeInterface::Instance().HideLoadingView(); }

void KelmSDKManager::Shake(int shakeType, float intensity) {
  KelmNativeInterface::Instance().Shake(shakeType, intensity);
}

void KelmSDKManager::ReqNotificationPermission() {
  KelmNativeInterface::Instance().ReqNotificationPermission();
}
