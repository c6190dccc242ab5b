#include "engine/assets/assets.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "game/core/ui/theme.h"
#include "game/menu/popups/chest_open_layer.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

constexpr Vec2 CHEST_FOOT{0, -520};
/// The richest chest, of the top level, holds gold and a fragment of every equipment kind:
/// seventeen tiles, five to a row, which the panel holds whole between the bar and the chest.
constexpr Vec2 PANEL_SIZE{1000, 800};
constexpr Vec2 PANEL_POSITION{0, 420};
constexpr float TILE = 170;
constexpr float TILE_GAP = 16;

}  // namespace

ChestOpenLayer& ChestOpenLayer::Build(Object& layer, RewardLayer* rewardLayer) {
  layer.Stretch().SetActive(false);
  layer.Add<Image>(Color::Hex(0x140e22, 0.85f));
  // Nothing behind the opening takes a tap.
  layer.Add<Button>().SetSinks(false);
  ChestOpenLayer& opening = layer.Add<ChestOpenLayer>();
  opening.rewardLayer = rewardLayer;
  opening.openChestAudio = &Assets::GetAudio("Assets/Res/Audio/open_chest.wav");

  Object& chest = layer.AddChild("Chest").SetLocalPosition(CHEST_FOOT);
  opening.chest = chest.Add<Skeleton>(Assets::GetRig("Assets/Res/Rigs/SuperChest.json"));

  Object& panel =
      layer.AddChild("RewardPanel").SetSize(PANEL_SIZE).SetLocalPosition(PANEL_POSITION);
  // A panel of its own, so that the tiles stand on it rather than on the dimmed page.
  panel.Add<Image>(&theme::UiSprite("Panel")).SetCatchesPointer(false);
  Object& row =
      panel.AddChild("Container").Stretch({.left = 30, .top = 30, .right = 30, .bottom = 30});
  row.Add<GridLayout>(Vec2(TILE), LayoutOptions{.spacing = Vec2(TILE_GAP)});
  RewardContainer& container = row.Add<RewardContainer>();
  container.slotSize = Vec2(TILE);
  opening.rewardContainer = container;

  Object& click = layer.AddChild("Button_Click").SetSize({900, 140}).SetLocalPosition({0, -860});
  click.Add<Image>(Color::Hex(0x000000, 0));
  click.Add<Button>().SetSinks(false);
  opening.clickText = click.Add<Label>("CLICK SKIP", theme::Text(64));
  return opening;
}

}  // namespace game
