/*
 * Builds four battle popups in code and wires their behaviour: the pause menu, the double speed
 * offer, the starter packs and the equipment detail. Each static `Build` lays out the frame, then
 * adds the popup's component to the object. Click listeners are attached later, in `OnStarted`,
 * which for the pause menu finds the buttons by the names given in `Build`. The battle hooks in
 * through optional callbacks such as `onResume` and `onSpeedUp`. The starter pack and detail
 * panels also resize their frame to the rows or packs they show.
 */
#include "game/battle/popups/battle_popups.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/ui/layouts.h"
#include "game/battle/equipment/equip.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/flying_icons.h"
#include "game/widgets/popup_layout.h"
#include "game/widgets/popup_setting.h"
#include "game/widgets/shop_starter_pack.h"

namespace game {

using namespace engine;

namespace {

/// The shop's card of starter packs, a little smaller, in a panel as tall as the packs for sale.
constexpr float STARTER_CARD_SCALE = 0.9f;
constexpr float STARTER_CARD_Y = -30;
/// The panel around the card: the ribbon above it and a margin below.
constexpr float STARTER_FRAME = 209;

// The pack height is multiplied by the card's scale because the card is drawn smaller inside a
// frame that is not scaled; the frame's own 209 units therefore stay as they are.
float StarterPanelHeight(int packs) {
  return STARTER_FRAME +
         static_cast<float>(packs) * ShopStarterPack::ONE_PACK_HEIGHT * STARTER_CARD_SCALE;
}

// The `sid` for which `EquipDetailLayer::Show` lists coins in place of the combat stats.
constexpr int POUCH = 100;
/// The equipment detail: its frame above the rows, each row and the gap after it, and the frame
/// below the last row.
constexpr float DETAIL_WIDTH = 900;
constexpr float DETAIL_HEAD = 425;
constexpr float DETAIL_ROW = 90;
constexpr float DETAIL_GAP = 10;
constexpr float DETAIL_FOOT = 70;

// Adds a button of 600 by 150 at height `y` below `root`, with its caption laid out in a row. A
// null `icon` leaves just the text in that row. The returned component lets a caller keep the
// button without looking it up by name.
Button& AddWideButton(Object& root, std::string name, const char* sprite, const char* icon,
                      const char* caption, float y) {
  Object& button = root.AddChild(std::move(name)).SetSize({600, 150}).SetLocalPosition({0, y});
  button.Add<Image>(&theme::UiSprite(sprite));
  Object& row = button.AddChild("Caption").SetSize({560, 110}).SetLocalPosition({0, 6});
  row.Add<RowLayout>(LayoutOptions{.spacing = {16, 0}});
  if (icon) row.AddChild("Icon").SetSize(Vec2(80)).Add<Image>(&theme::UiSprite(icon));
  row.AddChild("Text").SetSize({380, 110}).Add<Label>(caption, theme::Text(60));
  return button.Add<Button>();
}

}  // namespace

PauseLayer& PauseLayer::Build(Object& popup, PopupSetting& setting) {
  Object& root = BuildPopupFrame(popup, {820, 820}, "Paused");
  root.At("Button_Close").SetActive(false);  // resuming is the way out
  // `OnStarted` looks the three buttons up by these names, so a rename has to be made in both
  // places.
  AddWideButton(root, "Button_Resume", "Button_Gold", "Icon_Play", "Resume", 150);
  AddWideButton(root, "Button_Setting", "Button_Blue", "Icon_Settings", "Settings", -40);
  AddWideButton(root, "Button_Home", "Button_Red", "Icon_Home", "Give Up", -230);
  PauseLayer& pause = popup.Add<PauseLayer>();
  pause.setting = setting;
  return pause;
}

void PauseLayer::OnStarted() {
  Object& root = GetRoot();
  ExtendsEngineAPI::SetClickListener(root.At("Button_Resume").Get<Button>(), [this] { Resume(); });
  ExtendsEngineAPI::SetClickListener(root.At("Button_Setting").Get<Button>(),
                                     [this] { ShowSetting(); });
  ExtendsEngineAPI::SetClickListener(root.At("Button_Home").Get<Button>(), [this] { BackHome(); });
}

// The popup is hidden first, so `onResume` runs with the menu already closed.
void PauseLayer::Resume() {
  Hide();
  if (onResume) onResume();
}

// `onExit` runs before the menu scene is requested, so it can still work on the battle being left.
void PauseLayer::BackHome() {
  if (onExit) onExit();
  Global::LoadScene("Main");
}

void PauseLayer::ShowSetting() {
  if (setting) setting->Show();
}

SpeedUpPopup& SpeedUpPopup::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {860, 860}, "Double Speed");
  root.AddChild("Icon").SetSize(Vec2(240)).SetLocalPosition({0, 170}).Add<Image>(
      &theme::UiSprite("Icon_Speed"), Color::Hex(0xffc83d));
  TextStyle body = theme::Text(50);
  body.wrap = true;
  root.AddChild("Text")
      .SetSize({740, 140})
      .SetLocalPosition({0, -20})
      .Add<Label>("Watch an ad to fight at x2 now. Ten unlock it for good.", body);
  SpeedUpPopup& offer = popup.Add<SpeedUpPopup>();
  // Left empty here; `OnStarted` writes the progress into it, for example "Unlock Forever ( 3/10
  // )".
  offer.desc = root.AddChild("Desc").SetSize({740, 80}).SetLocalPosition({0, -140}).Add<Label>(
      "", theme::Text(48));
  offer.speedUp = AddWideButton(root, "Button_SpeedUp", "Button_Blue", "Icon_Ad", "Speed Up", -290);
  return offer;
}

