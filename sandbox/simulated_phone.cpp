#include "sandbox/simulated_phone.h"

#include "platform/phone.h"
#include "sandbox/native/native_layer.h"
#include "sandbox/sign_in/games_service.h"

namespace sandbox {

struct SimulatedPhone::Parts {
  explicit Parts(const PhoneSetup& setup)
      : nativeLayer(setup.bundleId, setup.dataDir / "sandbox", setup.signIn),
        gamesService(setup.dataDir / "sandbox", setup.signIn) {}

  NativeLayer nativeLayer;
  GamesService gamesService;
};

SimulatedPhone::SimulatedPhone(PhoneSetup setup)
    : setup_(std::move(setup)), parts_(std::make_unique<Parts>(setup_)) {
  platform::CurrentPhone() = {};
  platform::Phone& phone = platform::CurrentPhone();
  phone.javaBridge = &parts_->nativeLayer;
  phone.gamesSignIn = &parts_->gamesService;
}

SimulatedPhone::~SimulatedPhone() { platform::CurrentPhone() = {}; }

const std::string& SimulatedPhone::serverUrl() const { return setup_.serverUrl; }

NativeLayer& SimulatedPhone::nativeLayer() { return parts_->nativeLayer; }

GamesService& SimulatedPhone::gamesService() { return parts_->gamesService; }

}  // namespace sandbox
