#include "engine/anim/animator.h"
#include "engine/assets/assets.h"
#include "engine/core/screen.h"
#include "engine/ui/layouts.h"
#include "game/bag/bag_cell.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_input.h"
#include "game/bag/bag_panel.h"
#include "game/bag/bag_storage.h"
#include "game/core/ui/small_widgets.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

namespace {

// Canvas heights, from the middle of the screen. The grid at its full size, the shelf under it and
// the row of buttons at the bottom fit the screen together, below the battle's own top bar, which
// keeps the 180 units above the edge.
constexpr float GRID_Y = 160;
constexpr float EDGE_Y = 830;
constexpr Vec2 SHELF_SIZE{1000, 380};
constexpr float SHELF_Y = -620;
constexpr float BUTTONS_Y = -920;
constexpr Vec2 BUTTON_SIZE{310, 160};
constexpr float BUTTON_GAP = 30;
constexpr Vec2 HEALTH_SIZE{300, 68};
constexpr float HEALTH_Y = 862;
constexpr float HANDLE_RISE = 36;
constexpr float POCKET_OUT = 30;
constexpr float LABEL_LIFT = 6;
/// How far above the starting bag the reach of the tutorial's drag steps goes, for its handle.
constexpr float REACH_ABOVE_BAG = 100;

/// The canvas height of a point of the panel.
Vec2 Local(Vec2 canvasPoint) { return canvasPoint - Vec2{0, GRID_Y}; }

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, const TextStyle& style) {
  Object& object = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(position);
  return object.Add<Label>("", style);
}

Button& AddButton(Object& parent, std::string name, const char* sprite) {
  Object& object = parent.AddChild(std::move(name)).SetSize(BUTTON_SIZE);
  object.Add<Image>(&theme::UiSprite(sprite));
  return object.Add<GameButton>();
}

void AddIcon(Object& parent, const char* sprite, Vec2 size, Vec2 position) {
  Object& icon = parent.AddChild(sprite).SetSize(size).SetLocalPosition(position);
  icon.Add<Image>(&theme::UiSprite(sprite)).SetCatchesPointer(false);
}

void BuildBag(Object& bag) {
  // The handle and the pockets lie behind the body.
  Object& handle = bag.AddChild("Handle").SetAnchor({0.5f, 1});
  handle.Add<Image>(&theme::UiSprite("Bag_Handle")).SetNativeSize();
  handle.SetAnchoredPosition({0, HANDLE_RISE});
  for (float side : {-1.0f, 1.0f}) {
    Object& pocket = bag.AddChild("Pocket").SetAnchor({side < 0 ? 0.0f : 1.0f, 0.5f});
    pocket.Add<Image>(&theme::UiSprite("Bag_Pocket")).SetNativeSize();
    pocket.SetAnchoredPosition({side * POCKET_OUT, 0}).SetScale({-side, 1});
  }
  bag.AddChild("Body").Stretch().Add<Image>(&theme::UiSprite("Bag_Body"));
}

void BuildGrid(Object& grid, BagPanel& panel) {
  grid.SetSize({BagPanel::WIDTH, BagPanel::HEIGHT});
  panel.cellsRoot = grid.Add<CanvasGroup>();
  panel.cellsRoot->SetAlpha(0);
  for (int index = 0; index < BagPanel::CELL_AMOUNT; ++index) {
    Object& cell = grid.AddChild("Cell").SetSize(BagPanel::CELLSIZE);
    cell.SetLocalPosition(BagPanel::CellCenter(index));
    cell.Add<Image>(&theme::UiSprite("Bag_GridCell"));
    cell.AddChild("Frame").Stretch().Add<Image>(&theme::UiSprite("Bag_GridFrame"));
    cell.Add<BagCell>();
  }
}

void BuildContainer(Object& object, BagPanel& panel) {
  object.SetSize({BagPanel::WIDTH, BagPanel::HEIGHT});
  BagContainer& container = object.Add<BagContainer>();
  for (int index = 0; index < BagPanel::CELL_AMOUNT; ++index) {
    Object& cell = object.AddChild("Cell").SetSize(BagPanel::CELLSIZE);
    cell.SetLocalPosition(BagPanel::CellCenter(index));
    container.icons.emplace_back(cell.Add<Image>(&theme::UiSprite("Bag_Cell")));
  }
  panel.container = container;
}

void BuildButtons(Object& group, BagPanel& panel) {
  // A row, so that the others close up when the advertised refresh has been used and is hidden.
  group.Add<RowLayout>(LayoutOptions{.spacing = {BUTTON_GAP, 0}});
  const TextStyle word = theme::Text(54);

  Button& ad = AddButton(group, "Button_RefreshAD", "Button_Blue");
  AddText(ad.object(), "Text", {270, 70}, {0, 30 + LABEL_LIFT}, word).SetText("Refresh");
  AddIcon(ad.object(), "Icon_Ad", {64, 64}, {0, -34 + LABEL_LIFT});
  panel.refreshWithAD = ad;

  Button& coin = AddButton(group, "Button_RefreshCoin", "Button_Green");
  // The word and the price stand in a column, so that the word is centred while the refresh is
  // free and the price hidden.
  Object& column = coin.object().AddChild("Column").SetSize({270, 134});
  column.SetLocalPosition({0, LABEL_LIFT}).Add<ColumnLayout>();
  AddText(column, "Text", {270, 70}, {0, 0}, word).SetText("Refresh");
  Object& price = column.AddChild("Price").SetSize({200, 64});
  AddIcon(price, "Stat_Coin", {60, 60}, {-40, 0});
  panel.refreshCoin = AddText(price, "Text", {100, 64}, {30, 0}, theme::Text(46));
  panel.refreshWithCoin = coin;

  Button& start = AddButton(group, "Button_Start", "Button_Gold");
  AddText(start.object(), "Text", {270, 110}, {0, LABEL_LIFT}, theme::Text(72)).SetText("Fight!");
  panel.startButton = start;
}

}  // namespace

