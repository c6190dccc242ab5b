#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/attribution.h"

namespace sandbox {

class EventLog;

/// The attribution service, simulated: its sessions, partner sharing, events and advertising
/// revenue go to the analytics event file as `adjust` lines, with the session parameters. A moment
/// after the start it learns where the install came from: "Organic", unless a test says otherwise.
/// Its device id is made at the first start and kept in the data folder.
class SandboxAttribution : public platform::Attribution {
 public:
  /// In seconds of frame time.
  static constexpr float ANSWER_DELAY = 0.5f;

  SandboxAttribution(EventLog& events, const std::filesystem::path& dataDir);

  void AddSessionCallbackParameter(const std::string& key, const std::string& value) override;
  void TrackThirdPartySharing(const platform::ThirdPartySharing& sharing) override;
  void Start(platform::AttributionConfig config) override;
  std::optional<platform::AttributionRecord> attribution() const override;
  void TrackEvent(const std::string& token) override;
  void TrackAdRevenue(const platform::AdRevenueRecord& revenue) override;
  std::string adid() const override { return adid_; }

  /// What the service learns from now on, as a network would report a paid install late. Once it
  /// has started, it tells the app.
  void SetAttribution(platform::AttributionRecord attribution);

  bool started() const { return started_; }

 private:
  void Write(const std::string& name, const nlohmann::ordered_json& params);
  void Learn();

  EventLog& events_;
  std::filesystem::path file_;
  std::vector<std::pair<std::string, std::string>> sessionParameters_;
  platform::AttributionConfig config_;
  platform::AttributionRecord reported_{.network = "Organic"};
  std::optional<platform::AttributionRecord> known_;
  std::string adid_;
  bool started_ = false;
};

}  // namespace sandbox
