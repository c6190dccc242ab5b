#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/analytics.h"
#include "platform/attribution.h"
#include "sandbox/simulated_phone.h"
#include "tests/support/harness.h"

namespace test {

/// Analytics services that note what they are sent, across launches. Their answers come at once.
struct RecordingAnalytics : platform::Analytics {
  struct Event {
    std::string service;
    std::string name;
    nlohmann::ordered_json params;
  };

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override {
    done(DependencyStatus::Available);
  }
  void LogFirebaseEvent(const std::string& name, const FirebaseParams& params) override;
  void StartThinkingData(const std::string&, const std::string&, bool) override {}
  void SetAutoTrackProperties(int, const nlohmann::ordered_json&) override {}
  void EnableAutoTrack(int) override {}
  void Track(const std::string& name, const nlohmann::ordered_json& properties) override {
    events.push_back({"thinkingdata", name, properties});
  }
  void TrackFirst(const std::string&, const nlohmann::ordered_json&) override {}
  void SetSuperProperties(const nlohmann::ordered_json& properties) override {
    superProperties.merge_patch(properties);
  }
  void UserSet(const nlohmann::ordered_json& properties) override {
    userProperties.merge_patch(properties);
  }
  void UserSetOnce(const nlohmann::ordered_json& properties) override;
  void Login(const std::string&) override {}
  void EnableLog(bool) override {}
  std::string DistinctId() const override { return "distinct"; }
  bool FacebookConfigured() const override { return true; }
  bool FacebookInitialized() const override { return true; }
  void InitFacebook(std::function<void()> done) override { done(); }
  void ActivateFacebookApp() override {}
  void SetFacebookAdvertiserIdCollection(bool) override {}
  void SetFacebookAdvertiserTracking(bool) override {}
  void SetFacebookAutoLogAppEvents(bool) override {}
  void LogFacebookPurchase(double amount, const std::string& currency,
                           const nlohmann::ordered_json& params) override {
    events.push_back(
        {"facebook", "purchase", {{"amount", amount}, {"currency", currency}, {"params", params}}});
  }

  /// The names of the ThinkingData events, which are never held back, in order.
  std::vector<std::string> Names() const;
  /// The last ThinkingData event of that name; throws without one.
  const nlohmann::ordered_json& Last(const std::string& name) const;

  std::vector<Event> events;
  nlohmann::ordered_json superProperties = nlohmann::ordered_json::object();
  nlohmann::ordered_json userProperties = nlohmann::ordered_json::object();
};

/// An attribution service that notes the revenue it is given.
struct RecordingAttribution : platform::Attribution {
  void AddSessionCallbackParameter(const std::string&, const std::string&) override {}
  void TrackThirdPartySharing(const platform::ThirdPartySharing&) override {}
  void Start(platform::AttributionConfig) override {}
  std::optional<platform::AttributionRecord> attribution() const override { return {}; }
  void TrackEvent(const std::string&) override {}
  void TrackAdRevenue(const platform::AdRevenueRecord& record) override {
    revenues.push_back(record);
  }
  std::string adid() const override { return ""; }

  std::vector<platform::AdRevenueRecord> revenues;
};

/// Remote values that are fetched and activated at once.
struct FixedRemoteConfig : platform::RemoteConfig {
  void Fetch(double, std::function<void(bool)> done) override { done(true); }
  FetchStatus LastFetchStatus() const override { return FetchStatus::Success; }
  int64_t LastFetchTime() const override { return 0; }
  void Activate(std::function<void(bool)> done) override { done(true); }
  std::string GetValue(const std::string& key) const override {
    const auto found = values.find(key);
    return found == values.end() ? "" : found->second;
  }

  std::map<std::string, std::string> values{{"KELM_ENABLE_LOG", "1"}};
};

/// One answer of the SDK to the game about a purchase.
struct PurchaseResult {
  std::string orderId;
  std::string productName;
  std::string productId;
  bool purchaseResult = false;
  std::string gameExtra;
  bool orderAlreadyExists = false;

  /// As the game reads it: the goods may be delivered.
  bool paid() const { return purchaseResult || orderAlreadyExists; }
};

/// The whole SDK on the simulated phone, with its store and the publisher's server, and the game's
/// side of a purchase played by the test.
class SdkOnPhone : public testing::Test {
 protected:
  static constexpr const char* GEMS = "com.quillmoor.gems2";
  static constexpr const char* PACK = "com.quillmoor.dailydeal";

  SdkOnPhone();

  /// Takes the SDK's answers about purchases, as the game does.
  void Listen();
  /// Registers the products, starts the SDK and waits for the store.
  void Start();
  /// Starts a purchase and waits for the store's sheet.
  void OpenSheet(const std::string& productId, const std::string& extra = "");
  void Press(const char* button);
  /// Buys through the sheet and waits for the SDK's answer.
  const PurchaseResult& Buy(const std::string& productId, const std::string& extra = "");
  /// What the game does with a paid result: it delivers, then confirms.
  void Confirm(const PurchaseResult& result);
  /// Waits for the next answer of the SDK; false when none comes.
  [[nodiscard]] bool AwaitResult(double seconds = 5);
  /// Ends the run without warning and starts another on the same data folder.
  void Relaunch();

  sandbox::SimulatedPhone& phone();
  /// The orders in the cache, by order id.
  std::vector<std::string> CachedOrders() const;

  RecordingAnalytics analytics;
  RecordingAttribution adjust;
  FixedRemoteConfig remote;
  std::vector<PurchaseResult> results;
  Harness harness;
};

}  // namespace test
