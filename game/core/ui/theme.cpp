#include "game/core/ui/theme.h"

#include <stdexcept>

#include <fmt/core.h>

#include "engine/assets/assets.h"
#include "engine/flow/sequence.h"
#include "engine/ui/image.h"

namespace game::theme {

using namespace engine;

const Sprite& UiSprite(std::string_view name) {
  const Sprite* sprite = Assets::GetAtlas("Assets/Res/UI.spriteatlasv2").Find(name);
  if (!sprite) throw std::out_of_range(fmt::format("no interface sprite \"{}\"", name));
  return *sprite;
}

void AddSkyBackdrop(Object& screen, Vec2 rayCenter) {
  constexpr float SECONDS_PER_TURN = 90;
  Object& sky = screen.AddChild("Sky").Stretch();
  // Pictures of their own rather than the interface atlas: the first frame of a launch shows
  // this, and would otherwise wait for the whole atlas to be read.
  sky.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/Backdrop_Sky.png"));

  Object& rays = sky.AddChild("Rays").SetSize(Vec2(2600)).SetLocalPosition(rayCenter);
  rays.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/Rays.png"), Color{}.WithAlpha(0.16f));
  Sequence(rays).RotateTo(-360, SECONDS_PER_TURN).WithEase(Ease::Linear).Loop();
}

}  // namespace game::theme
