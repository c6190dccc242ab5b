/*
 * Runs the hero page: the idling figure, the panel with level, stars and bonus rows, and the two
 * upgrade buttons. `HeroDetail` collects its rows once in `OnCreated`, fills everything in `Init`,
 * and then follows the game's events while it is shown. A press on an upgrade button changes the
 * `Player`, and the redraw after a level or star comes back through `OnLevelUp` and `OnStarUp`.
 * The buttons decide between paying and watching an advertisement from amounts taken at their last
 * `SetData`, so they must be refreshed whenever those amounts change.
 */
#include "game/menu/hero/hero_page.h"

#include <chrono>

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "game/core/events/game_event.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"

namespace game {

using namespace engine;

namespace {

constexpr int HERO = 1;
/// The figure shows off every 5 to 10 seconds, half the time.
constexpr float IDLE_SECONDS = 5;
constexpr float ACTION_CHANCE = 0.5f;

/// A face with a colour of its own shows it only while the button can be clicked, so that a
/// greyed button looks grey.
void ShowFaceColour(Object& face, bool clickable) {
  if (Object* colour = face.Find("Bg")) colour->SetActive(clickable);
}

}  // namespace

// The figure

void HeroUIAvatar::OnStarted() {
  body = object().TryGet<Skeleton>();
  // `SwitchAnim` uses `body` unchecked, so without a skeleton it must not be started.
  if (!body) return;
  body->Play("idle", true);
  body->onComplete.Add(*this, [this](std::string_view clip) {
    // The idle clip can report completion too; only the end of the action returns to idling and
    // starts a new wait.
    if (clip != "activel") return;
    body->Play("idle", true);
    SwitchAnim();
  });
  SwitchAnim();
}

Task HeroUIAvatar::SwitchAnim() {
  while (true) {
    // A random value of 0.3 waits 5 + 5 * 0.3 = 6.5 seconds.
    const double wait = IDLE_SECONDS + IDLE_SECONDS * Random::Value();
    co_await Delay(std::chrono::duration<double>(wait));
    if (Random::Value() < ACTION_CHANCE) {
      body->Play("activel", false);
      // The coroutine ends here and the completion handler starts the next one, so one wait runs
      // at a time and no action is started over a playing one.
      co_return;
    }
  }
}

// The page

void HeroPage::OnShow() {
  Page::OnShow();
  if (avatar) avatar->object().SetActive(true);
  Report::HeroShow();
}

void HeroPage::OnHide() {
  Page::OnHide();
  if (avatar) avatar->object().SetActive(false);
}

// Stage and star rows

void HeroLevelSkill::OnCreated() {
  desc = object().At("Text_Desc").Get<Label>();
  // The colour and x set by the layout are the locked look. They are kept here because `SetLocked`
  // overwrites both when the row opens.
  descColor = desc->color();
  level = object().At("Text_Level");
  levelX = level->localPosition().x;
}

void HeroLevelSkill::Init(int lv, const std::string& text) {
  desc->SetText(text);
  ExtendsEngineAPI::UpdateText(level->Get<Label>(), fmt::format("LV. {}", lv));
  SetLocked(true);
}

void HeroLevelSkill::SetLocked(bool locked) {
  desc->SetColor(locked ? descColor : Color{});
  object().At("IconLock").SetActive(locked);
  // An open row has no lock, so its level is centred on the badge. The label's pivot is its left
  // edge, hence the half width: with the badge at -141 and a width of 90, x becomes -186 instead
  // of the locked -174.
  const float x = locked ? levelX : object().At("Level_Bg").localPosition().x - level->size().x / 2;
  level->SetLocalPosition({x, level->localPosition().y});
}

void HeroStarSkill::SetLocked(bool locked) {
  Object& title = object().At("StarTitle");
  title.At("IconLock").SetActive(locked);
  Object& row = title.At("Stars");
  for (int i = 0; i < row.childCount(); ++i) {
    row.child(i).At("On").SetActive(!locked);
    row.child(i).At("Off").SetActive(locked);
  }
}

void HeroTabButton::SetClickListener(std::function<void()> action) {
  ExtendsEngineAPI::SetClickListener(object().Get<Button>(), std::move(action));
}

// The arguments run opposite to the look: a tab that can't be clicked is the one shown as active.
void HeroTabButton::SetClickState(bool interactable) {
  ExtendsEngineAPI::SetClickState(object().Get<Button>(), interactable);
  object().At("Bg_Active").SetActive(!interactable);
  object().At("Bg_UnActive").SetActive(interactable);
}

// The two upgrades

void HeroLevelUpButton::SetData(int heroId) {
  Player& player = Player::inst();
  const HeroData::Item& hero = player.GetHero(heroId);
  // The limit depends on the stars, so a new star can bring this button back. That is why
  // `OnStarUp` refreshes it as well.
  if (hero.lv >= HeroData::MaxLv(hero.star)) {
    fullLv->SetActive(true);
    button->object().SetActive(false);
    return;
  }
  fullLv->SetActive(false);
  button->object().SetActive(true);
  const int own = player.meat();
  const int need = HeroData::LevelUpMeat(hero.lv);
  const int ads = player.HeroLevelUpAD();
  meatAmount->Format("{}/{}", own, need);
  withAD->SetActive(own < need);
  withMeat->SetActive(own >= need);
  levelUpWithAD->Format("Level Up ({})", ads);
  // With 30 of 50 meat and 2 advertisements left, the advertisement's face shows "Level Up (2)"
  // and can be clicked; with 0 left it is greyed. Once the meat suffices, the number of
  // advertisements no longer matters.
  ExtendsEngineAPI::SetClickState(*button, own >= need || ads > 0);
  ShowFaceColour(*withAD, own >= need || ads > 0);
  // `own` and `need` are copies from this call, so the press does what the visible face promises.
  // A change in meat needs another `SetData`, which `RefreshMeat` provides.
  ExtendsEngineAPI::SetClickListener(*button, [this, heroId, own, need] {
    if (own < need) {
      SDK::ShowRewardedAD(SDK::KelmRVPos::RV_HeroLevelUp, *this, [heroId] {
        Player::inst().HeroLevelUp(heroId, true);
        Report::HeroLevel(Player::inst().GetHero(heroId).lv);
      });
      return;
    }
    Player::inst().HeroLevelUp(heroId, false);
    Report::HeroLevel(Player::inst().GetHero(heroId).lv);
  });
}

void HeroStarUpButton::SetData(int heroId) {
  Player& player = Player::inst();
  const HeroData::Item& hero = player.GetHero(heroId);
  if (hero.star >= HeroDetail::STARS) {
    fullStar->SetActive(true);
    button->object().SetActive(false);
    return;
  }
  fullStar->SetActive(false);
  button->object().SetActive(true);
  const int own = hero.frg;
  const int need = HeroData::StarUpFrg(hero.star);
  const int ads = player.HeroFragAD();
  frgAmount->Format("{}/{}", own, need);
  morefrg->SetActive(own < need);
  starup->SetActive(own >= need);
  moreWithAD->Format("More ({})", ads);
  ExtendsEngineAPI::SetClickState(*button, own >= need || ads > 0);
  ShowFaceColour(*morefrg, own >= need || ads > 0);
  ExtendsEngineAPI::SetClickListener(*button, [this, heroId, own, need] {
    if (own < need) {
      MoreFrg(heroId);
    } else {
      StarUp(heroId);
    }
  });
}

void HeroStarUpButton::StarUp(int heroId) {
  Player::inst().HeroStarUp(heroId);
  // The hero is read again after the upgrade, so that the report carries the new star count.
  Report::HeroStar(Player::inst().GetHero(heroId).star);
}

void HeroStarUpButton::MoreFrg(int heroId) {
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_HeroBlueprint, *this, [this, heroId] {
    if (Player::inst().GetHeroFrgWithAD(heroId) != 0) return;
    // The panel listens for meat, levels and stars but not for fragments, so the button has to
    // refresh itself. Without a main scene only the reward display is left out.
    SetData(heroId);
    if (MainScene* scene = MainScene::Find())
      scene->ShowRewards({RewardItem{{GameItem::HERO_FRAGMENTS, heroId}, AD_FRAGMENTS}});
  });
}

