/*
 * Brings the app up from its settings and command-line options: it creates the simulated phone,
 * configures the save cipher and the SDK, then registers the scene builders and loads the first
 * scene. Boot fills the one phone object that Phone hands out, so Phone works only after Boot has
 * got that far.
 */
#include "app/boot.h"

#include <memory>
#include <stdexcept>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/core/run_static.h"
#include "engine/scene/scenes.h"
#include "game/battle/scene/war_scene.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/crypto.h"
#include "game/menu/shell/main_scene.h"
#include "sandbox/simulated_phone.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/demo/kelm_demo_scene.h"

namespace app {

using namespace engine;

namespace {

/// The simulated phone lasts as long as the run.
RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> phone;

// The settings loader checks only that the sign-in and store answers are texts. Their words are
// checked here, and a wrong one throws before any phone is stored.
sandbox::PhoneSetup PhoneSetupOf(const Settings& settings) {
  const auto signIn = sandbox::ParseSignInAnswer(settings.sandbox.signIn);
  if (!signIn) {
    throw std::runtime_error("\"sandbox.sign_in\" must be one of ask, accept, cancel and fail");
  }
  const auto store = sandbox::ParseStoreAnswer(settings.sandbox.store);
  if (!store) {
    throw std::runtime_error(
        "\"sandbox.store\" must be one of ask, accept, decline and unavailable");
  }
  return {.bundleId = settings.bundleId,
          .dataDir = Application::dataDir(),
          .serverUrl = settings.sdk.baseUrl,
          .xxteaKey = settings.sdk.xxteaKey,
          .secretKey = settings.sdk.secretKey,
          .remoteConfig = settings.sandbox.remoteConfig,
          .signIn = *signIn,
          .store = *store,
          .ads = {.load = sandbox::AdFillNamed(settings.sandbox.ads.load),
                  .showFails = settings.sandbox.ads.showFails,
                  .loadSeconds = static_cast<float>(settings.sandbox.ads.loadSeconds)}};
}

}  // namespace

void Boot(const Settings& settings, const Options& options) {
  Log::Info("Starting {} with its data in {}", settings.bundleId, Application::dataDir().string());
  *phone = std::make_unique<sandbox::SimulatedPhone>(PhoneSetupOf(settings));
  game::Crypto::Configure(settings.save.key, settings.save.iv);
  // The address is asked of the phone, not copied from the settings, which may leave it empty. The
  // phone must therefore exist before this step.
  Kelm::KelmSdkSettings::Current() = {.baseUrl = (*phone)->serverUrl(),
                                      .xxteaKey = settings.sdk.xxteaKey,
                                      .secretKey = settings.sdk.secretKey,
                                      .appSalt = settings.sdk.appSalt,
                                      .sdkSalt = settings.sdk.sdkSalt};
  // The demonstration returns before any game scene is registered, so testLogin plays no part in
  // it.
  if (options.demo) {
    Scenes::Register(Kelm::KelmDemoScene::SCENE, Kelm::KelmDemoScene::BuildScene);
    Scenes::Load(Kelm::KelmDemoScene::SCENE);
    return;
  }
  const game::Startup::Setup startup{.testLogin = options.testLogin,
                                     .android = (*phone)->platformName() == "Android"};
  // Captures startup by value, because the registered builder can outlive this function's locals.
  Scenes::Register(game::Startup::SCENE,
                   [startup](SceneBuilder& scene) { game::Startup::BuildScene(scene, startup); });
  Scenes::Register(game::MainScene::SCENE, game::MainScene::BuildScene);
  Scenes::Register(game::WarScene::SCENE, game::WarScene::BuildScene);
  Scenes::Load(game::Startup::SCENE);
}

sandbox::SimulatedPhone& Phone() {
  // Without this check a call before Boot would dereference a null pointer.
  if (!*phone) throw std::logic_error("the app has not booted");
  return **phone;
}

}  // namespace app
