#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/android_system.h"

namespace test {

/// A phone's system whose language, certificates and services a test sets.
struct FakeSystem : platform::AndroidSystem {
  std::string Locale() const override { return locale; }
  std::vector<std::string> SigningCertificates() const override {
    if (unreadable) throw std::runtime_error("the package manager is gone");
    return certificates;
  }
  int GooglePlayServicesAvailability(int) const override { return playServices; }

  std::string locale = "en-US";
  std::vector<std::string> certificates;
  bool unreadable = false;
  int playServices = 0;
};

}  // namespace test
