/*
 * Runs a battle from start to result, switching between the bag phase, in which equipment is
 * arranged, and the fight, which `World` simulates. Starting a wave slides the bag away and hands
 * its contents to the world; clearing one pays out coins, brings the bag back and sets the world
 * to `State_Ready`, which the wave and refill buttons require. The last wave or a defeat leads to
 * the result layer instead. The coin total lives in the world, while free refills are counted
 * here, and `SetCoin` redraws both. The remaining methods pass requests on to the field, the
 * hero's HUD and the popups, and do nothing where the optional widget is absent.
 */
#include "game/battle/scene/war_scene.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/application.h"
#include "engine/core/screen.h"
#include "engine/flow/invoke.h"
#include "engine/flow/sequence.h"
#include "engine/storage/preferences.h"
#include "game/bag/bag_container.h"
#include "game/bag/bag_equip.h"
#include "game/bag/bag_panel.h"
#include "game/battle/equipment/equip.h"
#include "game/battle/hud/floating_text.h"
#include "game/battle/hud/hero_state.h"
#include "game/battle/hud/war_coin.h"
#include "game/battle/popups/battle_popups.h"
#include "game/battle/scene/battle_field.h"
#include "game/battle/skill/skill_layer.h"
#include "game/battle/world/world.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/frame/global.h"
#include "game/core/frame/startup.h"
#include "game/core/profile/player.h"
#include "game/core/profile/saturate.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"

