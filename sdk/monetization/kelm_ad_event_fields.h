#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {
struct MaxAdInfo;
struct MaxErrorInfo;
struct TopOnAdInfo;
struct TopOnError;
}  // namespace platform

namespace Kelm {

/// What the rewarded and the interstitial controllers report alike about an advertisement of
/// either mediation service: the parameters of their load, show and failure events, and the
/// debug line of an advertisement.
struct KelmAdEventFields {
  /// "ad_platform", "ad_id" and "ad_ecpm" of an advertisement.
  static nlohmann::ordered_json Ad(const platform::MaxAdInfo& info);
  static nlohmann::ordered_json Ad(const platform::TopOnAdInfo& info);
  /// "Time" since the load was asked for, then `Ad`.
  static nlohmann::ordered_json Loaded(float seconds, const platform::MaxAdInfo& info);
  static nlohmann::ordered_json Loaded(float seconds, const platform::TopOnAdInfo& info);
  /// "Time" since the load was asked for, and why it failed.
  static nlohmann::ordered_json LoadFailed(float seconds, const platform::MaxErrorInfo& error);
  static nlohmann::ordered_json LoadFailed(float seconds, const platform::TopOnError& error);
  /// `prefix` followed by the network, the revenue, the placements and the unit.
  static std::string DebugLine(const char* prefix, const platform::MaxAdInfo& info);
};

}  // namespace Kelm
