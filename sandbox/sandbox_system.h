#pragma once

#include <string>
#include <vector>

#include "platform/android_system.h"

namespace sandbox {

/// The phone's system: the desktop's language, a signing certificate of the installed build, and
/// Google Play services that are always there.
class SandboxSystem : public platform::AndroidSystem {
 public:
  explicit SandboxSystem(const std::string& bundleId);

  std::string Locale() const override { return locale; }
  std::vector<std::string> SigningCertificates() const override { return {certificate_}; }
  int GooglePlayServicesAvailability(int) const override { return 0; }

  /// From the desktop's language, "en-US" when it names none.
  std::string locale;

 private:
  std::string certificate_;
};

}  // namespace sandbox
