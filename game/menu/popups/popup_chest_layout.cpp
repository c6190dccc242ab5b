/*
 * Builds the object trees of the three chest popups and stores the parts that change in their
 * components. Most texts and icons come from small helpers that place a child in its parent. The
 * amount labels are direct children of the box that holds their icon, because the popups show or
 * hide an amount through the label's parent. What depends on the chest, level or quality is only a
 * starting value here and is set when a popup is shown.
 */
#include <string>

#include "engine/ui/layouts.h"
#include "game/core/ui/theme.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/menu_layout.h"
#include "game/widgets/item_widget.h"
#include "game/widgets/popup_layout.h"

namespace game {

using namespace engine;
using menu_layout::AddButton;
using menu_layout::AddIcon;

namespace {

// Green, blue, purple: the same order as the slots that FragmentSlot returns, so that each amount
// lands beside the card of its own quality.
constexpr std::array<const char*, 3> QUALITY_CARDS = {"ItemIcon_Card_Green", "ItemIcon_Card_Blue",
                                                      "ItemIcon_Card_Purple"};

// The text may be left out for labels that the popup fills in later.
Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, float textSize,
               std::string_view text = {}) {
  return parent.AddChild(std::move(name))
      .SetSize(size)
      .SetLocalPosition(position)
      .Add<Label>(text, theme::Text(textSize));
}

/// An icon with its amount below, in a box of its own that the contents row shows or hides.
Label& AddContent(Object& row, std::string name, const char* icon, bool button) {
  Object& entry = row.AddChild(std::move(name)).SetSize({180, 230});
  if (button) {
    // Fully transparent, so it draws nothing but gives the button the whole entry as its area. The
    // button sits on the entry itself because SetRewards looks for it on the label's parent.
    entry.Add<Image>(Color::Hex(0x000000, 0));
    entry.Add<Button>();
  }
  AddIcon(entry, "Icon", icon, Vec2(150), {0, 30});
  if (button) AddIcon(entry, "Info", "Icon_Info", Vec2(56), {58, 88});
  return AddText(entry, "Amount", {180, 70}, {0, -80}, 48);
}

}  // namespace

PopupChestDetail& PopupChestDetail::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {920, 1240}, "Common Chest");
  PopupChestDetail& detail = popup.Add<PopupChestDetail>();
  // The frame already holds a title, so its label is taken over and Show can switch it between the
  // two chest names.
  detail.title = root.At("Title/Text").Get<Label>();

  Object& glow = root.AddChild("Glow").SetSize(Vec2(560)).SetLocalPosition({0, 330});
  glow.Add<Image>(&theme::UiSprite("Rays"), Color{}.WithAlpha(0.3f)).SetCatchesPointer(false);
  // Both chest pictures share one place, and Show turns on the one that fits the type.
  detail.commonIcon = AddIcon(root, "Icon_Common", "Chest_Common", {310, 270}, {0, 330}).object();
  detail.exquisiteIcon =
      AddIcon(root, "Icon_Exquisite", "Chest_Exquisite", {310, 270}, {0, 330}).object();

  Object& well = root.AddChild("Contents").SetSize({820, 300}).SetLocalPosition({0, 20});
  well.Add<Image>(&theme::UiSprite("Well")).SetCatchesPointer(false);
  Object& row = well.AddChild("Row").Stretch();
  // Four entries of 180 with three gaps of 14 take 762 of the well's 820.
  row.Add<RowLayout>(LayoutOptions{.spacing = Vec2(14)});
  // Gold has no quality to look into, so it gets neither a button nor the info mark.
  detail.gold = AddContent(row, "Gold", "ItemIcon_Gold", false);
  detail.green = AddContent(row, "Green", QUALITY_CARDS[0], true);
  detail.blue = AddContent(row, "Blue", QUALITY_CARDS[1], true);
  detail.purple = AddContent(row, "Purple", QUALITY_CARDS[2], true);
  TextStyle hint = theme::Text(38);
  hint.color = Color::Hex(0xd8d0f0);
  AddText(root, "Hint", {820, 60}, {0, -170}, 38, "Tap a blueprint to see what it may be")
      .SetStyle(hint);

  // Two buttons of 380 with centres 420 apart leave a gap of 40 between them.
  detail.openWithAD = AddButton(root, "Button_AD", "Button_Blue", {380, 150}, {-210, -420});
  AddIcon(detail.openWithAD->object(), "Icon", "Icon_Ad", Vec2(80), {-100, 6});
  AddText(detail.openWithAD->object(), "Text", {200, 100}, {40, 6}, 56, "Free");
  detail.openWithGem = AddButton(root, "Button_Gem", "Button_Green", {380, 150}, {210, -420});
  AddIcon(detail.openWithGem->object(), "Icon", "ItemIcon_Gem", Vec2(84), {-100, 6});
  detail.price = AddText(detail.openWithGem->object(), "Text", {200, 100}, {40, 6}, 56);
  return detail;
}