// The panel

void HeroDetail::OnCreated() {
  // Rows are found by position: star `i` is child `i`, and in a stage row child 0 is HP and child
  // 1 is ATK. The lists must be built in that order, and before this runs.
  for (int i = 0; i < STARS; ++i) {
    const size_t at = static_cast<size_t>(i);
    stars[at] = starRoot->child(i).At("On");
    starItems[at] = starSkillList->Get<ScrollView>().content().child(i).Get<HeroStarSkill>();
  }
  Object& rows = levelSkillList->Get<ScrollView>().content();
  for (int i = 0; i < STAGES; ++i) {
    const size_t at = static_cast<size_t>(i);
    HPItems[at] = rows.child(i).child(0).Get<HeroLevelSkill>();
    ATKItems[at] = rows.child(i).child(1).Get<HeroLevelSkill>();
  }
  tabLevel->SetClickListener([this] { SwitchTab(true); });
  tabStar->SetClickListener([this] { SwitchTab(false); });
  // Bound once, to the panel's object like the two below, so that the first hiding of the panel
  // ends it; a later showing refreshes the button through `Init`.
  GameEvent::On(GameEvent::MEAT, EventListener::Of<&HeroDetail::RefreshMeat>(*this), &object());
}

void HeroDetail::OnStarted() { Init(HERO); }