namespace game {

using namespace engine;

namespace {

constexpr Color PRICE_SHORT{1, 0, 0};
// Seconds handed to `Invoke`. The two delays run one after the other, so the pouches pay 2.05 s
// after the chest's coins.
constexpr float COIN_CHEST_TO_BAG = 1.5f;
constexpr float BAG_TO_POUCHES = 0.55f;
constexpr float GUIDE_STEP_DELAY = 0.7f;
// The hero needs more stars than this, so the chance of free refills starts at five.
constexpr int FREE_REFRESH_STARS = 4;
constexpr float FREE_REFRESH_CHANCE = 0.1f;
constexpr float POUCH_BONUS_CHANCE = 0.2f;
constexpr float POUCH_BONUS = 1.3f;
constexpr float BOSS_FIRST_SOUND = 0.5f;
constexpr float BOSS_SOUND_GAP = 1;
constexpr int REVIEW_CHAPTER = 2;
constexpr int HERO_CHAPTER = 4;

}  // namespace

// Dereferences without a check, so it may be called only once the world has been found;
// `chapterId` copes with its absence and gives 0.
World& WarScene::world() const { return *world_; }

int WarScene::chapterId() const { return world_ ? world_->chapterId : 0; }

// Turns a position of the simulation into world space. The field's transform comes first, because
// the figures are drawn in it; the world's own is the fallback, and with neither the position
// comes back unchanged.
Vec2 WarScene::FieldPoint(Vec2 pos) const {
  if (field) return field->object().LocalToWorld() * pos;
  return world_ ? world_->object().LocalToWorld() * pos : pos;
}

// Gathers references before play starts. The bag's health text and refill buttons are taken from
// the bag itself, so they stay as they were when there is no bag.
void WarScene::OnCreated() {
  audioManager = object().TryGet<AudioManager>();
  if (Object* found = Scenes::Find("World")) world_ = found->TryGet<World>();
  if (bag) {
    bagGroup = bag->object().FindAbove<CanvasGroup>();
    // Remembered before any slide has moved the bag: `StartWave` lowers it relative to this height
    // and `ShowBag` returns it here, so repeated waves add up no drift.
    if (bagGroup) bagRestY_ = bagGroup->object().anchoredPosition().y;
    health = bag->health;
    refreshCoin = bag->refreshCoin;
    refreshWithAD = bag->refreshWithAD;
    refreshWithCoin = bag->refreshWithCoin;
  }
  if (world_) {
    // The background covers the screen at the reference height, whatever the window's shape.
    if (Object* bg = world_->object().Find("BgCanvas")) {
      const Vec2 screen = Screen::SIZE;
      // The width follows the screen's aspect ratio: a 1080 by 1920 screen gives 0.5625 of the
      // reference height. The height is left as it is.
      bg->SetSize({REFERENCE_HEIGHT / screen.y * screen.x, bg->size().y});
      mapRoot = bg->Find("MapRoot");
    }
  }
}

// Sets up the chapter, and the order matters: the map and the world come first, then the bag's
// refill pool and the buttons, and `ShowBag` last, since it reads the world's wave and hero and
// schedules a refill of the bag.
void WarScene::OnStarted() {
  // A second try, for a world that could not be found yet in `OnCreated`. From here on the world
  // is used without a check.
  if (!world_) {
    if (Object* found = Scenes::Find("World")) world_ = found->TryGet<World>();
  }
  Player& player = Player::inst();
  // Written back to the player, so that `OnWaveClear`, which reads the current chapter again, sees
  // a valid number too.
  if (player.currentChapter <= 0) player.currentChapter = 1;
  const int chapter = player.currentChapter;
  Report::ChapterStart(chapter);

  const std::string& mapName = Res::GetChapter(chapter).Map;
  // Stays 0 when no template bears the chapter's map name, so the first template is then loaded.
  int mapIndex = 0;
  for (size_t i = 0; i < mapTemplates.size(); ++i) {
    if (mapTemplates[i].name == mapName) {
      mapIndex = static_cast<int>(i);
      break;
    }
  }
  LoadMap(mapIndex);

  world_->Init(chapter, [this](bool allClear) { OnWaveClear(allClear); });
  if (pauseLayer) {
    pauseLayer->onResume = [this] { Resume(); };
    pauseLayer->onExit = [this] { Report::LevelBack(chapterId(), world_->nextWaveIndex); };
  }
  bag->InitRefreshPool();
  if (refreshCoin) refreshCoin->SetText(std::to_string(REFRESH_PRICE));
  if (refreshWithCoin)
    ExtendsEngineAPI::SetClickListener(*refreshWithCoin, [this] { RefreshBagWithCoin(); });
  if (refreshWithAD)
    ExtendsEngineAPI::SetClickListener(*refreshWithAD, [this] { RefreshBagWithAD(); });
  if (bag->startButton)
    ExtendsEngineAPI::SetClickListener(*bag->startButton, [this] { StartWave(); });

  switchSpeedEnable = player.speedUpCount() >= SPEED_UP_UNLOCK;
  if (timeScaleText) timeScaleText->Format("x{}", world_->timeScale());
  if (timeScaleButton)
    ExtendsEngineAPI::SetClickListener(*timeScaleButton, [this] { SwitchTimeScale(); });

  Preferences& preferences = Application::preferences();
  // The key is saved before the tutorial runs, so leaving halfway does not bring it back at the
  // next battle.
  if (preferences.GetInt(Startup::GUIDE_BAG_KEY) <= 0) {
    preferences.SetInt(Startup::GUIDE_BAG_KEY, 1);
    preferences.Save();
    Report::EquipInit();
    bag->EnableGuide();
  }
  ShowBag();
  SetCoin();
  SetWaveText();
}

// Replaces whatever map is under the root. An index out of range is clamped to the nearest
// template; the early return on an empty list also keeps the clamp's upper bound from falling to
// -1, below its lower one.
void WarScene::LoadMap(int index) {
  if (!mapRoot || mapTemplates.empty()) return;
  const MapTemplate& map = mapTemplates.at(
      static_cast<size_t>(std::clamp(index, 0, static_cast<int>(mapTemplates.size()) - 1)));
  ExtendsEngineAPI::DestroyAllChildren(*mapRoot);
  mapRoot->Instantiate(map.build).SetName(map.name);
}

// Opens the bag phase and returns how long the slide takes. It does not touch the world's state,
// so the caller sets that where a wave has just ended.
float WarScene::ShowBag() {
  Report::LevelStart(chapterId(), world_->nextWaveIndex + 1);
  Report::RVButtonShow(SDK::KelmRVPos::RV_Refresh);
  Object& field = world_->object();
  // A slide still running from the other direction would go on pulling the field towards its own
  // target.
  KillTweens(field);
  Sequence(field).MoveYTo(FIELD_UP_Y, SLIDE_SECONDS);
  if (bagGroup) {
    Object& group = bagGroup->object();
    KillTweens(group);
    // Starts the fade from nothing, wherever an earlier fade was cut off.
    bagGroup->SetAlpha(0);
    bagGroup->SetInteractable(true);
    Sequence(group).FadeTo(*bagGroup, 1, SLIDE_SECONDS);
    Sequence(*bagGroup).MoveAnchoredYTo(bagRestY_, SLIDE_SECONDS);
  }
  // Undoes the hiding in `RefreshBagWithAD`, so the refill by advertisement is offered again in
  // each bag phase.
  if (refreshWithAD) refreshWithAD->object().SetActive(true);
  if (health) {
    if (Object* pill = health->object().parent()) pill->SetActive(true);
    health->Format("{}", world_->hero().currentHealth());
  }
  // The automatic refill waits until the slide has ended.
  Invoke(*this, SLIDE_SECONDS, [this] { bag->RefreshAuto(); });
  if (bag->guiding() && guideLayer)
    Invoke(*this, GUIDE_STEP_DELAY, [this] {
      // Tested again because the layer may have gone during the delay.
      if (guideLayer) guideLayer->NextStep();
    });
  return SLIDE_SECONDS;
}

void WarScene::StartWave() {
  // The state stays ready while the bag slides away, as `NextWave` is called only at the end of
  // the slide. `waveStarting_` covers that gap, so a second tap cannot start the wave twice.
  if (waveStarting_ || world_->state != World::State_Ready) return;
  waveStarting_ = true;
  // A wave started before the tutorial is through ends it, so that no step waits over the fight;
  // that holds too before its first step has shown, which a quick tap on Fight! comes before.
  if (guideLayer && guideLayer->object().active()) guideLayer->Finish();
  // The bag is read now, before the slide, and these lists travel with the delayed call; the wave
  // gets the bag as it was at the tap.
  const std::vector<BagEquipEntry> items = bag->GetEquipsInBag();
  std::vector<Report::WaveItem> reported;
  for (const auto& [id, sid, lv] : items) reported.push_back({id, sid, lv});
  std::vector<int> nearHat = bag->GetEquipsNearHat();
  std::vector<int> nearGlove = bag->GetEquipsNearGlove();
  Report::StartWave(chapterId(), world_->nextWaveIndex + 1, reported);

  if (bagGroup) {
    Object& group = bagGroup->object();
    KillTweens(group);
    // Blocks input to the bag at once, while it is still fading and visible.
    bagGroup->SetInteractable(false);
    Sequence(group).FadeTo(*bagGroup, 0, SLIDE_SECONDS);
    Sequence(*bagGroup).MoveAnchoredYTo(bagRestY_ + BAG_DOWN_Y, SLIDE_SECONDS);
  }
  if (health) {
    if (Object* pill = health->object().parent()) pill->SetActive(false);
  }
  Object& field = world_->object();
  KillTweens(field);
  // The fight begins only when the field has reached its place at 0.
  Sequence(field)
      .MoveYTo(0, SLIDE_SECONDS)
      .Call([this, items = std::move(items), nearGlove = std::move(nearGlove),
             nearHat = std::move(nearHat)] {
        waveStarting_ = false;
        world_->NextWave(items, nearGlove, nearHat);
      });
}

// Called by the world after a wave. An ordinary wave leads through the chest back to the bag; the
// chapter's last one books the rewards and shows the victory.
void WarScene::OnWaveClear(bool allClear) {
  Report::LevelSuccess(chapterId(), world_->nextWaveIndex);
  Player& player = Player::inst();
  if (!allClear) {
    // With five stars or more there is one chance in ten. The count is set to 2, not raised by 2,
    // so unused free refills do not pile up. The price tag follows when the chest's `AddCoin`
    // calls `SetCoin`.
    if (world_->hero().star > FREE_REFRESH_STARS && Random::Value() < FREE_REFRESH_CHANCE)
      freeRefreshAmount = 2;
    // A chain of delayed steps: the chest's coins, after 1.5 s the bag, and after another 0.55 s
    // the pouches, so that their coins fly from a bag already in view.
    coinChest->Show([this] {
      AddCoin(world_->WaveRewardCoin(), coinChest->object().worldPosition());
      Invoke(*this, COIN_CHEST_TO_BAG, [this] {
        ShowBag();
        // From here on `StartWave` and the refill buttons respond again.
        world_->state = World::State_Ready;
        if (heroState) heroState->Hide();
        SetWaveText();
        Invoke(*this, BAG_TO_POUCHES, [this] { PouchWork(); });
      });
    });
    return;
  }
  const int chapter = player.currentChapter;
  std::vector<RewardItem> rewards;
  player.FinishChapter(chapter, ChapterData::ChapterWaveAmount(chapter), true, rewards);
  resultLayer->ShowVictory(chapter, rewards);
  resultLayer->onClose = [] {
    SDK::ShowInterstitial(SDK::KelmIVPos::IV_Succ);
    Global::LoadScene("Main");
  };
  // The second test leaves out a replay by a player who has already passed a later chapter. The
  // same holds for the next line.
  if (chapter == REVIEW_CHAPTER && player.maxPassedChapter() == REVIEW_CHAPTER) SDK::Review();
  if (chapter == HERO_CHAPTER && player.maxPassedChapter() == HERO_CHAPTER) Report::HeroUnlock();
}

void WarScene::OnDefeat(bool revivable) {
  const int chapter = chapterId();
  Report::LevelFail(chapter, world_->nextWaveIndex);
  std::vector<RewardItem> rewards;
  Player::inst().FinishChapter(chapter, world_->nextWaveIndex, false, rewards);
  resultLayer->ShowDefeat(chapter, rewards, revivable);
  resultLayer->onRevive = [this] { world_->Revive(); };
  resultLayer->onClose = [] {
    SDK::ShowInterstitial(SDK::KelmIVPos::IV_Fail);
    Global::LoadScene("Main");
  };
  // While a revival is still open, the offer waits until the player gives up; otherwise it comes
  // at once.
  if (revivable)
    resultLayer->onGiveUp = [this] { OfferStarterPack(); };
  else
    OfferStarterPack();
}

// Makes the offer at most once per stored preferences, as the key is saved on the first call.
// Either pack being unsold is enough: with the basic one sold and the best one not, the popup
// still shows.
void WarScene::OfferStarterPack() {
  Preferences& preferences = Application::preferences();
  if (preferences.GetInt(STARTER_PACK_KEY) > 0) return;
  preferences.SetInt(STARTER_PACK_KEY, 1);
  preferences.Save();
  const ShopData& shop = Player::inst().shop();
  if ((shop.starter_basic_sold <= 0 || shop.starter_best_sold <= 0) && starterPackPopup)
    starterPackPopup->Show();
}

// With the speed unlocked, toggles between 1 and 2. Otherwise it pauses the world and shows the
// popup, whose `onSpeedUp` sets the unlock and calls this again, which then takes the first
// branch.
void WarScene::SwitchTimeScale() {
  if (switchSpeedEnable) {
    world_->SetTimeScale(world_->timeScale() == 1 ? 2 : 1);
    if (timeScaleText) timeScaleText->Format("x{}", world_->timeScale());
    return;
  }
  // The popup is tested first, so that without one the world is not left paused. If the world
  // refuses the pause, no popup opens, and so no `onHide` resumes a pause that was not made here.
  if (!speedUpPopup || !world_->Pause()) return;
  speedUpPopup->onSpeedUp = [this] {
    switchSpeedEnable = true;
    SwitchTimeScale();
  };
  speedUpPopup->onHide = [this] { world_->Resume(); };
  speedUpPopup->Show();
}

void WarScene::Pause() {
  if (world_->Pause() && pauseLayer) pauseLayer->Show();
}

void WarScene::Resume() { world_->Resume(); }

// Shows the boss banner with its sound at 0.5, 1.5 and 2.5 s, and hides it at 3.5 s.
void WarScene::PlayBossWave() {
  if (!bossWave) return;
  Object& banner = bossWave->object();
  banner.SetActive(true);
  bossWave->Play("BossWave");
  // Otherwise the closing step of an earlier run could hide the banner in the middle of this one.
  KillTweens(banner);
  Sequence boss(banner);
  boss.Wait(BOSS_FIRST_SOUND);
  for (int i = 0; i < 3; ++i)
    boss.Call([this] { PlayAudio(GameAudioType::boss); }).Wait(BOSS_SOUND_GAP);
  boss.Call([&banner] { banner.SetActive(false); });
}

// Must follow each change of the coins or of the free refills. The price turns red when the coins
// fall short, and its tag is hidden while a free refill is left.
void WarScene::SetCoin() {
  if (coin) coin->SetValue(world_->coin);
  if (refreshCoin) {
    refreshCoin->SetColor(world_->coin >= REFRESH_PRICE ? Color{} : PRICE_SHORT);
    if (Object* tag = refreshCoin->object().parent()) tag->SetActive(freeRefreshAmount <= 0);
  }
}

void WarScene::AddCoin(int amount, Vec2 from) {
  if (coin) coin->PlayGetCoin(amount, from);
  AddCoin(amount);
}

void WarScene::AddCoin(int amount) {
  // Not a plain sum, since overflow of a signed integer is undefined.
  world_->coin = AddSaturated(world_->coin, amount);
  SetCoin();
  PlayAudio(GameAudioType::coin);
}

// Pays for every pouch in the bag, by its level. From one star on, each pouch rolls separately for
// the bonus, whose fraction is cut off: 5 coins become 6.5 and pay 6.
void WarScene::PouchWork() {
  const bool starred = world_->hero().star >= 1;
  for (const Ref<BagEquip>& equip : bag->container->equips) {
    if (!equip || equip->sid != BagPanel::POUCH_ID) continue;
    int amount = Constant::PouchCoin(equip->lv);
    if (starred && Random::Value() < POUCH_BONUS_CHANCE)
      amount = static_cast<int>(static_cast<float>(amount) * POUCH_BONUS);
    AddCoin(amount, equip->object().worldPosition());
  }
}

// True while the tutorial is on but has not reached its first step, which a negative step marks.
// Both refill buttons are held back during that time.
bool WarScene::GuideAhead() const {
  return bag && bag->guiding() && guideLayer && guideLayer->object().active() &&
         guideLayer->step < 0;
}

void WarScene::RefreshBagWithCoin() {
  // The tutorial's refill step lets through only this button, and the refill that it teaches is
  // the free one: a refill before the tutorial's first step would leave that step no way on.
  if (world_->state != World::State_Ready || GuideAhead()) return;
  // Coins are looked at only when no free refill is left, and the free ones are used up first, so
  // a player without coins can still use them.
  if (freeRefreshAmount <= 0 && world_->coin < REFRESH_PRICE) {
    Global::ShowToast("Need more coin");
    return;
  }
  Report::LevelRefresh(chapterId(), world_->nextWaveIndex + 1);
  if (freeRefreshAmount > 0)
    freeRefreshAmount -= 1;
  else
    world_->coin -= REFRESH_PRICE;
  SetCoin();
  bag->RefreshWithCoin();
}

void WarScene::RefreshBagWithAD() {
  // Nor may it take the tutorial's fixed offers before the tutorial shows them.
  if (world_->state != World::State_Ready || GuideAhead()) return;
  // The refill happens in the callback, not at the tap. The button then stays hidden until the
  // next `ShowBag`.
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_Refresh, *this, [this] {
    if (refreshWithAD) refreshWithAD->object().SetActive(false);
    bag->RefreshWithAd();
  });
}

