#include "engine/assets/assets.h"
#include "engine/core/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "engine/ui/slider.h"
#include "game/bag/bag_guide.h"
#include "game/bag/bag_panel.h"
#include "game/battle/hud/floating_text.h"
#include "game/battle/hud/hero_state.h"
#include "game/battle/hud/war_coin.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/scene/battle_field.h"
#include "game/battle/scene/war_scene.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/battle_setup.h"
#include "game/battle/world/world.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/roll_digit.h"
#include "game/core/ui/small_widgets.h"
#include "game/core/ui/theme.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/popup_setting.h"
#include "game/widgets/remove_ad.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

constexpr float TOP_Y = 990;
constexpr float EXP_Y = 875;
constexpr float HUD_HEIGHT = 420;
/// The equipment icons' box: from below the health bar to a margin above the screen's bottom edge.
constexpr float EQUIPS_BELOW_TOP = 78;
constexpr float EQUIPS_HEIGHT = HUD_HEIGHT - EQUIPS_BELOW_TOP - 30;
/// The chosen skills hang from here, below the experience bar's level badge, at half their size;
/// their cells are at most this large.
constexpr float SKILL_ROW_TOP = 815;
constexpr float SKILL_ROW_SCALE = 0.5f;
constexpr float SKILL_CELL = 150;
/// Enemies come out from under the band behind the top bar, the experience bar and the first row of
/// chosen skills, at this height.
constexpr float HUD_TOP_EDGE =
    SKILL_ROW_TOP - SKILL_CELL * SKILL_ROW_SCALE - WarScene::SKILL_ROWS_MARGIN;
/// The hero's feet, just above the health bar at the top of the panel below the field.
constexpr float HERO_FEET_LINE = -635;
/// The arena is scaled and placed so that the hero's feet stand on that line and the spawn row
/// lies just above the band's edge, by `SPAWN_ABOVE_EDGE`: enemies come into sight as they start
/// to walk, and every reach of the equipment, which ends below the spawn row, lies inside the
/// field.
constexpr float SPAWN_ABOVE_EDGE = 10;
constexpr float ARENA_FEET_Y = BattleSetup::HERO_POS.y - BattleField::HERO_FEET_BELOW;
constexpr float ARENA_SCALE = (HUD_TOP_EDGE + SPAWN_ABOVE_EDGE - HERO_FEET_LINE) /
                              Camera::CANVAS_UNITS_PER_WORLD_UNIT / (Enemy::START_Y - ARENA_FEET_Y);
constexpr Vec2 ARENA_ORIGIN{
    0, HERO_FEET_LINE / Camera::CANVAS_UNITS_PER_WORLD_UNIT - ARENA_SCALE* ARENA_FEET_Y};
/// From the middle of the bag's grid: across the bag screen's top edge, above the handle of a bag
/// grown to the whole grid.
constexpr float HEALTH_PILL_Y = 695;
/// The sentence of a tutorial step over the whole bag screen stands above the starting bag, below
/// the health pill, out of the way of the finger that slides from the shelf into the bag.
constexpr Vec2 GUIDE_TIP{0, 680};
/// The remove-ads offer between the skill choice's two buttons, as tall as they are.
constexpr Vec2 REMOVE_AD_SIZE{240, 180};
constexpr const char* MAPS[] = {"Meadow", "Forest", "Desert", "Canyon", "Swamp", "Snow", "Volcano"};

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 at, const TextStyle& style) {
  return parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(at).Add<Label>("", style);
}

Button& AddIconButton(Object& parent, std::string name, const char* icon, Vec2 at) {
  Object& button = parent.AddChild(std::move(name)).SetSize({130, 130}).SetLocalPosition(at);
  button.Add<Image>(&theme::UiSprite("Button_Blue"));
  button.AddChild("Icon")
      .SetSize(Vec2(80))
      .SetLocalPosition({0, 5})
      .Add<Image>(&theme::UiSprite(icon))
      .SetCatchesPointer(false);
  return button.Add<Button>();
}

Slider& AddBar(Object& parent, std::string name, Vec2 size, Vec2 at, const char* fillSprite) {
  Object& track = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(at);
  track.Add<Image>(&theme::UiSprite("Bar_Track"));
  Object& inner = track.AddChild("Inner").Stretch({.left = 7, .top = 7, .right = 7, .bottom = 7});
  Object& fill = inner.AddChild("Fill");
  fill.Add<Image>(&theme::UiSprite(fillSprite));
  return track.Add<Slider>(fill);
}

