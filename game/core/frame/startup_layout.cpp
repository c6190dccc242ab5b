/*
 * Assembles the launch scene: a canvas with backdrop, logo and caption, and on the canvas itself
 * the component that runs the launch.
 */
#include "engine/assets/assets.h"
#include "engine/scene/canvas.h"
#include "engine/ui/image.h"
#include "game/core/frame/global.h"
#include "game/core/frame/startup.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

void Startup::BuildScene(SceneBuilder& scene, const Setup& setup) {
  constexpr Vec2 LOGO_POSITION{0, 260};
  Object& canvas = scene.AddRoot("Canvas");
  canvas.Add<Canvas>();
  theme::AddSkyBackdrop(canvas, LOGO_POSITION);

  Object& logo = canvas.AddChild("Logo").SetLocalPosition(LOGO_POSITION);
  logo.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/Logo.png")).SetNativeSize();

  // Set from the left, so that the word stands still while its dots come and go.
  TextStyle style = theme::Text(72);
  style.align.x = 0;
  Object& caption =
      canvas.AddChild("Text_Loading").SetSize({480, 100}).SetLocalPosition({70, -640});
  Startup& startup = canvas.Add<Startup>();
  startup.loadingText = caption.Add<Label>("", style);
  // Startup::Run reads both flags to choose between the test user and the SDK's login.
  startup.testLogin = setup.testLogin;
  startup.android = setup.android;

  // Startup loads the next scene and reports a failed login through Global, so Global is built
  // into this first scene.
  Global::Build(scene);
}

}  // namespace game
