#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "sandbox/ads/ad_network.h"
#include "sandbox/simulated_phone.h"
#include "tests/support/harness.h"

namespace Kelm {

/// The app's engine and assets with a simulated phone whose advertising units are all configured
/// and whose loads take a second: what the advertising tests run on. `prepare` runs on each new
/// phone before the first frame, so that it can tell the networks how to behave.
class AdsPhone {
 public:
  static constexpr const char* REWARDED = "rv-main";
  static constexpr const char* SPARE_REWARDED = "rv-spare";
  static constexpr const char* INTERSTITIAL = "iv-main";
  static constexpr const char* TOPON_REWARDED = "topon-rv";
  static constexpr const char* TOPON_INTERSTITIAL = "topon-iv";
  static constexpr const char* BANNER = "banner";
  static constexpr const char* NATIVE = "native";

  explicit AdsPhone(std::vector<std::pair<std::string, std::string>> remoteConfig = {},
                    std::function<void(sandbox::AdNetwork&)> prepare = {});

  sandbox::SimulatedPhone& phone() { return **phone_; }
  sandbox::AdNetwork& network() { return phone().adNetwork(); }

  /// Activates the remote configuration, then starts the advertising manager and lets the first
  /// loads end.
  void Start();
  /// Steps, giving the phone's threads real time to answer.
  [[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 10);
  /// Whether a full-screen test advertisement is on screen.
  static bool CardShown();
  /// Watches the advertisement on screen to its end, or closes it at once, and lets it close.
  void Watch(bool toTheEnd);

  /// The names of this launch's analytics events of one service, in order.
  std::vector<std::string> EventNames(const std::string& service = "thinkingdata") const;
  /// The parameters of the last event of a name.
  nlohmann::ordered_json LastParams(const std::string& name) const;

  std::vector<std::pair<std::string, std::string>> remoteConfig;
  std::function<void(sandbox::AdNetwork&)> prepare;

 private:
  std::unique_ptr<sandbox::SimulatedPhone>* phone_ = nullptr;

 public:
  test::Harness harness;
};

}  // namespace Kelm