void BuildEquipIcon(Object& tile) {
  tile.SetName("StateEquipItem");
  StateEquipItem& item = tile.Add<StateEquipItem>();
  item.bg = tile.AddChild("Bg").Stretch().Add<Image>(&theme::UiSprite("ItemBgGreen"));
  item.icon = tile.AddChild("Icon")
                  .Stretch({.left = 22, .top = 22, .right = 22, .bottom = 28})
                  .Add<Image>();
  item.icon->KeepAspect();
  Image& cd = tile.AddChild("Cd")
                  .Stretch({.left = 8, .top = 8, .right = 8, .bottom = 14})
                  .Add<Image>(&theme::UiSprite("RoundRect"), Color::Hex(0x140e22, 0.55f));
  cd.SetFillFrom(Image::FillFrom::Top);
  item.cd = cd;
}

HeroState& BuildHeroState(Object& hud) {
  hud.Stretch();
  hud.Add<CanvasGroup>().SetBlocksPointer(false);
  hud.Get<CanvasGroup>().SetAlpha(0);
  HeroState& state = hud.Add<HeroState>();

  Object& top = hud.AddChild("Top").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
  top.SetSize({1120, Screen::SIZE.y / 2 - HUD_TOP_EDGE}).SetAnchoredPosition({0, 0});
  top.Add<Image>(&theme::UiSprite("HudTop"));

  Object& expRow = hud.AddChild("ExpRow").SetSize({920, 90}).SetLocalPosition({30, EXP_Y});
  state.expBar = AddBar(expRow, "Bar", {820, 54}, {40, 0}, "Bar_Blue");
  Object& badge = expRow.AddChild("Level").SetSize({100, 100}).SetLocalPosition({-400, 0});
  badge.Add<Image>(&theme::UiSprite("LevelBadge"));
  state.expLv = AddText(badge, "Text", {90, 80}, {0, 4}, theme::Text(52));

  Object& bottom = hud.AddChild("Bottom").SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0});
  bottom.SetSize({1120, HUD_HEIGHT}).SetAnchoredPosition({0, 0});
  bottom.Add<Image>(&theme::UiSprite("HudPanel"));
  Object& healthRow = bottom.AddChild("Health").SetSize({820, 80}).SetAnchor({0.5f, 1});
  healthRow.SetAnchoredPosition({20, -20});
  // The bar ends before the shield badge, which stands beside it rather than over its end.
  state.healthBar = AddBar(healthRow, "Bar", {660, 62}, {-30, 0}, "Bar_Red");
  Slider& shieldBar = AddBar(healthRow, "ShieldBar", {660, 62}, {-30, 0}, "Bar_Shield");
  shieldBar.object().Get<Image>().SetColor(Color{}.WithAlpha(0));
  state.shieldBar = shieldBar;
  healthRow.AddChild("Heart").SetSize(Vec2(110)).SetLocalPosition({-370, 0}).Add<Image>(
      &theme::UiSprite("Icon_Heart"));
  state.health = AddText(healthRow, "Text", {400, 60}, {-30, 2}, theme::Text(42));
  Object& shield = healthRow.AddChild("Shield").SetSize({170, 68}).SetLocalPosition({420, 0});
  shield.Add<Image>(&theme::UiSprite("Pill"));
  shield.AddChild("Icon").SetSize(Vec2(80)).SetLocalPosition({-70, 0}).Add<Image>(
      &theme::UiSprite("Icon_Shield"));
  state.shield = AddText(shield, "Text", {100, 56}, {20, 0}, theme::Text(40));

  // Icons fill centred rows from the top down, below the health bar, and keep a margin above the
  // screen's bottom edge: rows that would reach into it shrink the grid as a whole.
  Object& equips = bottom.AddChild("Equips").SetSize({1000, EQUIPS_HEIGHT}).SetAnchor({0.5f, 1});
  equips.SetPivot({0.5f, 1}).SetAnchoredPosition({0, -EQUIPS_BELOW_TOP});
  GridLayout& icons =
      equips.Add<GridLayout>(Vec2(190), LayoutOptions{.spacing = {40, 20}, .align = {0.5f, 1}});
  icons.alignsShortRow = true;
  state.equipRoot = icons;
  state.equipTemplate = BuildEquipIcon;

  Object& merge = hud.AddChild("EquipMerge");
  state.mergetVFX = merge.Add<Animator>(Assets::GetRig("Assets/Res/Rigs/EquipMerge.json"));
  merge.Add<AnimatorAutoHide>();
  merge.SetActive(false);
  return state;
}

