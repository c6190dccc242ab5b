// The menu as the bot plays it between battles: its tutorials, the wave chests, the bag's slots,
// the upgrades, and the start of the next chapter.

#include <algorithm>
#include <climits>

#include <fmt/format.h>

#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/ui/popup.h"
#include "game/menu/chapters/battle_chest_reward.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/equipment/equip_items.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/equipment/popup_equip_detail.h"
#include "game/menu/hero/hero_page.h"
#include "game/menu/popups/chest_open_layer.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shop/shop_daily_deal.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_layer.h"
#include "tests/bots/playthrough_bot.h"

namespace bots {

using namespace engine;
using game::MainScene;
using game::Player;

namespace {

// Simulated seconds to wait after a touch, so that what it opened or closed is in place before the
// next look at the screen. Run turns it into 36 frames.
constexpr double SETTLE = 0.6;

// Null counts as not showing, so the result of a Find can be passed straight in.
bool Showing(const Object* object) { return object && object->activeInHierarchy(); }

/// The level-up cost of a saved equipment, or none at its last level.
const cfg::EquipLevel* NextCost(const game::EquipData& data) {
  const cfg::Equip& row = game::Res::TbEquip().Get(data.id);
  if (data.lv >= static_cast<int>(row.Level.size())) return nullptr;
  // Levels count from 1 and the table from 0: with five entries, level 1 costs entry 0, level 4
  // costs entry 3, and level 5 is the last. The level has to be at least 1, or the index wraps to
  // a huge number.
  return &row.Level.at(static_cast<size_t>(data.lv - 1));
}

// Tells ahead of any tap whether a level-up can go through, so that UpgradeEquipment may treat one
// that doesn't as a fault. The cost is tested first, because it is null at the last level and the
// later tests read through it.
bool CanLevel(const game::EquipData& data) {
  const cfg::EquipLevel* cost = NextCost(data);
  const Player& player = Player::inst();
  return cost && player.maxPassedChapter() >= game::Res::TbEquip().Get(data.id).Unlock &&
         data.frg >= cost->Frag && player.gold() >= cost->Gold;
}

}  // namespace

// Waits in stages, each with its own limit and its own words for the fault: first the scene with
// its object, then the equipment page, which has to be built before the other menu steps look for
// cards on it.
void PlaythroughBot::WaitForMenu() {
  WaitFor([] { return Scenes::currentName() == MainScene::SCENE && MainScene::Find(); }, 120,
          "the menu");
  Run(1.5);
  WaitFor([this] { return menu().equipPage() && menu().equipPage()->built(); }, 10,
          "the equipment page");
}

void PlaythroughBot::PlayMenu() {
  // A closed popup can uncover a tutorial, and a tutorial's step can open a popup, so the two take
  // turns. With nothing showing, a round costs no time.
  for (int round = 0; round < 3; ++round) {
    FollowTutorials();
    CloseOverlays();
  }
  ClaimChests();
  FillBagSlots();
  if (!style_.noUpgrades) {
    // Levels come before the offers, so they have the first call on the gold. The second pass uses
    // the fragments that were bought in between.
    UpgradeEquipment();
    BuyOffers();
    UpgradeEquipment();
    UpgradeHero();
  }
  CloseOverlays();
  Shot(fmt::format("menu_before_chapter{}", Player::inst().maxUnlockChapter()));
}

// Closes one overlay a turn and then looks at the whole menu afresh, since a tap can bring up the
// next one. It returns on the first turn that finds nothing to close, and throws after 20 turns
// that each found something.
void PlaythroughBot::CloseOverlays() {
  for (int tries = 0; tries < 20; ++tries) {
    MainScene& scene = menu();
    if (scene.chestOpenLayer && Showing(&scene.chestOpenLayer->object())) {
      Tap(scene.chestOpenLayer->clickText->object());
    } else if (scene.rewardLayer && Showing(&scene.rewardLayer->object())) {
      Tap(scene.rewardLayer->object());
    } else if (scene.resultLayer && Showing(&scene.resultLayer->object())) {
      Tap(scene.resultLayer->claimButtons->At("Button_Close"));
    } else {
      bool closed = false;
      for (const Ref<game::Popup>& popup : scene.popups) {
        if (!popup || !Showing(&popup->object())) continue;
        // A popup without this button is passed over, and doesn't by itself keep the loop going.
        if (Object* close = popup->GetRoot().Find("Button_Close")) {
          Tap(*close);
          closed = true;
          // One popup a turn: the tap may change the list that this loop walks.
          break;
        }
      }
      Object* buttons =
          scene.equipPage() ? scene.equipPage()->object().Find("ItemButtons") : nullptr;
      if (!closed && Showing(buttons)) {
        // A touch beside the card's two buttons puts them away.
        const Rect area = buttons->rect();
        Tap(buttons->LocalToWorld() * (area.min + Vec2(40)));
        closed = true;
      }
      if (!closed) return;
    }
    Run(SETTLE);
  }
  throw BotFault("a popup of the menu can't be closed");
}

void PlaythroughBot::FollowTutorials() {
  for (int tries = 0; tries < 12; ++tries) {
    MainScene& scene = menu();
    game::GuideLayer* layer = nullptr;
    // The later match wins, so the chest guide goes first when both are running.
    for (game::GuideLayer* candidate : {scene.guideEquipLayer.get(), scene.guideChestLayer.get()})
      if (candidate && Showing(&candidate->object()) && candidate->running()) layer = candidate;
    if (!layer) return;
    const game::GuideStep* step = nullptr;
    for (const Ref<game::GuideStep>& candidate : layer->steps)
      if (candidate && Showing(&candidate->object())) step = candidate.get();
    if (!step) {
      // The layer waits for the popup that its last step opened.
      CloseOverlays();
      // This turn counts towards the 12 as well, so a layer that never shows its next step ends in
      // the fault below.
      continue;
    }
    // The hole shows what to touch.
    Tap(step->clip());
    Run(SETTLE);
  }
  throw BotFault("a tutorial of the menu can't be finished");
}

void PlaythroughBot::ClaimChests() {
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_BATTLE)->object());
  Run(SETTLE);
  game::BattlePage& page = *scene.battlePage();
  // Claims whatever carries the "Alert" mark on the chapter now shown, and closes what each chest
  // opens before touching the next. It looks at the chests when called, so it serves again after
  // the page has turned.
  const auto claimShown = [&] {
    for (const Ref<Button>& chest : page.chestReward->chests) {
      if (chest && Showing(chest->object().Find("Alert"))) {
        Tap(chest->object());
        Run(SETTLE);
        CloseOverlays();
      }
    }
  };
  claimShown();
  // The chests of the chapter before, which its badge on the arrow shows.
  if (Showing(&page.prevChapter->object()) && Showing(page.prevChapter->object().Find("Alert"))) {
    Tap(page.prevChapter->object());
    Run(SETTLE);
    claimShown();
    Tap(page.nextChapter->object());
    Run(SETTLE);
  }
}