void HeroDetail::OnShown() {
  // `id` is 0 until the first `Init`, so a showing that comes before `OnStarted` leaves the
  // filling to it. Later showings fill the panel again, since the record may have changed while it
  // was hidden.
  if (id > 0) Init(HERO);
  GameEvent::On(GameEvent::HERO_STAR_UP, EventListener::Of<&HeroDetail::OnStarUp>(*this),
                &object());
  GameEvent::On(GameEvent::HERO_LEVEL_UP, EventListener::Of<&HeroDetail::OnLevelUp>(*this),
                &object());
}

void HeroDetail::OnHidden() { GameEvent::Off(object()); }

void HeroDetail::Init(int heroId) {
  id = heroId;
  levelUpButton->SetData(id);
  starUpButton->SetData(id);
  const HeroData::Item record = Player::inst().GetHero(id);
  for (int s = 1; s <= STAGES; ++s) {
    const auto [hpLv, atkLv] = HeroData::StageLevel(s);
    // Stages count from 1 and the arrays from 0, so stage 9 fills slot 8. A share of 0.125 is
    // shown as "+12.5%", as the format drops trailing zeros.
    const float add = HeroData::StageAdd(s, HeroData::Unit(id)) * 100.0f;
    const size_t at = static_cast<size_t>(s - 1);
    HPItems[at]->Init(hpLv, fmt::format("HP +{:.7g}%", add));
    ATKItems[at]->Init(atkLv, fmt::format("ATK +{:.7g}%", add));
  }
  for (int i = 0; i < STARS; ++i) starItems[static_cast<size_t>(i)]->SetLocked(i >= record.star);
  // Has to follow the loop above, whose `Init` calls lock the stage rows; this call opens those
  // already reached.
  SetLevelData(record);
}

void HeroDetail::SetLevelData(const HeroData::Item& data) {
  level->Format("LV {}/{}", data.lv, HeroData::MaxLv(data.star));
  for (int i = 0; i < STARS; ++i) stars[static_cast<size_t>(i)]->SetActive(i < data.star);
  const auto [hpStage, atkStage] = HeroData::LevelStage(data.lv);
  // Only opens rows and never locks one, so a lower level needs a full `Init`. The second bound
  // protects the array if more than nine stages are reported.
  for (int i = 0; i < hpStage && i < STAGES; ++i) HPItems[static_cast<size_t>(i)]->SetLocked(false);
  for (int i = 0; i < atkStage && i < STAGES; ++i)
    ATKItems[static_cast<size_t>(i)]->SetLocked(false);
  const auto [hpAdd, atkAdd] = Player::inst().GetHeroAdds(id, data.lv, data.star);
  hp->Format("+{:.7g}%", hpAdd * 100.0f);
  atk->Format("+{:.7g}%", atkAdd * 100.0f);
}

void HeroDetail::SwitchTab(bool showLv) {
  // Hiding the holders of the upgrade buttons leaves alone what `SetData` shows or hides inside
  // them.
  tabLevel->SetClickState(!showLv);
  tabStar->SetClickState(showLv);
  levelSkillList->SetActive(showLv);
  levelUpButton->object().SetActive(showLv);
  starSkillList->SetActive(!showLv);
  starUpButton->object().SetActive(!showLv);
}

void HeroDetail::OnLevelUp() {
  Global::PlaySFX(levelupAudio, 1);
  SetLevelData(Player::inst().GetHero(id));
  levelUpButton->SetData(id);
}

void HeroDetail::OnStarUp() {
  Global::PlaySFX(levelupAudio, 1);
  const HeroData::Item record = Player::inst().GetHero(id);
  SetLevelData(record);
  levelUpButton->SetData(id);
  starUpButton->SetData(id);
  // Only the newest row needs opening, the earlier ones being open since `Init`: star 4 opens slot
  // 3. The check keeps the index within the eight rows.
  if (record.star >= 1 && record.star <= STARS)
    starItems[static_cast<size_t>(record.star - 1)]->SetLocked(false);
}

void HeroEntryButton::OnStarted() {
  object().Get<Image>().SetSprite(Player::inst().heroUnlock() ? normal : gray);
}

}  // namespace game
