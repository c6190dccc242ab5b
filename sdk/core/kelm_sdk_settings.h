#pragma once

#include <string>

namespace Kelm {

/// The keys, salts and address that the app's settings give the SDK. The app fills them in before
/// the SDK's first use; no log line carries them.
struct KelmSdkSettings {
  /// The publisher's server.
  std::string baseUrl;
  std::string xxteaKey;
  std::string secretKey;
  /// Salt the keys of the app's and the SDK's configuration files.
  std::string appSalt;
  std::string sdkSalt;

  /// Those of this run.
  static KelmSdkSettings& Current();
};

}  // namespace Kelm
