/*
 * Builds the whole object tree of the menu scene and wires it into MainScene's fields; BuildScene
 * is the entry and the helpers above it each make one part. Pages, tabs and their names are
 * matched by index, so the tables here must keep the order of the PAGE_ constants. Creation order
 * matters twice: later children of the canvas lie over earlier ones, and some parts need others
 * that must already exist. The tutorials are therefore built after the pages and popups they point
 * at, and the layers that must cover them are raised at the end.
 */
#include <array>

#include "engine/assets/assets.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/core/audio/music_manager.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/roll_digit.h"
#include "game/core/ui/theme.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/popups/chest_open_layer.h"
#include "game/menu/popups/popup_buy_energy.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/energy_countdown.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shell/menu_layout.h"
#include "game/menu/shell/page.h"
#include "game/menu/shell/res_bar.h"
#include "game/menu/shop/shop_chest.h"
#include "game/menu/shop/shop_page.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/popup_setting.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;
using namespace menu_layout;

namespace {

// Also the bottom margin of the pages, so a change here moves their lower edge along with the bar.
constexpr float TAB_BAR_HEIGHT = 200;
constexpr float RES_BAR_Y = 1020;
/// The pages lie between the resource bar and the tab bar.
constexpr Margins PAGE_MARGINS{.left = 0, .top = 120, .right = 0, .bottom = TAB_BAR_HEIGHT};

// The strings of one tab: the name of its object, the key of its icon sprite and the caption under
// it.
struct TabLook {
  const char* name;
  const char* icon;
  const char* caption;
};
// The index is the page number: entry 3 must describe PAGE_EQUIP, or the tab would open a
// different page from the one it names.
constexpr std::array<TabLook, MainScene::PAGE_COUNT> TABS = {
    {{"Tab_Shop", "TabIcon_Shop", "Shop"},
     {"Tab_Hero", "TabIcon_Hero", "Hero"},
     {"Tab_Battle", "TabIcon_Battle", "Battle"},
     {"Tab_Equip", "TabIcon_Equipment", "Gear"},
     {"Tab_Event", "TabIcon_Event", "Event"}}};

// Turns "buy_gold" into "Assets/Res/Audio/buy_gold.wav". The pointer refers to the clip held by
// Assets, so the caller does not own it and must not delete it.
const AudioClip* Clip(const char* name) {
  return &Assets::GetAudio(std::string("Assets/Res/Audio/") + name + ".wav");
}

/// One counter of the resource bar: a pill with its icon over the left end and a plus button.
Object& AddCounter(Object& bar, std::string name, float x, const char* icon, Ref<Image>& iconOut,
                   Ref<Button>& buttonOut) {
  Object& counter = bar.AddChild(std::move(name)).SetSize({320, 68}).SetLocalPosition({x, 0});
  counter.Add<Image>(&theme::UiSprite("Pill"));
  // The button sits on the pill itself, so a tap anywhere on the counter works. The icon lets
  // pointers through for the same reason.
  buttonOut = counter.Add<Button>();
  Image& image = AddSprite(counter, "Icon", icon, {-150, 0}, {104, 104});
  image.SetCatchesPointer(false);
  iconOut = image;
  return counter;
}

// Fills the ResBar fields that MainScene later attaches its click handlers to, so all three
// buttons must be set here.
void BuildResBar(Object& bar, MainScene& scene) {
  bar.SetSize({1080, 140}).SetLocalPosition({0, RES_BAR_Y - 20});
  ResBar& res = bar.Add<ResBar>();
  const TextStyle number = theme::Text(46);

  Object& energy =
      AddCounter(bar, "Energy", -350, "ItemIcon_Energy", res.icon_energy, res.buyEnergy);
  res.energy = AddText(energy, "Text", {220, 64}, {20, 0}, number);
  Label& countdown = AddText(energy, "Countdown", {200, 48}, {20, -62}, theme::Text(36));
  // The countdown has an object of its own because EnergyCountdown switches its object off at full
  // energy; on the number's object it would hide the energy count too.
  countdown.object().Add<EnergyCountdown>();

  Object& gem = AddCounter(bar, "Gem", 0, "ItemIcon_Gem", res.icon_gem, res.buyGem);
  res.gem = AddText(gem, "Text", {220, 64}, {20, 0}, number).object().Add<RollDigit>();
  Object& gold = AddCounter(bar, "Gold", 350, "ItemIcon_Gold", res.icon_gold, res.buyGold);
  res.gold = AddText(gold, "Text", {220, 64}, {20, 0}, number).object().Add<RollDigit>();
  scene.resbar = res;
}

// The bar's pivot is at its bottom edge, so the heights of its children are measured from the
// bottom of the screen area.
void BuildBottomMenu(Object& bar, MainScene& scene) {
  bar.SetAnchor({0.5f, 0}).SetPivot({0.5f, 0}).SetSize({1080, TAB_BAR_HEIGHT});
  bar.SetAnchoredPosition({0, 0});
  bar.Add<Image>(&theme::UiSprite("TabBar"));
  BottomMenu& menu = bar.Add<BottomMenu>();
  // Added before the tabs, so that the highlight lies over the bar's picture but under the icons
  // and captions. At 240 it is taller than the bar's 200 and stands out above it.
  Object& focus = bar.AddChild("Focus").SetAnchor({0.5f, 0}).SetPivot({0.5f, 0});
  focus.SetSize({224, 240});
  focus.Add<Image>(&theme::UiSprite("TabBar_Focus")).SetCatchesPointer(false);
  menu.focus = focus;
  const float width = 1080.0f / TABS.size();
  for (size_t i = 0; i < TABS.size(); ++i) {
    // Centres each tab in its fifth of the bar. With a width of 216, tab 0 lies at 108 - 540 =
    // -432, tab 2 at 0 and tab 4 at 432.
    const float x = (static_cast<float>(i) + 0.5f) * width - 540;
    Object& tab = bar.AddChild(TABS[i].name).SetSize({width, TAB_BAR_HEIGHT});
    tab.SetLocalPosition({x, TAB_BAR_HEIGHT / 2});
    // Invisible, but it gives the tab a surface for pointers over its whole area, since the icon
    // lets them through.
    tab.Add<Image>(Color{}.WithAlpha(0));
    tab.Add<Button>().SetSinks(false);
    Object& icon = tab.AddChild("Icon").SetSize({152, 152});
    Image& iconImage = icon.Add<Image>(&theme::UiSprite(TABS[i].icon));
    iconImage.SetCatchesPointer(false);
    // The hero icon alone needs two sprites, one for the locked tab and one for the open tab.
    if (i == MainScene::PAGE_HERO) {
      HeroEntryButton& entry = icon.Add<HeroEntryButton>();
      entry.gray = &theme::UiSprite("TabIcon_HeroGrey");
      entry.normal = &theme::UiSprite("TabIcon_Hero");
    }
    // A child of the icon, so the badge rises with it. BottomMenuItem looks it up as "Icon/Alert",
    // so neither name can change alone.
    AddAlert(icon, {52, 52});
    // Captions show only under the active tab.
    AddText(tab, "Text", {width, 60}, {0, -62}, theme::Text(44), TABS[i].caption)
        .object()
        .SetScale(0);
    // Pushed in loop order, which keeps the rule that items[i] opens page i.
    menu.items.push_back(tab.Add<BottomMenuItem>());
  }
  scene.menu = menu;
}

/// The settings button sits in the top corner of the chapter page, where the menu opens.
void BuildSettingButton(Object& page, MainScene& scene) {
  Button& button = AddButton(page, "Button_Setting", "Button_Blue", {120, 120}, {455, 850});
  AddSprite(button.object(), "Icon", "Icon_Settings", {0, 6}, {84, 84}).SetCatchesPointer(false);
  // The handler holds a Ref and checks it, so a click that comes after the scene is gone does
  // nothing.
  Ref<MainScene> owner = scene;
  ExtendsEngineAPI::SetClickListener(button, [owner] {
    if (owner) owner->ShowSetting();
  });
}

void BuildEventPage(Object& page) {
  page.Add<EventPage>();
  Object& tent = page.AddChild("Tent").SetLocalPosition({0, 160});
  tent.Add<Image>(&Assets::GetPicture("Assets/Res/Picture/EventTent.png")).SetNativeSize();
  TextStyle title = theme::Text(72);
  AddText(page, "Title", {900, 110}, {0, 520}, title, "Events");
  TextStyle body = theme::Text(50);
  // Lets a line longer than the 860 wide box break; the title is short and stays on one line.
  body.wrap = true;
  AddText(page, "Text_Empty", {860, 200}, {0, -180}, body,
          "No events right now.\nCome back later!");
}

// The equipment tutorial (tap the card, level it up) and the chest tutorial; both lie over the
// pages and the popups.
void BuildMenuGuides(Object& canvas, Object& equipPage, Object& shop, MainScene& scene) {
  // Needs scene.equipDetail to be set already, because its button and root are read without a
  // check. The card step gets no target here: which card to tap is only known once StartEquipGuide
  // has picked the equipment.
  GuideLayer& equip = GuideLayer::Build(canvas.AddChild("GuideEquipLayer"));
  GuideClickEquip& card =
      GuideStep::Build<GuideClickEquip>(equip.AddStep("ClickEquip"), "Tap your equipment.");
  // The sentence stands over the hero, clear of the bag's other cards and locked slots.
  card.keepClear = equipPage.At("Scroll/Content/Bag/Slots");
  GuideUpgradeEquip& upgrade = GuideStep::Build<GuideUpgradeEquip>(
      equip.AddStep("UpgradeEquip"), "Tap Level Up to make it stronger.");
  upgrade.target = scene.equipDetail->levelUpButton;
  upgrade.popup = Ref<Popup>(scene.equipDetail.get());
  upgrade.keepClear = scene.equipDetail->GetRoot();
  // The order of this list is the order in which the steps are shown.
  equip.steps = {Ref<GuideStep>(card), Ref<GuideStep>(upgrade)};
  scene.guideEquipLayer = equip;

  GuideLayer& chest = GuideLayer::Build(canvas.AddChild("GuideChestLayer"));
  scene.guideChestLayer = chest;
  ShopChest* chests = shop.FindBelow<ShopChest>();
  // The slots hold plain Popup references, so the chest popup has to be cast back to reach its
  // button. An empty slot gives null as well, and the layer then stays without steps.
  auto* popup = dynamic_cast<PopupChestDetail*>(scene.GetPopup(MainScene::POPUP_CHEST_DETAIL));
  if (!chests || !chests->commonCard || !popup) return;
  GuideClickButton& pick = GuideStep::Build<GuideClickButton>(chest.AddStep("ClickChest"),
                                                              "Tap this chest for new equipment.");
  pick.step = 8;
  pick.target = chests->commonCard->object().Get<Button>();
  // The whole popup stays in reach, so that a chest that is not free today can be left.
  GuideClickButton& open =
      GuideStep::Build<GuideClickButton>(chest.AddStep("OpenChest"), "Open it with a short video.");
  open.step = 9;
  // Today's advertisement open may be used already, and its button greyed.
  open.chooseSentence = [] { return PopupChestDetail::OpenHint(ShopData::COMMON_CHEST); };
  open.target = popup->openWithAD;
  open.setClip = false;
  open.hole = popup->GetRoot();
  // The title banner and the close button stand out of the panel's top.
  open.holePadding = {50, 70};
  chest.steps = {Ref<GuideStep>(pick), Ref<GuideStep>(open)};
  Ref<GuideLayer> layer = chest;
  popup->onHide = [layer] {
    // Closing the popup ends the tutorial only while the layer is at step 1; at other times the
    // popup can close without touching it. The Ref covers a layer that is already gone.
    if (layer && layer->step == 1) layer->Finish();
  };
}

}  // namespace

