/*
 * Builds the JSON parameters and the debug text that describe an advertisement or a failed load.
 * Each pair of overloads turns the differing structs of the two mediation services into the same
 * keys, so events from either can be read alike. The functions keep no state, and the load fields
 * are built on top of the advertisement fields.
 */
#include "sdk/monetization/kelm_ad_event_fields.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "platform/max_mediation.h"
#include "platform/top_on_mediation.h"
#include "sdk/core/kelm_tools.h"

namespace Kelm {

using Json = nlohmann::ordered_json;

Json KelmAdEventFields::Ad(const platform::MaxAdInfo& info) {
  return {{"ad_platform", info.networkName},
          {"ad_id", info.networkPlacement},
          {"ad_ecpm", info.revenue}};
}

// This service gives a numeric firm id, which is turned into a network name here. "ad_id" holds
// the unit id, where the other overload has the network's placement.
Json KelmAdEventFields::Ad(const platform::TopOnAdInfo& info) {
  return {{"ad_platform", KelmTools::SwitchNetworkFirmId(info.networkFirmId)},
          {"ad_id", info.unitId},
          {"ad_ecpm", info.publisherRevenue}};
}

Json KelmAdEventFields::Loaded(float seconds, const platform::MaxAdInfo& info) {
  Json fields{{"Time", seconds}};
  // The ordered JSON type keeps insertion order, so "Time" stays in front of the merged keys.
  fields.update(Ad(info));
  return fields;
}

Json KelmAdEventFields::Loaded(float seconds, const platform::TopOnAdInfo& info) {
  Json fields{{"Time", seconds}};
  fields.update(Ad(info));
  return fields;
}

Json KelmAdEventFields::LoadFailed(float seconds, const platform::MaxErrorInfo& error) {
  return {{"Time", seconds},
          {"AdLoadFailureInfo", error.adLoadFailureInfo},
          {"MaxErrorCode", static_cast<int>(error.code)},
          {"MediaNetworkErrorCode", error.mediatedNetworkErrorCode},
          {"MediaNetworkErrorMesage", error.mediatedNetworkErrorMessage}};
}

Json KelmAdEventFields::LoadFailed(float seconds, const platform::TopOnError& error) {
  // The second service names no mediated network of its own.
  return {{"Time", seconds},
          {"AdLoadFailureInfo", error.message},
          {"MaxErrorCode", error.code},
          {"MediaNetworkErrorCode", -1},
          {"MediaNetworkErrorMesage", error.message}};
}

// Nothing is put between `prefix` and the network name, so a caller that wants a space includes
// it.
std::string KelmAdEventFields::DebugLine(const char* prefix, const platform::MaxAdInfo& info) {
  return fmt::format("{}{} revenue: {} NetworkPlacement: {} AdUnitIdentifier: {} Placement: {}",
                     prefix, info.networkName, info.revenue, info.networkPlacement,
                     info.adUnitIdentifier, info.placement);
}

}  // namespace Kelm
