/*
 * Builds the simulated services of a phone and publishes them through `platform::CurrentPhone()`.
 * `Parts` owns the services, and the global holds plain pointers to them, so it is filled as they
 * are built and emptied before they go. When the settings give no server address, a local
 * publisher server is started last, on the store's ledger, and its address takes the empty one's
 * place.
 */
#include "sandbox/simulated_phone.h"

#include "engine/core/log.h"
#include "platform/phone.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/ads/sandbox_max.h"
#include "sandbox/ads/sandbox_top_on.h"
#include "sandbox/analytics/analytics_services.h"
#include "sandbox/analytics/event_log.h"
#include "sandbox/attribution/sandbox_attribution.h"
#include "sandbox/native/native_layer.h"
#include "sandbox/sandbox_system.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/sign_in/games_service.h"
#include "sandbox/store/sandbox_billing.h"

namespace sandbox {

// Members are built in the order they are declared and destroyed in reverse, so that order is part
// of the design. The callbacks below capture `this`, so a `Parts` must stay at one address; the
// phone keeps it behind a pointer.
struct SimulatedPhone::Parts {
  explicit Parts(const PhoneSetup& setup)
      : nativeLayer(setup.bundleId, setup.dataDir / "sandbox", setup.signIn),
        gamesService(setup.dataDir / "sandbox", setup.signIn),
        adNetwork(setup.ads),
        max(adNetwork),
        topOn(adNetwork),
        nativeLayerAds(adNetwork, [this](int code, const std::string& data) {
          nativeLayer.Reply(code, data);
        }) {
    // Routes the advertisement codes that reach the native layer to `nativeLayerAds`. Its later
    // replies go back through the callback given to it above, so the two parts call each other.
    nativeLayer.Serve({NativeLayerAds::LOAD_NATIVE, NativeLayerAds::IS_NATIVE_READY,
                       NativeLayerAds::SHOW_NATIVE, NativeLayerAds::REMOVE_NATIVE,
                       NativeLayerAds::SHOW_WEB_INTERSTITIAL, NativeLayerAds::SHOW_WEB_REWARDED,
                       NativeLayerAds::IS_WEB_READY, NativeLayerAds::WEB_REVENUE},
                      [this](int code, const std::string& data) {
                        // Wrapped in an optional that is always filled, so each of these codes
                        // gets an answer, even an empty one.
                        return std::optional<std::string>(nativeLayerAds.Call(code, data));
                      });
  }

  // First, so that the parts that reply through it stop before it does.
  NativeLayer nativeLayer;
  GamesService gamesService;
  // Must stay above `max`, `topOn` and `nativeLayerAds`, which are all constructed from it.
  AdNetwork adNetwork;
  SandboxMax max;
  SandboxTopOn topOn;
  NativeLayerAds nativeLayerAds;
  // Null until the `SimulatedPhone` constructor fills it, as are the pointers below. It stays
  // above `server`, so the server is destroyed before the store whose ledger it was given.
  std::unique_ptr<SandboxBilling> billing;
  std::unique_ptr<SandboxSystem> system;
  /// This launch's analytics events, which the analytics and attribution services write.
  std::unique_ptr<EventLog> events;
  std::unique_ptr<SandboxAnalytics> analytics;
  std::unique_ptr<SandboxRemoteConfig> remoteConfig;
  std::unique_ptr<SandboxPush> push;
  std::unique_ptr<SandboxAttribution> attribution;
  /// Only while the settings name no server of the publisher's.
  std::unique_ptr<PublisherServer> server;
};

// `setup_` is declared before `parts_`, so it already holds the moved settings when `Parts` reads
// them; the parameter itself must not be used after the move.
SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>(setup_)) {
  // Clears whatever an earlier phone left, so a service not set below stays at its default. Only
  // one phone can be current at a time.
  platform::CurrentPhone() = {};
  platform::Phone& phone = platform::CurrentPhone();
  phone.javaBridge = &parts_->nativeLayer;
  phone.gamesSignIn = &parts_->gamesService;
  phone.max = &parts_->max;
  phone.topOn = &parts_->topOn;
  parts_->billing = std::make_unique<SandboxBilling>(setup_.bundleId, setup_.dataDir, setup_.store);
  phone.billing = parts_->billing.get();
  parts_->system = std::make_unique<SandboxSystem>(setup_.bundleId);
  phone.system = parts_->system.get();
  // Comes before analytics and attribution, which both take a reference to this log.
  parts_->events = std::make_unique<EventLog>(setup_.dataDir);
  parts_->analytics = std::make_unique<SandboxAnalytics>(*parts_->events, setup_.dataDir);
  phone.analytics = parts_->analytics.get();
  parts_->remoteConfig = std::make_unique<SandboxRemoteConfig>(setup_.remoteConfig);
  phone.remoteConfig = parts_->remoteConfig.get();
  parts_->push = std::make_unique<SandboxPush>(setup_.dataDir);
  phone.push = parts_->push.get();
  parts_->attribution = std::make_unique<SandboxAttribution>(*parts_->events, setup_.dataDir);
  phone.attribution = parts_->attribution.get();
  // Needs `billing` to exist already, since purchases are verified against its ledger.
  if (setup_.serverUrl.empty()) {
    parts_->server =
        std::make_unique<PublisherServer>(ServerSetup{.dataDir = setup_.dataDir,
                                                      .xxteaKey = setup_.xxteaKey,
                                                      .secretKey = setup_.secretKey,
                                                      .ledger = parts_->billing->ledger()});
    // Written back so that `serverUrl()` gives the address in use, whether it was set or started
    // here.
    setup_.serverUrl = parts_->server->url();
  }
}

// The body runs before the members are destroyed, so the global's pointers are gone before the
// services they point to.
SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

NativeLayer& SimulatedPhone::nativeLayer() { return parts_->nativeLayer; }
GamesService& SimulatedPhone::gamesService() { return parts_->gamesService; }
AdNetwork& SimulatedPhone::adNetwork() { return parts_->adNetwork; }
SandboxMax& SimulatedPhone::max() { return parts_->max; }
SandboxTopOn& SimulatedPhone::topOn() { return parts_->topOn; }
NativeLayerAds& SimulatedPhone::nativeLayerAds() { return parts_->nativeLayerAds; }
// Safe to dereference once the constructor has finished, as `billing` is never reset after that.
SandboxBilling& SimulatedPhone::billing() { return *parts_->billing; }

}  // namespace sandbox