void MainScene::BuildScene(SceneBuilder& builder) {
  Object& canvas = builder.AddRoot("Canvas");
  canvas.Add<Canvas>();
  // Added before everything else on the canvas, so that it stays behind the pages and bars.
  theme::AddSkyBackdrop(canvas, {0, 400});
  MainScene& scene = canvas.Add<MainScene>();
  Object& music = canvas.AddChild("Music");
  music.Add<AudioSource>(Clip("music_menu"));
  music.Add<MusicManager>();

  Object& pageRoot = canvas.AddChild("Pages").Stretch(PAGE_MARGINS);
  constexpr std::array<const char*, PAGE_COUNT> PAGE_NAMES = {"ShopPage", "HeroPage", "BattlePage",
                                                              "EquipPage", "EventPage"};
  // The CanvasGroup goes on the page's own object, where MainScene also looks for the page
  // component. A component placed on a child would not be found, and the page would never hear
  // that it was shown or hidden.
  for (size_t i = 0; i < PAGE_NAMES.size(); ++i) {
    Object& page = pageRoot.AddChild(PAGE_NAMES[i]).Stretch();
    scene.pages[i] = page.Add<CanvasGroup>();
  }
  Object& pages = pageRoot;
  BattlePage::Build(pages.At("BattlePage"));
  BuildSettingButton(pages.At("BattlePage"), scene);
  EquipPage::Build(pages.At("EquipPage"));
  HeroPage::Build(pages.At("HeroPage"));
  BuildEventPage(pages.At("EventPage"));

  BuildResBar(canvas.AddChild("ResBar"), scene);
  BuildBottomMenu(canvas.AddChild("BottomMenu"), scene);

  // Comes after the pages and both bars, so popups cover them. MainScene finds this object by its
  // name when it starts, so the name must stay the same.
  Object& popups = canvas.AddChild("Popups").Stretch();
  scene.popups[POPUP_SETTING] = PopupSetting::Build(popups.AddChild("PopupSetting"));
  PopupEquipDetail& detail = PopupEquipDetail::Build(popups.AddChild("PopupEquipDetail"));
  scene.popups[POPUP_EQUIP_DETAIL] = detail;
  // The same popup is kept twice: in its slot, for ShowPopup, and under its own type, for code
  // that needs its members, such as the tutorial's level up button.
  scene.equipDetail = detail;

  scene.popups[POPUP_BUYENERGY] = PopupBuyEnergy::Build(popups.AddChild("PopupBuyEnergy"));
  scene.popups[POPUP_CHEST_DETAIL] = PopupChestDetail::Build(popups.AddChild("PopupChestDetail"));
  scene.popups[POPUP_CHEST_LEVEL] = PopupChestLevel::Build(popups.AddChild("PopupChestLevel"));
  scene.popups[POPUP_CHEST_QUALITY] =
      PopupChestQuality::Build(popups.AddChild("PopupChestQuality"));
  scene.chestOpenLayer = ChestOpenLayer::Build(canvas.AddChild("ChestOpenLayer"), nullptr);

  scene.resultLayer = ResultLayer::Build(canvas.AddChild("ResultLayer"));
  scene.rewardLayer = RewardLayer::Build(canvas.AddChild("RewardLayer"));
  // The reward layer is created after the chest layer, so the link between them can only be made
  // here.
  scene.chestOpenLayer->rewardLayer = scene.rewardLayer;
  // Built later than the other pages because it takes the popup root and the reward layer, which
  // do not exist before this point.
  ShopPage::Build(pages.At("ShopPage"), popups, scene.rewardLayer.get());
  BuildMenuGuides(canvas, pages.At("EquipPage"), pages.At("ShopPage"), scene);
  // What a chest or a reward shows lies over a tutorial, which waits below until it is closed.
  scene.chestOpenLayer->object().BringToFront();
  scene.resultLayer->object().BringToFront();
  // The last one raised ends on top: rewards lie over the result panel, which lies over the chest
  // layer. Swapping these calls would change what covers what.
  scene.rewardLayer->object().BringToFront();

  scene.buyGold = Clip("buy_gold");
  scene.buyGem = Clip("buy_gem");
  scene.buyBlueprint = Clip("buy_blueprint");
  scene.buyChest = Clip("buy_chest");
  scene.reward = Clip("reward");
}

}  // namespace game