// Shows the coming wave counted from 1. The limit keeps the text within the total: with 20 waves
// and an index of 20 it reads 20/20, not 21/20.
void WarScene::SetWaveText() {
  if (wave)
    wave->Format("Wave {}/{}", std::min(world_->nextWaveIndex + 1, world_->waveAmount),
                 world_->waveAmount);
}

void WarScene::PlayAudio(GameAudioType type) {
  if (audioManager) audioManager->Play(type);
}

// Looks for the piece by its own `id`, not by `sid`, which pieces of one kind share, and raises
// only the first match.
void WarScene::LevelUpBagEquip(int id) {
  PlayAudio(GameAudioType::bag_merge);
  for (const Ref<BagEquip>& equip : bag->container->equips) {
    if (equip && equip->id == id) {
      equip->MergeLevelUp();
      return;
    }
  }
}

void WarScene::SetCheckGloveNear() { bag->checkGlove = true; }
void WarScene::SetCheckHatNear() { bag->checkHat = true; }

void WarScene::HideHeroState() {
  if (heroState) heroState->Hide();
}
void WarScene::ShowHeroState() {
  if (heroState) heroState->Show();
}
void WarScene::SetHealth(int current, int max) {
  if (heroState) heroState->SetHealth(current, max);
}
void WarScene::SetShield(int armor) {
  if (heroState) heroState->SetShield(armor);
}
void WarScene::SetEquips(const std::vector<const Equip*>& equips) {
  if (heroState) heroState->SetEquips(equips);
}
void WarScene::RefreshEquip() {
  if (heroState) heroState->RefreshEquip();
}
// Without a HUD no experience is counted and the answer is false.
bool WarScene::AddExp(int exp, float expAdd) { return heroState && heroState->AddExp(exp, expAdd); }
void WarScene::RefreshExpView() {
  if (heroState) heroState->RefreshExpView();
}
void WarScene::EquipLevelUp(int id, int /*lv*/) {
  if (heroState) heroState->EquipLevelUp(id);
}

