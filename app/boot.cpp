#include "app/boot.h"

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/scene/scenes.h"
#include "game/core/frame/startup.h"

namespace app {

using namespace engine;

void Boot(const Settings& settings) {
  Log::Info("Starting {} with its data in {}", settings.bundleId, Application::dataDir().string());
  Scenes::Register(game::Startup::SCENE, game::Startup::BuildScene);
  Scenes::Load(game::Startup::SCENE);
}

}  // namespace app
