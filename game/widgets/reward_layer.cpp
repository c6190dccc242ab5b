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

namespace {

constexpr float TILE = 220;
constexpr float GAP = 24;
constexpr int PER_ROW = 4;
constexpr Vec2 BOX{980, 500};
constexpr float BOX_Y = 120;
constexpr float HINT_Y = -420;
/// The lowest that a long list may reach, above the tab bar.
constexpr float LOWEST = -860;
/// How far the panel reaches past the tiles and the hint.
constexpr Vec2 PANEL_MARGIN{30, 50};

/// The panel behind the tiles and the hint, so that they stand on it rather than on the dimmed
/// page. It follows the row and the hint wherever a list of any length puts them, and keeps the
/// title ribbon across its top edge.
class RewardPanel : public Component {
 public:
  Ref<Object> title;
  Ref<Object> row;
  Ref<Object> hint;

 protected:
  void OnFrame() override { Fit(); }
  void OnShown() override { Fit(); }

 private:
  void Fit() {
    if (!title || !row || !hint) return;
    const Rect tiles = Rect::Around(row->localPosition(), row->size() * row->scale());
    const Rect words = Rect::Around(hint->localPosition(), hint->size());
    const float top = std::max(title->localPosition().y, tiles.max.y + PANEL_MARGIN.y);
    const float bottom = std::min(tiles.min.y, words.min.y) - PANEL_MARGIN.y;
    const float half = std::max(tiles.size().x, words.size().x) / 2 + PANEL_MARGIN.x;
    object().SetSize({2 * half, top - bottom}).SetLocalPosition({0, (top + bottom) / 2});
  }
};

}  // namespace

RewardLayer& RewardLayer::Build(Object& layer) {
  layer.Stretch().SetActive(false);
  layer.Add<Image>(Color::Hex(0x140e22, 0.75f));
  RewardLayer& reward = layer.Add<RewardLayer>();
  Object& glow = layer.AddChild("Glow").SetSize(Vec2(1100)).SetLocalPosition({0, 120});
  glow.Add<Image>(&theme::UiSprite("Rays"), Color{}.WithAlpha(0.25f)).SetCatchesPointer(false);
  Object& panel = layer.AddChild("Panel");
  panel.Add<Image>(&theme::UiSprite("Panel")).SetCatchesPointer(false);
  RewardPanel& fit = panel.Add<RewardPanel>();
  Object& title = layer.AddChild("Title").SetSize({800, 128}).SetLocalPosition({0, 520});
  title.Add<Image>(&theme::UiSprite("Ribbon_Blue"));
  title.AddChild("Text").Stretch({.bottom = 20}).Add<Label>("Rewards", theme::Text(64));

  Object& row = layer.AddChild("Container").SetSize(BOX).SetLocalPosition({0, BOX_Y});
  row.Add<GridLayout>(Vec2(TILE), LayoutOptions{.spacing = {GAP, GAP}});
  reward.container = row.Add<RewardContainer>();

  TextStyle hint = theme::Text(44);
  hint.color = Color::Hex(0xd8d0f0);
  Object& words = layer.AddChild("Hint").SetSize({800, 80}).SetLocalPosition({0, HINT_Y});
  words.Add<Label>("Tap to continue", hint);
  fit.title = title;
  fit.row = row;
  fit.hint = words;
  ExtendsEngineAPI::SetClickListener(layer.Add<Button>(), [&reward] { reward.Hide(); });
  layer.Get<Button>().SetSinks(false);
  return reward;
}

void RewardLayer::Show(std::vector<RewardItem>& rewards) {
  std::sort(rewards.begin(), rewards.end(),
            [](const RewardItem& a, const RewardItem& b) { return a.type < b.type; });
  object().SetActive(true);
  if (!container) return;
  Fit(static_cast<int>(rewards.size()));
  container->SetRewards(rewards);
}

void RewardLayer::Fit(int count) {
  // Up to two rows keep the box under the title; more grow down from its top, and shrink only
  // when they would reach the tab bar, so that no tile covers the title or the hint.
  const int rows = std::max(1, (count + PER_ROW - 1) / PER_ROW);
  const float height = static_cast<float>(rows) * TILE + static_cast<float>(rows - 1) * GAP;
  const float top = BOX_Y + BOX.y / 2;
  Object& box = container->object();
  if (height <= BOX.y) {
    box.SetSize(BOX).SetLocalPosition({0, BOX_Y}).SetScale(1);
    if (Object* hint = object().Find("Hint")) hint->SetLocalPosition({0, HINT_Y});
    return;
  }
  const float room = top - LOWEST;
  const float scale = std::min(1.0f, room / height);
  box.SetSize({BOX.x, height}).SetScale(scale);
  box.SetLocalPosition({0, top - height * scale / 2});
  if (Object* hint = object().Find("Hint"))
    hint->SetLocalPosition({0, std::min(HINT_Y, top - height * scale - 60)});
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
