#include "sandbox/simulated_phone.h"

#include "engine/core/log.h"
#include "platform/phone.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/ads/sandbox_max.h"
#include "sandbox/ads/sandbox_top_on.h"
#include "sandbox/native/native_layer.h"
#include "sandbox/sign_in/games_service.h"

namespace sandbox {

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
    nativeLayer.Serve({NativeLayerAds::LOAD_NATIVE, NativeLayerAds::IS_NATIVE_READY,
                       NativeLayerAds::SHOW_NATIVE, NativeLayerAds::REMOVE_NATIVE,
                       NativeLayerAds::SHOW_WEB_INTERSTITIAL, NativeLayerAds::SHOW_WEB_REWARDED,
                       NativeLayerAds::IS_WEB_READY, NativeLayerAds::WEB_REVENUE},
                      [this](int code, const std::string& data) {
                        return std::optional<std::string>(nativeLayerAds.Call(code, data));
                      });
  }

  // First, so that the parts that reply through it stop before it does.
  NativeLayer nativeLayer;
  GamesService gamesService;
  AdNetwork adNetwork;
  SandboxMax max;
  SandboxTopOn topOn;
  NativeLayerAds nativeLayerAds;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>(setup_)) {
  platform::Phone& phone = platform::CurrentPhone();
  phone = {};
  phone.javaBridge = &parts_->nativeLayer;
  phone.gamesSignIn = &parts_->gamesService;
  phone.max = &parts_->max;
  phone.topOn = &parts_->topOn;
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

NativeLayer& SimulatedPhone::nativeLayer() { return parts_->nativeLayer; }
GamesService& SimulatedPhone::gamesService() { return parts_->gamesService; }
AdNetwork& SimulatedPhone::adNetwork() { return parts_->adNetwork; }
SandboxMax& SimulatedPhone::max() { return parts_->max; }
SandboxTopOn& SimulatedPhone::topOn() { return parts_->topOn; }
NativeLayerAds& SimulatedPhone::nativeLayerAds() { return parts_->nativeLayerAds; }

}  // namespace sandbox