void SpeedUpPopup::OnStarted() {
  if (desc) desc->Format("Unlock Forever ( {}/{} )", Player::inst().speedUpCount(), ADS_TO_UNLOCK);
  if (!speedUp) return;
  ExtendsEngineAPI::SetClickListener(*speedUp, [this] {
    SDK::ShowRewardedAD(SDK::KelmRVPos::RV_SpeedUp, *this, [this] {
      // The order matters: the player's progress is recorded before the callback runs, and `Hide`
      // comes last because it clears `onSpeedUp`. Hiding first would leave nothing to call.
      Player::inst().SpeedUpBattle();
      if (onSpeedUp) onSpeedUp();
      Hide();
    });
  });
}

void SpeedUpPopup::Hide() {
  Popup::Hide();
  // The callback serves one showing, so whoever opens the popup again has to set it again.
  onSpeedUp = nullptr;
}

StarterPackPopup& StarterPackPopup::Build(Object& popup, RewardLayer* rewardLayer) {
  // Narrow enough that the ribbon's ends and the close button stay on the screen; the shop's card
  // is scaled down to fit.
  Object& root = BuildPopupFrame(popup, {960, StarterPanelHeight(2)}, "Special Offer");
  Object& card = root.AddChild("StarterPack").SetLocalPosition({0, STARTER_CARD_Y});
  ShopStarterPack::Build(card, rewardLayer).hideAfterSold = true;
  card.SetScale(STARTER_CARD_SCALE);
  return popup.Add<StarterPackPopup>();
}

// Reports an impression just for the packs not yet sold, then fits the panel at once rather than
// waiting for the next frame.
void StarterPackPopup::OnShown() {
  const ShopData& shop = Player::inst().shop();
  if (shop.starter_basic_sold <= 0) Report::IAPShow(SDK::EProduct::starter_pack_1);
  if (shop.starter_best_sold <= 0) Report::IAPShow(SDK::EProduct::starter_pack_2);
  Fit();
}

void StarterPackPopup::OnFrame() { Fit(); }