void BagPanel::Build(Object& screen) {
  // The battle slides and fades the screen as a whole; inside it the panel covers the screen too,
  // with its origin in the middle of the grid.
  screen.Stretch();
  screen.Add<CanvasGroup>();
  Object& object = screen.AddChild("BagPanel");
  object.SetSize(Screen::SIZE).SetPivot({0.5f, (Screen::SIZE.y / 2 + GRID_Y) / Screen::SIZE.y});
  object.SetLocalPosition({0, GRID_Y});
  BagPanel& panel = object.Add<BagPanel>();
  BagInput& input = object.Add<BagInput>();

  Object& backdrop = object.AddChild("Backdrop").SetAnchors({0, 0}, {1, 0});
  // Sized while the panel has the screen's width, so that it spans it.
  backdrop.SetPivot({0.5f, 0}).SetSize({Screen::SIZE.x, EDGE_Y + Screen::SIZE.y / 2});
  backdrop.Add<Image>(&theme::UiSprite("Backdrop_Night"));
  Object& edge = backdrop.AddChild("Edge").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 0});
  edge.SetSize({Screen::SIZE.x, 64})
      .Add<Image>(&theme::UiSprite("BagScreen_Edge"))
      .SetCatchesPointer(false);

  Object& healthPill = object.AddChild("Health").SetSize(HEALTH_SIZE);
  healthPill.SetLocalPosition(Local({0, HEALTH_Y}));
  healthPill.Add<Image>(&theme::UiSprite("Pill"));
  AddIcon(healthPill, "Icon_Heart", {96, 96}, {-HEALTH_SIZE.x / 2 + 20, 0});
  panel.health = AddText(healthPill, "Text", {200, 60}, {30, 0}, theme::Text(44));

  // Children stand on the panel's origin, the middle of the grid, and not on its rectangle's.
  Object& view = object.AddChild("View").SetLocalPosition({0, 0});
  panel.view = view;
  Object& bag = view.AddChild("Bag").SetLocalPosition({0, 0});
  BuildBag(bag);
  panel.bg = bag;
  BuildGrid(view.AddChild("Grid").SetLocalPosition({0, 0}), panel);
  BuildContainer(view.AddChild("Container").SetLocalPosition({0, 0}), panel);

  Object& shelf = object.AddChild("Shelf").SetSize(SHELF_SIZE);
  shelf.SetLocalPosition(Local({0, SHELF_Y}));
  shelf.Add<Image>(&theme::UiSprite("Shelf"));
  panel.storage = shelf.Add<BagStorage>();

  // What the tutorial's drag steps leave open: the starting bag and the shelf, without the buttons,
  // which those steps don't teach.
  const float reachTop = (BagPanel::START_ROWS * BagPanel::CELLHEIGHT + BagPanel::BG_MARGIN.y) / 2 *
                             BagPanel::VIEW_SCALE +
                         REACH_ABOVE_BAG;
  const float reachBottom = Local({0, SHELF_Y}).y - SHELF_SIZE.y / 2;
  object.AddChild("GuideReach")
      .SetSize({SHELF_SIZE.x, reachTop - reachBottom})
      .SetLocalPosition({0, (reachTop + reachBottom) / 2});

  Object& group = object.AddChild("Buttons").SetLocalPosition(Local({0, BUTTONS_Y}));
  BuildButtons(group, panel);
  panel.groupButton = group;

  Object& done = object.AddChild("Button_Enlarge").SetSize(BUTTON_SIZE);
  done.SetLocalPosition(Local({0, BUTTONS_Y}));
  done.Add<Image>(&theme::UiSprite("Button_Green"));
  AddIcon(done, "Icon_Check", {96, 96}, {0, LABEL_LIFT});
  done.Add<GameButton>();
  done.SetActive(false);
  panel.enlargeButton = done;

  Object& vfx = object.AddChild("VFX").SetLocalPosition({0, 0});
  BagVFX& effects = vfx.Add<BagVFX>();
  Object& merge = vfx.AddChild("Merge");
  merge.Add<Animator>(Assets::GetRig("Assets/Res/Rigs/EquipMerge.json"));
  merge.Add<AnimatorAutoHide>();
  merge.SetActive(false);
  effects.merge = merge;
  panel.bagVFX = effects;

  panel.equipTemplate = [](Object& piece) { BagEquip::Build(piece); };
  panel.partTemplates = {
      {BagBlock::N1x1, 0, 30, false}, {BagBlock::N1x2, 0, 25, false},
      {BagBlock::N1x2, 1, 25, false}, {BagBlock::C, 0, 10, false},
      {BagBlock::L, 1, 5, true},      {BagBlock::N2x2, 0, 5, false},
  };

  input.onPointerDown = [&panel](Vec2 point) { panel.OnPointerDown(point); };
  input.onDrag = [&panel](Vec2 point) { panel.OnDrag(point); };
  input.onPointerUp = [&panel](bool dragging, Vec2 point) { panel.OnPointerUp(dragging, point); };
}

}  // namespace game