void BuildTopBar(Object& bar, WarScene& scene) {
  bar.SetSize({1080, 160}).SetLocalPosition({0, TOP_Y});
  ExtendsEngineAPI::SetClickListener(AddIconButton(bar, "Button_Pause", "Icon_Pause", {-450, 0}),
                                     [&scene] { scene.Pause(); });
  Button& speed = AddIconButton(bar, "Button_Speed", "Icon_Speed", {-300, 0});
  speed.object().At("Icon").SetLocalPosition({0, 22}).SetSize(Vec2(64));
  scene.timeScaleButton = speed;
  scene.timeScaleText = AddText(speed.object(), "Text", {110, 50}, {0, -30}, theme::Text(38));
  scene.wave = AddText(bar, "Wave", {420, 110}, {30, 0}, theme::Text(70));

  Object& pill = bar.AddChild("Coin").SetSize({250, 76}).SetLocalPosition({380, 0});
  pill.Add<Image>(&theme::UiSprite("Pill"));
  WarCoin& coin = pill.Add<WarCoin>();
  coin.icon_target = pill.AddChild("Icon").SetSize(Vec2(96)).SetLocalPosition({-110, 0}).Add<Image>(
      &theme::UiSprite("Stat_Coin"));
  Label& digits = AddText(pill, "Text", {160, 60}, {20, 0}, theme::Text(46));
  digits.SetText("0");
  coin.digit = digits.object().Add<RollDigit>();
  scene.coin = coin;
}

void BuildBossBanner(Object& banner, WarScene& scene) {
  banner.SetLocalPosition({0, 200}).SetActive(false);
  Animator& animator = banner.Add<Animator>(Assets::GetRig("Assets/Res/Rigs/BossWave.json"));
  Object& label = animator.AddFollower("label").SetSize({800, 130});
  label.Add<Label>("BOSS WAVE", theme::Text(110));
  scene.bossWave = animator;
}

// The first battle's tutorial: fill the bag, refill the shelf, merge, fight.
GuideLayer& BuildBagGuide(Object& canvas, BagPanel& bag) {
  GuideLayer& guide = GuideLayer::Build(canvas.AddChild("GuideLayer"));
  // The drag steps leave the bag and the shelf open, and nothing else.
  Object& reach = bag.object().At("GuideReach");
  const auto addFinger = [](Object& step) {
    Object& finger = step.AddChild("Finger").SetSize({172, 188});
    // The sprite's origin is the fingertip.
    finger.SetPivot({16.0f / 172, 1 - 4.0f / 188});
    finger.Add<Image>(&theme::UiSprite("Finger")).SetCatchesPointer(false);
    finger.SetActive(false);
    return Ref<Object>(finger);
  };

  GuideDragToBag& toBag = GuideStep::Build<GuideDragToBag>(guide.AddStep("DragToBag"),
                                                           "Drag the pieces into your bag.");
  toBag.hole = reach;
  toBag.bag = bag;
  toBag.finger = addFinger(toBag.object());
  toBag.tipInside = GUIDE_TIP;

  GuideClickRefresh& refresh = GuideStep::Build<GuideClickRefresh>(guide.AddStep("ClickRefresh"),
                                                                   "Tap Refresh for new pieces.");
  refresh.bag = bag;
  refresh.refreshButton = bag.refreshWithCoin->object();
  // Only the green button: the advertisement's refill and the fight come later.
  refresh.clip().SetSize(bag.refreshWithCoin->object().size());

  GuideDragMerge& merge = GuideStep::Build<GuideDragMerge>(guide.AddStep("DragMerge"),
                                                           "Merge the Knives, then pack the rest.");
  merge.hole = reach;
  merge.bag = bag;
  merge.finger = addFinger(merge.object());
  merge.tipInside = GUIDE_TIP;

  GuideClickButton& fight = GuideStep::Build<GuideClickButton>(guide.AddStep("ClickFight"),
                                                               "Tap Fight! to send your hero.");
  fight.target = bag.startButton;

  guide.steps = {Ref<GuideStep>(toBag), Ref<GuideStep>(refresh), Ref<GuideStep>(merge),
                 Ref<GuideStep>(fight)};
  return guide;
}

