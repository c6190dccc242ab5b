#pragma once

#include <string>
#include <vector>

namespace platform {

/// What the phone's operating system tells the SDK about itself and the installed app.
class AndroidSystem {
 public:
  virtual ~AndroidSystem() = default;

  /// The current culture as a language tag, such as "en-GB", "el", "zh-Hans" or "zh-TW".
  virtual std::string Locale() const = 0;

  /// The encoded signing certificates of the installed app, the first first. Throws
  /// `std::runtime_error` when the package manager cannot be asked.
  virtual std::vector<std::string> SigningCertificates() const = 0;

  /// The Google Play services availability check for at least that version: 0 when they are
  /// there and recent enough, another status code otherwise.
  virtual int GooglePlayServicesAvailability(int minimumVersionCode) const = 0;
};

}  // namespace platform
