#include "sdk/core/debug/kelm_debug_menu.h"
#include "sdk/core/kelm_load_config.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/native/kelm_native_interface.h"

// Where the facade's creation and the configuration loader reach the native bridge and the debug
// menu.

namespace Kelm {

void KelmLoadConfig::ShowInDebugMenu(const std::string& key, const std::string& value,
                                     bool sdkConfigFile) {
  KelmDebugMenu& menu = KelmDebugMenu::Instance();
  (*(sdkConfigFile ? menu.SdkConfigDic : menu.SdkDic))[key] = value;
}

}  // namespace Kelm

std::string KelmSDKManager::NativeBundleId() {
  return Kelm::KelmNativeInterface::Instance().GetBundleId();
}

void KelmSDKManager::CreateDebugMenu() { Kelm::KelmDebugMenu::Instance().InitDebugMenu(); }