void StarterPackPopup::Fit() {
  const ShopData& shop = Player::inst().shop();
  const int forSale =
      (shop.starter_basic_sold <= 0 ? 1 : 0) + (shop.starter_best_sold <= 0 ? 1 : 0);
  Object& root = GetRoot();
  // With both packs sold the panel keeps the height of one, so it never collapses to the bare
  // frame.
  const float height = StarterPanelHeight(std::max(forSale, 1));
  // The height comes from the same calculation each time, so the exact comparison holds and the
  // frame is resized just when the number of packs for sale changes.
  if (root.size().y != height) root.SetSize({root.size().x, height});
}

// Creates all eight rows once, with empty values and an empty title. `Show` fills them for a given
// equipment, hides those that do not apply and sets the final height, so the frame starts without
// room for rows.
EquipDetailLayer& EquipDetailLayer::Build(Object& popup) {
  // Everything hangs from the frame's top edge, so that the frame can end below the last row shown.
  Object& root = BuildPopupFrame(popup, {DETAIL_WIDTH, DETAIL_HEAD + DETAIL_FOOT}, "");
  EquipDetailLayer& detail = popup.Add<EquipDetailLayer>();
  detail.equipName = root.At("Title/Text").Get<Label>();
  Object& tile = root.AddChild("Tile").SetSize(Vec2(260)).SetAnchor({0.5f, 1});
  tile.SetAnchoredPosition({0, -220});
  tile.Add<Image>(&theme::UiSprite("ItemBgGrey"));
  // Margins of 30 leave the picture a box of 200 by 200 inside the tile of 260.
  detail.icon = tile.AddChild("Icon")
                    .Stretch({.left = 30, .top = 30, .right = 30, .bottom = 30})
                    .Add<Image>();
  detail.icon->KeepAspect();
  TextStyle level = theme::Text(48);
  level.color = Color::Hex(0xffd75e);
  Object& levelLine = root.AddChild("Level").SetSize({800, 70}).SetAnchor({0.5f, 1});
  detail.equipLevel = levelLine.SetAnchoredPosition({0, -385}).Add<Label>("", level);

  // The rows start below the level's line, which stands between them and the picture.
  Object& rows = root.AddChild("Rows").SetSize({780, 800}).SetAnchor({0.5f, 1}).SetPivot({0.5f, 1});
  rows.SetAnchoredPosition({0, -DETAIL_HEAD});
  // All eight rows would take 8 * 90 + 7 * 10 = 790 units, which fits the 800 of this box.
  rows.Add<ColumnLayout>(LayoutOptions{.spacing = {0, DETAIL_GAP}, .align = {0.5f, 1}});
  // The member pointer tells the loop below which field receives the row it has built, so a new
  // row needs a field and an entry in `looks`, and has to be added to the count in `Show`.
  struct RowLook {
    Ref<Object> EquipDetailLayer::*field;
    const char* name;
    const char* icon;
    const char* caption;
  };
  const RowLook looks[] = {{&EquipDetailLayer::target, "Target", "Stat_Target", "Target"},
                           {&EquipDetailLayer::cd, "Cd", "Stat_Cooldown", "Cooldown"},
                           {&EquipDetailLayer::atk, "Atk", "Stat_Attack", "Attack"},
                           {&EquipDetailLayer::range, "Range", "Stat_Range", "Range"},
                           {&EquipDetailLayer::hp, "Hp", "Stat_Health", "Health"},
                           {&EquipDetailLayer::heal, "Heal", "Stat_Heal", "Heal"},
                           {&EquipDetailLayer::armor, "Armor", "Stat_Armor", "Armor"},
                           {&EquipDetailLayer::coin, "Coin", "Stat_Coin", "Coins"}};
  for (const RowLook& look : looks) {
    Object& row = rows.AddChild(look.name).SetSize({780, DETAIL_ROW});
    Object& bg = row.AddChild("Bg").Stretch();
    bg.Add<Image>(&theme::UiSprite("Row"));
    // A row whose icon sprite is not found is still built, with its caption and value.
    if (const Sprite* sprite = Res::GetUISprite(look.icon))
      bg.AddChild("Icon")
          .SetSize(Vec2(76))
          .SetAnchor({0, 0.5f})
          .SetAnchoredPosition({60, 3})
          .Add<Image>(sprite);
    TextStyle caption = theme::Text(44);
    caption.align = {0, 0.5f};
    bg.AddChild("Caption")
        .SetSize({360, 80})
        .SetAnchor({0, 0.5f})
        .SetAnchoredPosition({290, 3})
        .Add<Label>(look.caption, caption);
    TextStyle value = theme::Text(44);
    value.align = {1, 0.5f};
    bg.AddChild("Value")
        .SetSize({300, 80})
        .SetAnchor({1, 0.5f})
        .SetAnchoredPosition({-180, 3})
        .Add<Label>("", value);
    detail.*look.field = row;
  }
  return detail;
}