void BuildCanvas(Object& canvas, WarScene& scene) {
  canvas.Add<Canvas>();
  AudioManager& audio = canvas.Add<AudioManager>();
  audio.audioItems = AudioManager::BattleSounds();

  Object& bagObject = canvas.AddChild("Bag");
  BagPanel::Build(bagObject);
  scene.bag = bagObject.At("BagPanel").Get<BagPanel>();
  // The hero's health stands on the bag screen's top edge, below the battle's top bar.
  bagObject.At("BagPanel/Health").SetLocalPosition({0, HEALTH_PILL_Y});

  Object& hud = canvas.AddChild("HeroState");
  scene.heroState = BuildHeroState(hud);
  // The chosen skills, small, under the experience bar; they fade with the HUD. Their icons lie on
  // a grid of their own over that of their frames, so that the frames are drawn together and then
  // the icons, in two draw calls however many skills there are.
  const auto skillGrid = [&hud](const char* name) -> Object& {
    Object& grid = hud.AddChild(name).SetSize({1800, 300}).SetPivot({0, 1});
    grid.SetLocalPosition({-510, SKILL_ROW_TOP}).SetScale(SKILL_ROW_SCALE);
    grid.Add<GridLayout>(Vec2(90), LayoutOptions{.spacing = {10, 10}, .align = {0, 1}});
    return grid;
  };
  scene.skillRoot = skillGrid("SkillRoot");
  scene.skillIconRoot = skillGrid("SkillIcons");
  BuildTopBar(canvas.AddChild("TopBar"), scene);
  BuildBossBanner(canvas.AddChild("BossWave"), scene);
  Object& chest = canvas.AddChild("CoinChest");
  scene.coinChest = CoinChest::Build(chest);
  chest.SetLocalPosition({0, 250});
  scene.guideLayer = BuildBagGuide(canvas, *scene.bag);

  Object& removeAdPopup = canvas.AddChild("PopupRemoveAD");
  PopupRemoveAD& removeAd = PopupRemoveAD::Build(removeAdPopup);
  scene.skillLayer = SkillLayer::Build(canvas.AddChild("SkillLayer"), [&removeAd](Object& slot) {
    // The card is laid out at its own size, so that its price and caption keep their size.
    slot.SetSize(REMOVE_AD_SIZE);
    RemoveADButton::Build(slot.AddChild("Offer").SetSize(REMOVE_AD_SIZE), removeAd);
  });
  removeAdPopup.BringToFront();
  scene.resultLayer = ResultLayer::Build(canvas.AddChild("ResultLayer"));
  scene.equipDetailLayer = EquipDetailLayer::Build(canvas.AddChild("EquipDetailLayer"));
  PopupSetting& setting = PopupSetting::Build(canvas.AddChild("PopupSetting"));
  Object& pause = canvas.AddChild("PauseLayer");
  scene.pauseLayer = PauseLayer::Build(pause, setting);
  setting.object().BringToFront();
  scene.speedUpPopup = SpeedUpPopup::Build(canvas.AddChild("SpeedUpPopup"));
  Object& starter = canvas.AddChild("StarterPackPopup");
  Object& rewards = canvas.AddChild("RewardLayer");
  RewardLayer& rewardLayer = RewardLayer::Build(rewards);
  scene.starterPackPopup = StarterPackPopup::Build(starter, &rewardLayer);
}

void BuildMap(Object& map, const char* name) {
  map.Add<SpriteRenderer>(
      &Assets::GetPicture(std::string("Assets/Res/Picture/Battle_") + name + ".png"));
}

}  // namespace

void WarScene::BuildScene(SceneBuilder& scene) {
  Object& canvas = scene.AddRoot("Canvas");
  WarScene& war = canvas.Add<WarScene>();
  BuildCanvas(canvas, war);
  for (const char* name : MAPS)
    war.mapTemplates.push_back({name, [name](Object& map) { BuildMap(map, name); }});

  Object& field = scene.AddRoot("World");
  field.Add<World>(war);
  // Back to front: the map, the arena with the actors and later the bullets and effects, then the
  // numbers over them, which keep their size whatever the arena's scale.
  field.AddChild("BgCanvas").AddChild("MapRoot");
  Object& arena = field.AddChild("Arena").SetLocalPosition(ARENA_ORIGIN).SetScale(ARENA_SCALE);
  BattleField& pictures = arena.Add<BattleField>();
  pictures.world = field.Get<World>();
  war.field = pictures;
  arena.AddChild("Actors");
  war.floatingText = FloatingText::Build(field.AddChild("Numbers"));
  war.vfx.vfxTemplates = VFXPool::DefaultTemplates();
}

}  // namespace game