void WarScene::PlayHurt(int value, Vec2 pos, bool crit) {
  if (floatingText) floatingText->PlayHurt(value, FieldPoint(pos), crit);
}

// The effect is placed under the field's object, so its scale is relative to the arena: at 1 it is
// drawn in the simulation's own measure.
void WarScene::PlayVfx(VFXType type, Vec2 pos) {
  if (!field) return;
  VFX& effect = vfx.Play(field->object(), type, FieldPoint(pos));
  // A blast is drawn as wide as the area that it hits; the other effects mark an enemy, and are
  // drawn at the figures' size.
  const bool blast = type == VFXType::FireBoom || type == VFXType::Quake;
  effect.object().SetScale(blast ? 1 : BattleField::FIGURE_SCALE);
}

// The callbacks are replaced before the layer shows, so a pick cannot reach those of an earlier
// choice.
void WarScene::ShowSkillLayer(const std::vector<int>& options, const SkillChoice& choice) {
  if (!skillLayer) return;
  skillLayer->onSelect = choice.onSelect;
  skillLayer->onSelectAll = choice.onSelectAll;
  skillLayer->onReplace = choice.onReplace;
  skillLayer->Show(options);
}

// The quality background and the icon go into two separate grids. They line up only because both
// get one child per skill, in the same order, with the same cell size and spacing.
void WarScene::AddSkillIcon(int skillId, cfg::EQuality quality, float cellSize, Vec2 spacing) {
  if (!skillRoot || !skillIconRoot) return;
  skillRoot->AddChild("Skill").SetSize(Vec2(cellSize)).Add<Image>(Res::GetQualityBg(quality));
  skillIconRoot->AddChild("Skill")
      .SetSize(Vec2(cellSize))
      .AddChild("Icon")
      .Stretch({.left = 8, .top = 8, .right = 8, .bottom = 8})
      .Add<Image>(Res::GetSkillIcon(skillId))
      .KeepAspect();
  // The size applies to the whole grid, so the latest call also resizes the skills added before.
  for (Object* root : {skillRoot.get(), skillIconRoot.get()}) {
    if (auto* grid = root->TryGet<GridLayout>()) {
      grid->cellSize = Vec2(cellSize);
      grid->options.spacing = spacing;
    }
  }
  // Comes after the new child is added, as the rows are counted from the grid's children.
  CoverSkillRows(cellSize, spacing);
}

