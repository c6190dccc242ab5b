/*
 * Runs the chapter select page through SetChapter, which stores the chapter in currentChapter and
 * redraws the page from the chapter's config and the player's record. The arrows step
 * currentChapter by one, and the start and sweep buttons act on whatever it holds when they are
 * tapped. A start leads to the battle scene or to the equipment page, while a sweep stays in the
 * menu and shows its rewards there.
 */
#include "game/menu/chapters/battle_page.h"

#include "engine/assets/assets.h"
#include "engine/core/log.h"
#include "game/core/frame/global.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/chapters/battle_chest_reward.h"
#include "game/menu/chapters/sweep_button.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"

namespace game {

using namespace engine;

namespace {

constexpr const char* BATTLE_SCENE = "War";
constexpr int ALL_CHESTS = 7;

}  // namespace

void BattlePage::OnStarted() {
  ExtendsEngineAPI::SetClickListener(*prevChapter, [this] { PrevChapter(); });
  ExtendsEngineAPI::SetClickListener(*nextChapter, [this] { NextChapter(); });
  SetChapter(Player::inst().maxUnlockChapter());
  startEnergy->SetText(std::to_string(Player::CHAPTER_ENERGY));
  sweepEnergy->SetText(std::to_string(Player::CHAPTER_ENERGY));
  ExtendsEngineAPI::SetClickListener(*startButton, [this] { StartChapter(); });
  ExtendsEngineAPI::SetClickListener(sweepButton->object().Get<Button>(),
                                     [this] { SweepChapter(); });
}

void BattlePage::SetChapter(int chapterId) {
  const Player& player = Player::inst();
  // Must be set before SetChapterIcon is called, since the loader compares its own chapterId with
  // this field once the picture has arrived.
  currentChapter = chapterId;
  const cfg::Chapter& config = Res::GetChapter(chapterId);
  const ChapterData::Item record = player.GetChapter(chapterId);
  SetChapterIcon(chapterId, config.Icon);
  chapterTitle->Format("{}. {}", chapterId, config.NameEN);
  if (record.passed) {
    chapterInfo->SetText("Completed");
    sweepButton->object().SetActive(true);
    sweepButton->SetChance();
  } else {
    chapterInfo->Format("Max Wave:{}", record.wave);
    sweepButton->object().SetActive(false);
  }
  chestReward->SetData(chapterId);
  // Chapter 1 has no chapter before it, so the lookup is skipped there. Otherwise the arrow's
  // alert lights when the previous chapter is passed and its reward value is below 7: 3 lights it,
  // 7 does not.
  if (chapterId > 1) {
    const ChapterData::Item previous = player.GetChapter(chapterId - 1);
    if (Object* alert = prevChapter->object().Find("Alert"))
      alert->SetActive(previous.passed && previous.reward < ALL_CHESTS);
  }
  // PrevChapter and NextChapter do no range check of their own; hiding the arrows at chapter 1 and
  // at maxVisibleChapter is what keeps them in range.
  prevChapter->object().SetActive(chapterId > 1);
  nextChapter->object().SetActive(chapterId < player.maxVisibleChapter());
  ExtendsEngineAPI::SetClickState(*startButton, chapterId <= player.maxUnlockChapter());
}

Task BattlePage::SetChapterIcon(int chapterId, std::string icon) {
  const Sprite& sprite = co_await Assets::LoadPicture("Assets/Res/Map/" + icon + ".png");
  if (chapterId != currentChapter) co_return;
  chapterIcon->SetSprite(&sprite).SetNativeSize();
  const bool locked = chapterId > Player::inst().maxUnlockChapter();
  if (Object* lock = chapterIcon->object().Find("Locked")) lock->SetActive(locked);
  chapterIcon->SetColor(locked ? Color{LOCKED_TINT, LOCKED_TINT, LOCKED_TINT, 1} : Color{});
}

// A bag that is not full sends the player to the equipment page to fill it; any other nonzero
// result leaves the page as it is.
void BattlePage::StartChapter() {
  const int result = Player::inst().StartChapter(currentChapter);
  if (result == Player::ERR_BAG_NOT_FULL) {
    if (MainScene* scene = MainScene::Find()) scene->menu->Active(MainScene::PAGE_EQUIP);
  } else if (result == 0) {
    Global::LoadScene(BATTLE_SCENE);
  }
}

void BattlePage::SweepChapter() {
  if (Player::inst().sweepAmount() > 0) {
    Sweep(0);
    return;
  }
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_Sweep, *this, [this] { Sweep(1); });
}

// The ad argument is 0 for a free sweep and 1 for one earned by an advertisement. A nonzero result
// stops before anything is shown or reported.
void BattlePage::Sweep(int ad) {
  std::vector<RewardItem> rewards;
  if (Player::inst().SweepChapter(currentChapter, ad, rewards) != 0) return;
  sweepButton->SetChance();
  MainScene* scene = MainScene::Find();
  if (scene) {
    scene->ShowVictory(currentChapter, rewards);
    Global::PlaySFX(scene->reward, 1);
  }
  Report::SweepFinish(currentChapter);
}

}  // namespace game
