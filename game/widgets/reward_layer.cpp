#include "game/widgets/reward_layer.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/reward_container.h"

namespace game {

using namespace engine;

RewardLayer& RewardLayer::Build(Object& layer) {
  layer.Stretch().SetActive(false);
  layer.Add<Image>(Color::Hex(0x140e22, 0.75f));
  RewardLayer& reward = layer.Add<RewardLayer>();
  Object& glow = layer.AddChild("Glow").SetSize(Vec2(1100)).SetLocalPosition({0, 120});
  glow.Add<Image>(&theme::UiSprite("Rays"), Color{}.WithAlpha(0.25f)).SetCatchesPointer(false);
  Object& title = layer.AddChild("Title").SetSize({800, 128}).SetLocalPosition({0, 520});
  title.Add<Image>(&theme::UiSprite("Ribbon_Blue"));
  title.AddChild("Text").Stretch({.bottom = 20}).Add<Label>("Rewards", theme::Text(64));

  Object& row = layer.AddChild("Container").SetSize({980, 500}).SetLocalPosition({0, 120});
  row.Add<GridLayout>(Vec2(220), LayoutOptions{.spacing = {24, 24}});
  reward.container = row.Add<RewardContainer>();

  TextStyle hint = theme::Text(44);
  hint.color = Color::Hex(0xd8d0f0);
  layer.AddChild("Hint").SetSize({800, 80}).SetLocalPosition({0, -420}).Add<Label>(
      "Tap to continue", hint);
  ExtendsEngineAPI::SetClickListener(layer.Add<Button>(), [&reward] { reward.Hide(); });
  layer.Get<Button>().SetSinks(false);
  return reward;
}

void RewardLayer::Show(std::vector<RewardItem>& rewards) {
  std::sort(rewards.begin(), rewards.end(),
            [](const RewardItem& a, const RewardItem& b) { return a.type < b.type; });
  object().SetActive(true);
  if (container) container->SetRewards(rewards);
}

void RewardLayer::Show(const RewardItem& reward) {
  std::vector<RewardItem> rewards{reward};
  Show(rewards);
}

void RewardLayer::Hide() {
  if (container) ExtendsEngineAPI::DestroyAllChildren(container->object());
  object().SetActive(false);
  if (auto callback = std::exchange(onHide, nullptr)) callback();
}

}  // namespace game