PopupChestLevel& PopupChestLevel::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {920, 1100}, "Chest Levels");
  PopupChestLevel& levels = popup.Add<PopupChestLevel>();
  Object& head = root.AddChild("Level").SetSize({420, 110}).SetLocalPosition({0, 370});
  head.Add<Image>(&theme::UiSprite("Pill"));
  levels.level = AddText(head, "Text", {380, 90}, {0, 2}, 60);

  levels.prevLv = AddButton(root, "Button_Prev", "Button_Blue", Vec2(130), {-330, 370});
  AddIcon(levels.prevLv->object(), "Icon", "Icon_ArrowLeft", Vec2(72), {0, 6});
  levels.nextLv = AddButton(root, "Button_Next", "Button_Blue", Vec2(130), {330, 370});
  AddIcon(levels.nextLv->object(), "Icon", "Icon_ArrowRight", Vec2(72), {0, 6});

  // What differs between the two columns. The pointer leads to the popup's own array, so the loop
  // below fills the component directly.
  struct Column {
    const char* name;
    const char* chest;
    const char* title;
    float x;
    std::array<Ref<Label>, 3>* amounts;
  };
  for (const Column& column :
       {Column{"Common", "Chest_Common", "Common", -215, &levels.commonAmounts},
        Column{"Exquisite", "Chest_Exquisite", "Exquisite", 215, &levels.exquisiteAmounts}}) {
    Object& well = root.AddChild(column.name).SetSize({400, 760}).SetLocalPosition({column.x, -90});
    well.Add<Image>(&theme::UiSprite("Well")).SetCatchesPointer(false);
    AddIcon(well, "Chest", column.chest, {220, 190}, {0, 260});
    AddText(well, "Title", {360, 70}, {0, 135}, 48, column.title);
    Object& list = well.AddChild("List").SetSize({360, 440}).SetLocalPosition({0, -140});
    list.Add<ColumnLayout>(LayoutOptions{.spacing = Vec2(14), .align = {0.5f, 1}});
    // Three rows of 130 with two gaps of 14 take 418 of the list's 440.
    for (size_t q = 0; q < QUALITY_CARDS.size(); ++q) {
      // Being the parent of the amount, the row vanishes as a whole, icon included, when a level
      // holds no fragments of its quality.
      Object& line = list.AddChild("Row").SetSize({340, 130});
      line.Add<Image>(&theme::UiSprite("Row")).SetCatchesPointer(false);
      AddIcon(line, "Icon", QUALITY_CARDS[q], Vec2(110), {-100, 0});
      (*column.amounts)[q] = AddText(line, "Amount", {180, 80}, {60, 2}, 52);
    }
  }
  return levels;
}

PopupChestQuality& PopupChestQuality::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {920, 1240}, "Possible Blueprints");
  PopupChestQuality& quality = popup.Add<PopupChestQuality>();
  // The green card only stands in until Show sets the card of the quality asked for.
  quality.icon = AddIcon(root, "Icon", QUALITY_CARDS[0], Vec2(170), {-250, 360});
  TextStyle caption = theme::Text(44);
  caption.align = {0, 0.5f};
  AddText(root, "Caption", {440, 70}, {110, 395}, 44, "Each one may be").SetStyle(caption);
  TextStyle chance = theme::Text(64);
  chance.align = {0, 0.5f};
  chance.color = Color::Hex(0xffd84a);
  quality.percent = AddText(root, "Percent", {440, 90}, {110, 320}, 64);
  quality.percent->SetStyle(chance);

  Object& well = root.AddChild("Items").SetSize({820, 560}).SetLocalPosition({0, -40});
  well.Add<Image>(&theme::UiSprite("Well")).SetCatchesPointer(false);
  Object& items = well.AddChild("Grid").Stretch({.left = 20, .top = 20, .right = 20, .bottom = 20});
  // The insets of 20 leave a width of 780, room for four tiles to a row: 4 * 180 + 3 * 14 = 762.
  items.Add<GridLayout>(Vec2(180), LayoutOptions{.spacing = Vec2(14), .align = {0.5f, 1}});
  quality.itemsRoot = items;
  // Builds an empty tile only; Show makes one for each equipment and then sets which one it
  // displays.
  quality.itemTemplate = [](Object& tile) { ItemWidget::Build(tile, 180); };

  // OnStarted finds this button by its name, so the two must change together.
  Button& confirm = AddButton(root, "Button_Confirm", "Button_Green", {400, 150}, {0, -440});
  AddText(confirm.object(), "Text", {340, 110}, {0, 6}, 60, "OK");
  return quality;
}

}  // namespace game
