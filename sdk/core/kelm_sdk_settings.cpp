#include "sdk/core/kelm_sdk_settings.h"

#include "engine/core/run_static.h"

namespace Kelm {

KelmSdkSettings& KelmSdkSettings::Current() {
  static engine::RunStatic<KelmSdkSettings> settings;
  return *settings;
}

}  // namespace Kelm