void EquipDetailLayer::Show(int sid, int mlv, const cfg::MergeLevel* merge) {
  Popup::Show();
  const cfg::Equip& record = Res::TbEquip().Get(sid);
  if (equipName) equipName->SetText(record.NameEN);
  // Merge levels above 3 are marked as the maximum: 4 reads "MERGE LV.4 ( MAX LV )".
  if (equipLevel)
    equipLevel->SetText(fmt::format("MERGE LV.{}{}", mlv, mlv > 3 ? " ( MAX LV )" : ""));
  if (icon) icon->SetSprite(Res::GetEquipIcon(record.Res, mlv));

  // Indexed by the record's `Target`, so the order must follow that enumeration's values. A value
  // outside 0 to 2 shows an empty text.
  static constexpr const char* TARGETS[] = {"SELF", "CLOSEST", "RANDOM"};
  const int targetIndex = static_cast<int>(record.Target);
  if (target)
    StatRow::SetText(*target, targetIndex >= 0 && targetIndex < 3 ? TARGETS[targetIndex] : "");
  if (cd) {
    // A cooldown of 0 means there is no interval to print, so the row says that the equipment acts
    // by wave.
    if (record.Cooldown > 0)
      StatRow::SetNumber(*cd, record.Cooldown);
    else
      StatRow::SetText(*cd, "WAVE");
  }
  const Ref<Object> stats[] = {atk, range, hp, heal, armor};
  // A null `merge` takes this branch for whatever `sid`, which keeps the other branch free to read
  // its fields.
  if (sid == POUCH || !merge) {
    if (coin) StatRow::SetNumber(*coin, static_cast<float>(Constant::PouchCoin(mlv)));
    for (const Ref<Object>& row : stats) {
      if (row) row->SetActive(false);
    }
  } else {
    if (coin) coin->SetActive(false);
    // Must stay in the order of `stats`, since the loop pairs the two by index. The range comes
    // from the equipment's record, the other values from the merge level.
    const float values[] = {merge->Damage, record.Range, merge->Health, merge->Heal, merge->Armor};
    for (size_t i = 0; i < std::size(stats); ++i) {
      if (stats[i]) StatRow::SetNumber(*stats[i], values[i]);
    }
  }
  // The frame ends below the last row shown, whatever the number of rows.
  int shown = 0;
  // Counted after the rows have been set, because the branches above change which are active; a
  // row that was never built counts as 0.
  for (const Ref<Object>& row : {target, cd, atk, range, hp, heal, armor, coin})
    shown += row && row->active();
  // Three rows take 3 * 100 - 10 = 290 units, as the last has no gap after it, and the frame
  // becomes 425 + 290 + 70 = 785 tall. With no rows this gives -10, which the next line raises to
  // 0.
  const float rowsHeight = static_cast<float>(shown) * (DETAIL_ROW + DETAIL_GAP) - DETAIL_GAP;
  GetRoot().SetSize({DETAIL_WIDTH, DETAIL_HEAD + std::max(rowsHeight, 0.0f) + DETAIL_FOOT});
}

}  // namespace game
