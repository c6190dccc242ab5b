/*
 * Hands single steps of the analytics manager on to the Adjust and ads managers, the debug menu
 * and the native layer. A level start or end raises its counter and calls InitAdjust before the
 * Adjust event goes out, and the device id comes back later through a callback.
 */
#include "sdk/core/debug/kelm_debug_menu.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/core/native/kelm_native_interface.h"
#include "sdk/core/native/kelm_native_interface_android.h"
#include "sdk/monetization/kelm_adjust_manager.h"
#include "sdk/monetization/kelm_ads_manager.h"
#include "sdk/monetization/kelm_analytics_manager.h"

// Where the analytics manager reaches the other managers and the native layer.

namespace Kelm {

void KelmAnalyticsManager::CountLevel(bool start) {
  using Event = KelmAdjustManager::KelmAdjustEvent;
  if (start) {
    KelmAdjustManager::AddLevelStartNum(1);
  } else {
    KelmAdjustManager::AddLevelEndNum(1);
  }
  InitAdjust();
  KelmAdjustManager::Instance().ADJTrackEvent("", start ? Event::Level_Enter : Event::Level_End);
}

void KelmAnalyticsManager::RecordRemote(const std::string& key, const std::string& text) {
  (*KelmDebugMenu::Instance().OnlineDic)[key] = text;
}

void KelmAnalyticsManager::StartTopOn() { KelmAdsManager::Instance().InitTopOn(); }

void KelmAnalyticsManager::InitAdjust() { KelmAdjustManager::Instance().InitAdjust(); }

void KelmAnalyticsManager::ADJRVShowTimeEvent(int times) {
  KelmAdjustManager::Instance().ADJRVShowTimeEvent(times);
}

void KelmAnalyticsManager::RequestDeviceId() {
  // The handler is in place before the request, so an answer given during the call still finds it.
  // The reference is tested because the manager may be gone when the answer comes.
  KelmNativeCallback::mGetDeviceIDCallback() = [self = engine::Ref(*this)](const RspGaid& rsp) {
    if (self) self->OnDeviceId(rsp.GetDeviceId());
  };
  KelmNativeInterface::Instance().GetDeviceID();
}

}  // namespace Kelm
