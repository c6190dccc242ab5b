#pragma once

#include <string>
#include <vector>

namespace Kelm {

/// Reads the fingerprints of the app's signing certificates. It never fails outward.
class KelmAppSignatureUtil {
 public:
  /// "AB:CD:..." in upper case for the first certificate, or empty.
  static std::string GetSHA1();
  /// One text for each certificate, for the types "MD5", "SHA1" and "SHA256"; none for another.
  static std::vector<std::string> GetFingerprint(const std::string& type);
};

/// Asks the phone about Google Play services.
class KelmGoogleServerUtils {
 public:
  static constexpr int MINIMUM_VERSION_CODE = 213016046;

  static bool IsGooglePlayServicesAvailable();
};

}  // namespace Kelm