void PlaythroughBot::FillBagSlots() {
  Player& player = Player::inst();
  if (player.BagIsFull()) return;
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_EQUIP)->object());
  Run(SETTLE);
  game::EquipPage& page = *scene.equipPage();
  for (int tries = 0; tries < 4 && !player.BagIsFull(); ++tries) {
    // The strongest kind that is not yet in the bag: the best quality, the latest unlocked.
    game::EquipItem* chosen = nullptr;
    // Quality outweighs the unlock chapter as long as that stays below 100: quality 3 unlocked at
    // 2 ranks 302, ahead of quality 2 unlocked at 9 with 209. Among equals the first card found is
    // kept.
    auto rank = [](const game::EquipItem& card) {
      const cfg::Equip& row = card.config();
      return static_cast<int>(row.Quality) * 100 + row.Unlock;
    };
    for (const Ref<game::EquipItem>& card :
         page.unlockGroup->root->FindAllBelow<game::EquipItem>()) {
      if (card && (!chosen || rank(*card) > rank(*chosen))) chosen = card.get();
    }
    // With no card left to put in, a free slot is no fault, so this returns past the check at the
    // end. The break below does reach that check.
    if (!chosen) return;
    ScrollIntoView(chosen->object());
    Tap(chosen->object());
    Run(SETTLE);
    Object& set = page.object().At("ItemButtons/Root/Set");
    if (!Showing(&set)) break;
    Tap(set);
    Run(SETTLE);
  }
  CloseOverlays();
  if (!player.BagIsFull()) throw BotFault("a free bag slot can't be filled");
}

void PlaythroughBot::UpgradeEquipment() {
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_EQUIP)->object());
  Run(SETTLE);
  game::EquipPage& page = *scene.equipPage();
  Player& player = Player::inst();
  // The cheapest level-up first, again and again, while the gold lasts.
  for (int levels = 0; levels < 60; ++levels) {
    int chosen = 0;
    int cheapest = INT_MAX;
    for (int sid : player.GetEquipsIdInBag()) {
      const game::EquipData& data = player.GetEquip(sid);
      // Chosen anew after every level, as the gold, the fragments and the next price have changed.
      // With 500 gold and costs of 200 and 300, the 200 goes first; if that kind then asks 400,
      // the other follows with the 300 that are left.
      if (CanLevel(data) && NextCost(data)->Gold < cheapest) {
        cheapest = NextCost(data)->Gold;
        chosen = sid;
      }
    }
    if (chosen == 0) break;
    game::EquipItem* card = nullptr;
    for (const Ref<game::EquipItem>& candidate : page.bagRoot->FindAllBelow<game::EquipItem>())
      if (candidate && candidate->sid() == chosen) card = candidate.get();
    if (!card) throw BotFault(fmt::format("no card for the equipment {} in the bag", chosen));
    // Kept to prove the level-up afterwards. The steps below pass over a button or a popup that
    // doesn't show, so this comparison is what catches a touch that led nowhere.
    const int before = player.GetEquip(chosen).lv;
    ScrollIntoView(card->object());
    Tap(card->object());
    Run(SETTLE);
    Object& info = page.object().At("ItemButtons/Root/Info");
    if (Showing(&info)) {
      Tap(info);
      Run(SETTLE);
    }
    if (Showing(&scene.equipDetail->object())) {
      Tap(scene.equipDetail->levelUpButton->object());
      Run(SETTLE);
    }
    CloseOverlays();
    if (player.GetEquip(chosen).lv == before)
      throw BotFault(fmt::format("the equipment {} can't be levelled up", chosen));
  }
}

