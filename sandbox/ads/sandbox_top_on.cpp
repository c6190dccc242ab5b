/*
 * Keeps each registered placement supplied with a test ad and reports what happens through the
 * rewarded and interstitial signals. Register and Init can come in either order: loading starts
 * once a placement is known and the service has started. Load then either stores the ad in the
 * placement's ready field or retries after RETRY_SECONDS, and Show takes the ad out, hands it to
 * TestAdCard and loads the next one when the card closes. The loading and ready fields together
 * keep Register and Init from starting a second load for a placement that is busy or filled.
 */
#include "sandbox/ads/sandbox_top_on.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "sandbox/ads/test_ad_card.h"

namespace sandbox {

using namespace engine;
using platform::TopOnAdInfo;
using platform::TopOnError;
using Json = nlohmann::ordered_json;

namespace {

// The order of the members is kept in the text because Json is an ordered_json. The info's own
// json field is left out, since InfoOf fills that field from this record.
Json RecordOf(const TopOnAdInfo& info) {
  return {{"network_firm_id", info.networkFirmId},
          {"adunit_id", info.unitId},
          {"network_placement_id", info.networkPlacementId},
          {"adunit_format", info.adunitFormat},
          {"publisher_revenue", info.publisherRevenue}};
}

}  // namespace

void SandboxTopOn::Init(const std::string& appId, const std::string& appKey) {
  // Counted before the check, so a call with an empty id or key counts too.
  ++inits_;
  if (appId.empty() || appKey.empty()) {
    Log::Warning("The second mediation service needs an app id and key, and does not start");
    return;
  }
  started_ = true;
  // Placements registered before the start had no load begun by Register, so they get theirs here.
  // A repeated Init passes over the ones that are loading or ready.
  for (const auto& [placement, state] : placements_) {
    if (!state.loading && !state.ready) Load(placement, network_.loadSeconds());
  }
}

// Looks up with find, because the map's [] would add an entry for a placement that was only asked
// about.
int SandboxTopOn::registrationsOf(const std::string& placement) const {
  const auto found = placements_.find(placement);
  return found == placements_.end() ? 0 : found->second.registrations;
}

// Registering a placement again raises its count and overwrites its format, but keeps an ad that
// is already loaded.
void SandboxTopOn::Register(Format format, const std::string& placement) {
  Placement& state = placements_[placement];
  state.format = format;
  ++state.registrations;
  if (started_ && !state.loading && !state.ready) Load(placement, network_.loadSeconds());
}

// For the placement "level_end" the network's own id becomes "sandbox-level_end". The json text is
// made last, since RecordOf reads the fields set above it.
TopOnAdInfo SandboxTopOn::InfoOf(const std::string& placement, Format format,
                                 double revenue) const {
  TopOnAdInfo info{.networkFirmId = NETWORK_FIRM_ID,
                   .unitId = placement,
                   .networkPlacementId = "sandbox-" + placement,
                   .adunitFormat = format == Format::Rewarded ? "RewardedVideo" : "Interstitial",
                   .publisherRevenue = revenue};
  info.json = RecordOf(info).dump();
  return info;
}

// Sets loading at once, not when the answer comes, so that a Register or Init during the delay
// starts no second load. The lambda holds its own copy of the name because it outlives the call.
void SandboxTopOn::Load(const std::string& placement, float delay) {
  Placement& state = placements_[placement];
  state.loading = true;
  Answer(delay, [this, placement] {
    // The network decides when it answers, so a test may change it while a load is under way.
    const AdBehaviour behaviour = network_.BehaviourOf(placement, REVENUE);
    Placement& loaded = placements_[placement];
    const TopOnAdInfo info = InfoOf(placement, loaded.format, behaviour.revenue);
    loaded.loading = false;
    if (behaviour.load == AdFill::Fill) {
      // Stored before the signal goes out, so a handler that asks for readiness or shows the ad at
      // once finds it.
      loaded.ready = info;
      if (loaded.format == Format::Rewarded) {
        rewarded.loaded.Emit(placement, info);
      } else {
        interstitial.loaded.Emit(placement, info);
      }
      return;
    }
    // A network without an ad and one that doesn't answer differ only in the error; both are
    // retried in the same way.
    const TopOnError error = behaviour.load == AdFill::NoFill
                                 ? TopOnError{"4001", "no fill from the test network"}
                                 : TopOnError{"2001", "the test network did not answer"};
    // An unfilled request earns nothing, so the info carries a revenue of 0 instead of the
    // network's figure.
    const TopOnAdInfo unfilled = InfoOf(placement, loaded.format, 0);
    if (loaded.format == Format::Rewarded) {
      rewarded.loadFailed.Emit(placement, error, unfilled);
    } else {
      interstitial.loadFailed.Emit(placement, error, unfilled);
    }
    // The service keeps an automatic placement filled by itself.
    Load(placement, RETRY_SECONDS);
  });
}

bool SandboxTopOn::IsReady(const std::string& placement) const {
  const auto found = placements_.find(placement);
  return found != placements_.end() && found->second.ready.has_value();
}

// An unknown placement gives the same text as one that is idle and empty: both flags false and
// adInfo an empty object.
std::string SandboxTopOn::StatusOf(const std::string& placement) const {
  const auto found = placements_.find(placement);
  const bool known = found != placements_.end();
  Json status{{"isLoading", known && found->second.loading},
              {"isReady", known && found->second.ready.has_value()},
              {"adInfo", Json::object()}};
  if (known && found->second.ready) status["adInfo"] = RecordOf(*found->second.ready);
  return status.dump();
}

void SandboxTopOn::Show(Format format, const std::string& placement) {
  Placement& state = placements_[placement];
  const bool isRewarded = format == Format::Rewarded;
  if (!state.ready || network_.BehaviourOf(placement, REVENUE).showFails) {
    // The info and the error both depend on whether an ad was ready, so they are made before the
    // reset below.
    const TopOnAdInfo info = state.ready ? *state.ready : InfoOf(placement, format, 0);
    const TopOnError error{
        "4005", state.ready ? "the test creative is broken" : "no advertisement is ready"};
    // A broken ad is thrown away and a new one requested; otherwise the next Show would meet the
    // same ad again.
    state.ready.reset();
    if (!state.loading) Load(placement, network_.loadSeconds());
    Answer(0, [this, isRewarded, placement, error, info] {
      if (isRewarded) {
        rewarded.videoFailed.Emit(placement, error, info);
      } else {
        interstitial.showFailed.Emit(placement, error, info);
      }
    });
    return;
  }
  // Takes the ad out of the placement, so it counts as not ready from now on and can't be shown
  // twice. The check above guarantees that there is one to take.
  const TopOnAdInfo info = *std::exchange(state.ready, std::nullopt);
  const TestAd ad{.format = isRewarded ? "Rewarded video" : "Interstitial",
                  .network = "Sandbox TopOn test network",
                  .placement = info.networkPlacementId,
                  .rewarded = isRewarded};
  // Made for both formats, but the card calls it only for an ad marked as rewarded, when the
  // countdown ends. A rewarded ad closed before that reports closed with no reward.
  auto earned = OwnedBy(*this, [this, placement, info] {
    Answer(0, [this, placement, info] { rewarded.rewarded.Emit(placement, info); });
  });
  auto closed = OwnedBy(*this, [this, isRewarded, placement, info] {
    Answer(0, [this, isRewarded, placement, info] {
      if (isRewarded) {
        rewarded.closed.Emit(placement, info);
      } else {
        interstitial.closed.Emit(placement, info);
      }
    });
    // The next load starts when the card closes, not when it opens.
    Load(placement, network_.loadSeconds());
  });
  TestAdCard::Show(ad, earned, closed);
  Answer(0, [this, isRewarded, placement, info] {
    if (isRewarded) {
      rewarded.videoStarted.Emit(placement, info);
    } else {
      interstitial.shown.Emit(placement, info);
    }
  });
}

}  // namespace sandbox
