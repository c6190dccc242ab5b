/*
 * Simulates an attribution service whose traffic goes to the event log. `Start` settles the device
 * id, logs the session and schedules `Learn`, which copies the reported attribution into the known
 * one and tells the app. Events and ad revenue before `Start` are dropped, while partner sharing
 * is written at any time. Session parameters are merged in as a line is written, so they affect
 * only the lines that follow them.
 */
#include "sandbox/attribution/sandbox_attribution.h"

#include <random>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/flow/invoke.h"
#include "engine/storage/files.h"
#include "engine/storage/kept_json.h"
#include "sandbox/analytics/event_log.h"

namespace sandbox {

using Json = nlohmann::ordered_json;

SandboxAttribution::SandboxAttribution(EventLog& events, const std::filesystem::path& dataDir)
    : events_(events), file_(dataDir / "sandbox" / "attribution.json") {
  // If nothing can be read, `adid_` stays empty, which `Start` takes as the sign to make a new id.
  engine::ReadKeptJson(
      file_, [this](const Json& stored) { adid_ = stored.at("adid").get<std::string>(); });
}

void SandboxAttribution::AddSessionCallbackParameter(const std::string& key,
                                                     const std::string& value) {
  for (auto& [name, old] : sessionParameters_) {
    if (name == key) {
      old = value;
      return;
    }
  }
  sessionParameters_.emplace_back(key, value);
}

void SandboxAttribution::TrackThirdPartySharing(const platform::ThirdPartySharing& sharing) {
  Json params = Json::object();
  if (sharing.enabled) params["enabled"] = *sharing.enabled;
  // Options of one partner gather in one nested object; for a repeated key the last value wins.
  for (const auto& [partner, key, value] : sharing.granularOptions) params[partner][key] = value;
  Write("third_party_sharing", params);
}

void SandboxAttribution::Start(platform::AttributionConfig config) {
  if (started_) return;
  started_ = true;
  config_ = std::move(config);
  if (adid_.empty()) {
    std::mt19937_64 bits{std::random_device{}()};
    // Two 64-bit numbers, each padded to 16 hex digits, make an id of 32 characters.
    adid_ = fmt::format("{:016x}{:016x}", bits(), bits());
    try {
      // If this fails, the id still serves this run, and the next launch makes another.
      engine::ReplaceFile(file_, Json{{"adid", adid_}}.dump() + '\n');
    } catch (const std::runtime_error& error) {
      engine::Log::Warning("The attribution service could not keep its device id: {}",
                           error.what());
    }
  }
  Write("session", Json{{"environment", config_.environment}});
  engine::Invoke(engine::Application::run(), ANSWER_DELAY, [this] { Learn(); });
}

void SandboxAttribution::Learn() {
  known_ = reported_;
  if (config_.attributionChanged && config_.owner) config_.attributionChanged(*known_);
}

std::optional<platform::AttributionRecord> SandboxAttribution::attribution() const {
  return known_;
}

void SandboxAttribution::SetAttribution(platform::AttributionRecord attribution) {
  reported_ = std::move(attribution);
  // Before `Learn` has run, the record is only stored, so the app hears once, with the newest one.
  if (known_) Learn();
}

void SandboxAttribution::TrackEvent(const std::string& token) {
  if (started_) Write(token, Json::object());
}

void SandboxAttribution::TrackAdRevenue(const platform::AdRevenueRecord& revenue) {
  if (!started_) return;
  Write("ad_revenue", Json{{"source", revenue.source},
                           {"revenue", revenue.revenue},
                           {"currency", revenue.currency},
                           {"network", revenue.network},
                           {"unit", revenue.unit},
                           {"placement", revenue.placement}});
}

void SandboxAttribution::Write(const std::string& name, const Json& params) {
  Json sent = params;
  // Assigned last, so a session parameter replaces an event's own value under the same key.
  for (const auto& [key, value] : sessionParameters_) sent[key] = value;
  events_.Append("adjust", name, sent);
}

}  // namespace sandbox
