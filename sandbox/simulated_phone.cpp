#include "sandbox/simulated_phone.h"

#include "engine/core/log.h"
#include "platform/phone.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/ads/sandbox_max.h"
#include "sandbox/ads/sandbox_top_on.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  explicit Parts(const PhoneSetup& setup)
      : adNetwork(setup.ads),
        max(adNetwork),
        topOn(adNetwork),
        nativeLayerAds(adNetwork, [](int code, const std::string&) {
          engine::Log::Warning("The native layer drops its reply {}", code);
        }) {}

  AdNetwork adNetwork;
  SandboxMax max;
  SandboxTopOn topOn;
  NativeLayerAds nativeLayerAds;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>(setup_)) {
  platform::Phone& phone = platform::CurrentPhone();
  phone = {};
  phone.max = &parts_->max;
  phone.topOn = &parts_->topOn;
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

AdNetwork& SimulatedPhone::adNetwork() { return parts_->adNetwork; }
SandboxMax& SimulatedPhone::max() { return parts_->max; }
SandboxTopOn& SimulatedPhone::topOn() { return parts_->topOn; }
NativeLayerAds& SimulatedPhone::nativeLayerAds() { return parts_->nativeLayerAds; }

}  // namespace sandbox