void PlaythroughBot::UpgradeHero() {
  Player& player = Player::inst();
  if (!player.heroUnlock()) return;
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_HERO)->object());
  Run(SETTLE);
  auto* detail = scene.object().FindBelow<game::HeroDetail>();
  if (!detail) throw BotFault("the hero page shows no hero");
  for (int levels = 0; levels < 60; ++levels) {
    const game::HeroData::Item& hero = player.GetHero(1);
    // The level's cap depends on the star, so a hero at the cap can go on only by gaining a star.
    const bool level = hero.lv < game::HeroData::MaxLv(hero.star) &&
                       player.meat() >= game::HeroData::LevelUpMeat(hero.lv);
    const bool star = hero.star < 8 && hero.frg >= game::HeroData::StarUpFrg(hero.star);
    if (!level && !star) break;
    // One number that either upgrade changes: level 7 with star 2 is 72, the next level makes it
    // 82, the next star 73. It is taken before the taps, since `hero` is a reference and may show
    // the new values afterwards.
    const int before = hero.lv * 10 + hero.star;
    if (star) {
      Tap(detail->tabStar->object());
      Run(SETTLE);
      Tap(detail->starUpButton->button->object());
    } else {
      Tap(detail->tabLevel->object());
      Run(SETTLE);
      Tap(detail->levelUpButton->button->object());
    }
    Run(SETTLE);
    CloseOverlays();
    const game::HeroData::Item& after = player.GetHero(1);
    if (after.lv * 10 + after.star == before) throw BotFault("the hero can't be upgraded");
  }
}

void PlaythroughBot::BuyOffers() {
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_SHOP)->object());
  Run(SETTLE);
  auto* deals = scene.object().FindBelow<game::ShopDailyDeal>();
  if (!deals) throw BotFault("the shop shows no daily deals");
  Player& player = Player::inst();
  // Fragments for gold, of what is in the bag; gems are kept for chests.
  for (size_t index = 0; index < deals->blueprints.size(); ++index) {
    // The same index names the saved offer and its card in the shop.
    const game::ShopData::Blueprint& offer = player.GetShopBlueprint(static_cast<int>(index));
    // The gold is read again for each offer, as the one before may have used it up: with 500 gold,
    // an offer of 300 is bought and a later one of 250 is passed over.
    if (offer.sold > 0 || offer.gem > 0 || offer.gold > player.gold() ||
        player.GetEquip(offer.id).inbag <= 0)
      continue;
    const Ref<game::ShopBlueprint>& card = deals->blueprints[index];
    if (!card) continue;
    ScrollIntoView(card->object());
    Tap(card->object());
    Run(SETTLE);
    CloseOverlays();
  }
}

void PlaythroughBot::ScrollIntoView(const Object& object) {
  // Between the resource bar and the tab bar; a finger drags the page by the difference.
  constexpr float TOP = 1750, BOTTOM = 450, MIDDLE = 1100;
  // An object that six drags don't bring between the bars is left where it is without a fault, and
  // the callers tap it all the same.
  for (int tries = 0; tries < 6; ++tries) {
    const float y = (object.LocalToWorld() * object.rect().center()).y;
    if (y > BOTTOM && y < TOP) return;
    // The limit keeps the finger between 750 and 1450. An object at 300 would need 800, so it gets
    // a drag of 700 upwards, and the next turn sees to the rest.
    const float shift = std::clamp(MIDDLE - y, -700.0f, 700.0f);
    harness_->Drag({540, MIDDLE - shift / 2}, {540, MIDDLE + shift / 2}, 20);
    // The drag goes straight to the harness and not through Step, so its frames are added by hand;
    // otherwise seconds() would fall behind.
    frames_ += 22;
    Run(1.0);
  }
}

bool PlaythroughBot::StartChapter(int chapter) {
  MainScene& scene = menu();
  Tap(scene.menu->items.at(MainScene::PAGE_BATTLE)->object());
  Run(SETTLE);
  game::BattlePage& page = *scene.battlePage();
  // One chapter a tap, with the direction taken from the page each time.
  for (int tries = 0; tries < 20 && page.currentChapter != chapter; ++tries) {
    Tap(page.currentChapter < chapter ? page.nextChapter->object() : page.prevChapter->object());
    Run(0.3);
  }
  if (page.currentChapter != chapter)
    throw BotFault(fmt::format("the chapter page can't show chapter {}", chapter));
  // Checked before Start is touched, so a false leaves the bot on the chapter's page with no
  // battle begun.
  if (Player::inst().energy() < Player::CHAPTER_ENERGY) return false;
  Tap(page.startButton->object());
  WaitFor([] { return Scenes::currentName() == "War"; }, 30, "the battle after Start");
  return true;
}

}  // namespace bots