void WarScene::CoverSkillRows(float cellSize, Vec2 spacing) {
  // The band behind the top bar reaches below the skills' rows, so that the enemies come out from
  // under it below the icons rather than walk under them.
  Object* band = heroState ? heroState->object().Find("Top") : nullptr;
  if (!band || !skillRoot) return;
  const Object& grid = *skillRoot;
  const int count = grid.childCount();
  // One spacing is added to the width because the last cell has none after it: 430 wide with cells
  // of 100 and spacing of 10 gives 440 / 110, so 4. The 0.01 absorbs rounding just below a whole
  // number, and the minimum of 1 prevents a division by zero.
  const int across =
      std::max(1, static_cast<int>((grid.size().x + spacing.x + 0.01f) / (cellSize + spacing.x)));
  // Rounds up, so a part-filled row counts: 9 skills at 4 across make (9 + 3) / 4 = 3 rows.
  const int rows = (count + across - 1) / across;
  // The spacing below the last row is taken off again: 3 rows of 100 with 10 between them are 320
  // high, before the grid's scale.
  const float height =
      rows > 0 ? (static_cast<float>(rows) * (cellSize + spacing.y) - spacing.y) * grid.scale().y
               : 0;
  // Both hang in the HUD, which covers the screen; the band only ever grows, as the rows do.
  const float reach = Screen::SIZE.y / 2 - (grid.localPosition().y - height - SKILL_ROWS_MARGIN);
  // The reach is measured down from the screen's top edge. On a screen 1920 high, with the grid at
  // 800 and rows 320 high, it is 960 - 480 = 480 plus the margin.
  if (rows > 0 && reach > band->size().y) band->SetSize({band->size().x, reach});
  // The skill choice's title keeps below the band, however far it reaches.
  if (skillLayer) {
    // The band and the skill layer have different parents' transforms to go through, so the lower
    // edge is taken to world space and from there into the layer's own.
    const float edge = band->LocalToWorld().Bounds(band->rect()).min.y;
    skillLayer->StandBelow(skillLayer->object().WorldToLocal({0, edge}).y);
  }
}

