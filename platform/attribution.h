#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/ref.h"

namespace platform {

/// Where the install came from, as the attribution service has it. An organic install names the
/// network "Organic".
struct AttributionRecord {
  std::string network;
  std::string campaign;
  std::string adgroup;
  std::string creative;
};

/// What the player agreed to share with partners: options of (partner, key, value).
struct ThirdPartySharing {
  /// Unset leaves sharing as it was.
  std::optional<bool> enabled;
  std::vector<std::tuple<std::string, std::string, std::string>> granularOptions;
};

/// The revenue of one advertisement that was shown.
struct AdRevenueRecord {
  /// Which mediation reported it, such as "applovin_max_sdk".
  std::string source;
  double revenue = 0;
  std::string currency = "USD";
  std::string network;
  std::string unit;
  std::string placement;
};

enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Suppress };

struct AttributionConfig {
  std::string appToken;
  /// "production" or "sandbox".
  std::string environment = "production";
  AttributionLogLevel logLevel = AttributionLogLevel::Info;
  /// Called on the main thread when the service first learns, or learns anew, where the install
  /// came from; not once `owner` is gone. Empty registers nothing.
  std::function<void(const AttributionRecord&)> attributionChanged;
  engine::Ref<const engine::Tracked> owner;
};

/// The attribution service: it learns which advertising network brought the install, and counts
/// the app's events for the networks. Main thread only.
class Attribution {
 public:
  virtual ~Attribution() = default;

  /// Sent with every session and event from the start on; set before `Start`.
  virtual void AddSessionCallbackParameter(const std::string& key, const std::string& value) = 0;
  virtual void TrackThirdPartySharing(const ThirdPartySharing& sharing) = 0;
  virtual void Start(AttributionConfig config) = 0;
  /// Null until the service knows it.
  virtual std::optional<AttributionRecord> attribution() const = 0;
  /// Dropped before `Start`.
  virtual void TrackEvent(const std::string& token) = 0;
  /// Dropped before `Start`.
  virtual void TrackAdRevenue(const AdRevenueRecord& revenue) = 0;
  /// The service's id of this device; "" until it has one.
  virtual std::string adid() const = 0;
};

}  // namespace platform
