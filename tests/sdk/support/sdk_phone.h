#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/simulated_phone.h"
#include "tests/support/harness.h"

namespace test {

/// The app's engine with a simulated phone and no game: what the SDK's own tests run on. Each
/// launch makes a new phone with the same remote values.
class SdkPhone {
 public:
  explicit SdkPhone(std::vector<std::pair<std::string, std::string>> remoteConfig = {},
                    std::function<void()> boot = {});

  /// One analytics event as the sandbox wrote it.
  struct Event {
    std::string service;
    std::string name;
    nlohmann::ordered_json params;
  };
  /// The events of this launch so far, of one service or of all.
  std::vector<Event> Events(const std::string& service = "") const;
  /// The names of those events.
  std::vector<std::string> EventNames(const std::string& service) const;

  std::vector<std::pair<std::string, std::string>> remoteConfig;
  Harness harness;
};

}  // namespace test