void WarScene::ReportSkillShow() { Report::SelectSkillShow(); }

void WarScene::ReportSkillClick(int skillId, cfg::EQuality quality, int chapter, int waveIndex) {
  Report::SelectSkillClick(skillId, quality, chapter, waveIndex);
}

void WarScene::PlayHeroAnimation(std::string_view clip, bool loop) {
  if (field) field->PlayHero(clip, loop);
}
void WarScene::SetHeroAnimating(bool running) {
  if (field) field->SetHeroAnimating(running);
}
void WarScene::HeroHitFlash() {
  if (field) field->HeroHitFlash();
}
void WarScene::PlayEnemyAnimation(const Enemy& enemy, std::string_view clip, bool loop) {
  if (field) field->PlayEnemy(enemy, clip, loop);
}
void WarScene::BobEnemy(const Enemy& enemy, float seconds) {
  if (field) field->BobEnemy(enemy, seconds);
}
void WarScene::LaunchEnemyProjectile(const Enemy& enemy, Vec2 target, float delay, float flight) {
  if (field) field->LaunchProjectile(enemy, target, delay, flight);
}
void WarScene::SetAnimationTimeScale(int scale) {
  if (field) field->SetTimeScale(scale);
}

// Shows the health that the hero would have with the given equipment. With health 100, damage 30,
// equipment worth 50, a bonus of 0.5 and equipment damage 10, it is 70 + (75 - 10) = 135. Pouches
// are left out.
void WarScene::UpdateHeroHealth(const std::vector<Ref<BagEquip>>& equips) {
  if (!health) return;
  const Hero& hero = world_->hero();
  int sum = 0;
  for (const Ref<BagEquip>& equip : equips) {
    if (!equip || equip->sid == BagPanel::POUCH_ID) continue;
    sum = AddSaturated(sum,
                       static_cast<int>(world_->GetEquipMergeData(equip->sid, equip->lv).Health));
  }
  // Once his own health is used up, equipment does not lift the figure above 0.
  if (hero.damage >= hero.health) {
    health->SetText("0");
    return;
  }
  int shown = hero.health - hero.damage;
  const int extra = static_cast<int>((1 + world_->buff.equip_hp_add) * static_cast<float>(sum)) -
                    hero.equipDamage;
  // Equipment damage beyond what the equipment gives is not taken from his own health: 50 given
  // and 60 lost adds nothing.
  if (extra > 0) shown = AddSaturated(shown, extra);
  health->Format("{}", shown);
}

void WarScene::ShowEquipDetail(int sid, int mlv) {
  if (!equipDetailLayer) return;
  // A pouch has no merge data looked up for it, here as in `UpdateHeroHealth`, so the layer gets
  // null and must allow for it.
  if (sid == BagPanel::POUCH_ID)
    equipDetailLayer->Show(sid, mlv, nullptr);
  else
    equipDetailLayer->Show(sid, mlv, &world_->GetEquipMergeData(sid, mlv));
}

int WarScene::AutoRefreshCountAdd() const {
  return world_ ? world_->buff.auto_refresh_count_add : 0;
}

}  // namespace game
