#include "sdk/core/kelm_load_config.h"
#include "sdk/core/kelm_sdk_manager.h"

// Where the facade's creation and the configuration loader reach the native bridge and the debug
// menu.

namespace Kelm {

void KelmLoadConfig::ShowInDebugMenu(const std::string&, const std::string&, bool) {}

}  // namespace Kelm

std::string KelmSDKManager::NativeBundleId() { return {}; }

void KelmSDKManager::CreateDebugMenu() {}
