/*
 * Runs the live menu once its objects exist: it switches pages, starts due tutorials, opens popups
 * and the shop, and hands out owed purchases. A tab change travels from BottomMenu through
 * onSwitch to SwitchPage, and SetPageVisible then does the fading and tells the page that it was
 * shown or hidden. Tutorials and the resource bar's buttons go through the same tab bar, so the
 * highlighted tab and the visible page change together. Goods of an owed order go into the profile
 * first and only then onto the reward layer, which is just a display.
 */
#include "game/menu/shell/main_scene.h"

#include <array>
#include <string_view>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/flow/sequence.h"
#include "engine/storage/preferences.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/report.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/menu/chapters/battle_page.h"
#include "game/menu/equipment/equip_page.h"
#include "game/menu/shell/bottom_menu.h"
#include "game/menu/shell/page.h"
#include "game/menu/shell/res_bar.h"
#include "game/menu/shop/shop_page.h"
#include "game/widgets/guide_layer.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_layer.h"

namespace game {

using namespace engine;

namespace {

// Serves both as the length of a fade and as the wait before a page's OnShow, so the page is told
// about the time it has become fully opaque.
constexpr float PAGE_FADE_SECONDS = 0.1f;
/// Where the shop scrolls to for its gem and gold packs, and for its chests.
constexpr float SHOP_BOTTOM = 0;
// OpenShop only tests whether the value is above 0, so 0.5 selects the chests and is not used as a
// distance.
constexpr float SHOP_CHESTS = 0.5f;

RunStatic<int> entered;

/// The gem packs' products, in pack order.
constexpr std::array<SDK::EProduct, 6> GEM_PRODUCTS = {SDK::EProduct::gem1, SDK::EProduct::gem2,
                                                       SDK::EProduct::gem3, SDK::EProduct::gem4,
                                                       SDK::EProduct::gem5, SDK::EProduct::gem6};

}  // namespace

int& MainScene::enterCount() { return *entered; }

// Null both when no object is named "Canvas" and when the canvas found carries no MainScene, so
// callers must check.
MainScene* MainScene::Find() {
  Object* canvas = Scenes::Find("Canvas");
  return canvas ? canvas->TryGet<MainScene>() : nullptr;
}

EquipPage* MainScene::equipPage() const {
  return pages[PAGE_EQUIP] ? pages[PAGE_EQUIP]->object().TryGet<EquipPage>() : nullptr;
}

ShopPage* MainScene::shopPage() const {
  return pages[PAGE_SHOP] ? pages[PAGE_SHOP]->object().TryGet<ShopPage>() : nullptr;
}

BattlePage* MainScene::battlePage() const {
  return pages[PAGE_BATTLE] ? pages[PAGE_BATTLE]->object().TryGet<BattlePage>() : nullptr;
}

// The handlers are set before the first Active call, so that the opening tab change can already
// reach SwitchPage. All pages are hidden without a fade first, which means each one that has a
// Page component gets OnHide before its first OnShow.
void MainScene::OnStarted() {
  for (const Ref<CanvasGroup>& page : pages) SetPageVisible(*page, false, false);
  menu->onSwitch = [this](int current, int last) { SwitchPage(current, last); };
  menu->onShopEntry = [](const std::string& entry) { ShopPage::entry() = entry; };
  menu->Active(PAGE_BATTLE);
  popupRoot = object().Find("Popups");

  ExtendsEngineAPI::SetClickListener(*resbar->buyEnergy, [this] { ShowPopup(POPUP_BUYENERGY); });
  ExtendsEngineAPI::SetClickListener(*resbar->buyGem, [this] { OpenShop("Gems", SHOP_BOTTOM); });
  ExtendsEngineAPI::SetClickListener(*resbar->buyGold, [this] { OpenShop("Coins", SHOP_BOTTOM); });

  StartEquipGuide();
  StartChestGuide();

  // The counter outlives this scene object, so coming back to the menu later in the same run does
  // not ask for owed orders again.
  if (enterCount() == 0) {
    enterCount() = 1;
    CheckFailOrder();
  }
}

// The key is written here only after some equipment is found above level 1. A player who leaves
// the tutorial without levelling up is therefore offered it again the next time the menu starts.
void MainScene::StartEquipGuide() {
  Preferences& preferences = Application::preferences();
  if (preferences.GetInt(GUIDE_EQUIP_KEY) > 0) return;
  Report::EquipUnlock();
  bool levelled = false;
  int ready = 0;
  for (const EquipData& equip : Player::inst().equips()) {
    const cfg::Equip& row = Res::TbEquip().Get(equip.id);
    // Levels count from 1 and rows from 0: equipment at level 1 reads row 0, whose Frag is what
    // the step to level 2 costs. A level without a row makes at() throw.
    const cfg::EquipLevel& level = row.Level.at(static_cast<size_t>(equip.lv - 1));
    if (equip.lv > 1) levelled = true;
    // Keeps the first match, with 0 standing for "none yet". The loop still runs to its end,
    // because a later item may turn out to be levelled and that cancels the tutorial.
    if (ready == 0 && equip.inbag >= 1 && equip.frg >= level.Frag) ready = equip.id;
  }
  if (levelled) {
    preferences.SetInt(GUIDE_EQUIP_KEY, 1);
    return;
  }
  if (ready == 0) return;
  Report::Guide(5);
  // The id is handed over before the tab opens, so that it is in place when the page is shown.
  if (EquipPage* page = equipPage()) page->guideEquip = ready;
  menu->Active(PAGE_EQUIP);
}

void MainScene::StartChestGuide() {
  Preferences& preferences = Application::preferences();
  // An exact match, not a minimum: with 4 chapters passed this no longer starts, even if the key
  // was never written.
  if (Player::inst().maxPassedChapter() != GUIDE_CHEST_PASSED) return;
  if (preferences.GetInt(GUIDE_CHEST_KEY) > 0) return;
  // Written before the shop opens, so the tutorial is started once even if the player quits
  // halfway, unlike the equipment one.
  preferences.SetInt(GUIDE_CHEST_KEY, 1);
  // The tutorial leaves the shop's entry as it was.
  OpenShop("", SHOP_CHESTS);
  if (guideChestLayer) guideChestLayer->NextStep();
}

void MainScene::OpenShop(const std::string& entry, float scroll) {
  if (!entry.empty()) ShopPage::entry() = entry;
  menu->Active(PAGE_SHOP);
  if (ShopPage* shop = shopPage()) {
    if (scroll > 0) {
      shop->JumpToChest();
    } else {
      shop->JumpToBottom();
    }
  }
}

// The first switch after the start has no previous page: (2, -1) shows the battle page at once,
// while a later (0, 2) fades page 2 out and page 0 in together.
void MainScene::SwitchPage(int current, int last) {
  if (last >= 0) {
    SetPageVisible(*pages.at(static_cast<size_t>(last)), false, true);
    SetPageVisible(*pages.at(static_cast<size_t>(current)), true, true);
  } else {
    SetPageVisible(*pages.at(static_cast<size_t>(current)), true, false);
  }
}

void MainScene::SetPageVisible(CanvasGroup& group, bool visible, bool anim) {
  group.SetInteractable(visible);
  group.SetBlocksPointer(visible);
  KillTweens(group.object());
  Page* page = group.object().TryGet<Page>();
  const float alpha = visible ? 1.0f : 0.0f;
  if (page && visible && anim) {
    Ref<Page> shown = page;
    // A sequence of its own, so that the wait runs alongside the fade below and does not delay it.
    Sequence(group).Wait(PAGE_FADE_SECONDS).Call([shown] {
      if (shown) shown->OnShow();
    });
    Sequence(group).FadeTo(group, alpha, PAGE_FADE_SECONDS);
    return;
  }
  if (page && visible) page->OnShow();
  if (page && !visible) page->OnHide();
  if (anim) {
    Sequence(group).FadeTo(group, alpha, PAGE_FADE_SECONDS);
  } else {
    group.SetAlpha(alpha);
  }
}

void MainScene::ShowPopup(int index) {
  Popup* popup = GetPopup(index);
  if (!popup) return;
  popup->Show();
  popup->object().BringToFront();
}

void MainScene::CheckFailOrder() {
  SDK::CheckFailOrder(*this,
                      [this](const std::string& productId) { return GrantFailOrder(productId); });
}

// Packs are matched by position: the product at index 2, gem3, buys pack 2 and shows the gems of
// GEM_PACK[2]. A result of 0 from the profile means success, and only that counts as delivered.
// The flag is kept apart from the list because a delivered starter pack might add nothing to show.
bool MainScene::GrantFailOrder(const std::string& productId) {
  Player& player = Player::inst();
  std::vector<RewardItem> granted;
  bool delivered = false;
  for (size_t i = 0; i < GEM_PRODUCTS.size(); ++i) {
    if (productId != SDK::ProductID(GEM_PRODUCTS[i])) continue;
    if (player.BuyGemPack(static_cast<int>(i), SDK::ProductName(GEM_PRODUCTS[i])) == 0) {
      granted.push_back(RewardItem{{GameItem::GEM, 0}, ShopData::GEM_PACK[i].gems});
      delivered = true;
    }
  }
  constexpr std::array<SDK::EProduct, 2> STARTER_PACKS = {SDK::EProduct::starter_pack_1,
                                                          SDK::EProduct::starter_pack_2};
  for (size_t i = 0; i < STARTER_PACKS.size(); ++i) {
    if (productId != SDK::ProductID(STARTER_PACKS[i])) continue;
    std::vector<RewardItem> pack;
    if (player.BuyStarterPack(static_cast<int>(i), pack) == 0) {
      granted.insert(granted.end(), pack.begin(), pack.end());
      delivered = true;
    }
  }
  // Any other product has no goods here: the SDK wrapper removes the advertisements itself.
  if (!granted.empty()) ShowOwedRewards(granted);
  return delivered;
}

void MainScene::ShowOwedRewards(const std::vector<RewardItem>& granted) {
  // The goods are already in the profile by now, so without a layer only the display is lost.
  if (!rewardLayer) return;
  // Once the player has closed the layer on the orders before, it shows the new one alone.
  if (!rewardLayer->object().active()) owedRewards_.clear();
  owedRewards_.insert(owedRewards_.end(), granted.begin(), granted.end());
  // The layer gets a copy, which leaves the full list here for the next order to add to: after
  // orders A and then B, it shows A and B together.
  std::vector<RewardItem> shown = owedRewards_;
  rewardLayer->Show(shown);
  // Holds a Ref instead of a bare pointer, because the callback may run after this component is
  // gone.
  rewardLayer->onHide = [owner = Ref(*this)] {
    if (owner) owner->owedRewards_.clear();
  };
}

void MainScene::ShowRewards(std::vector<RewardItem> rewards) {
  if (rewardLayer) rewardLayer->Show(rewards);
}

void MainScene::ShowVictory(int chapterId, std::vector<RewardItem> rewards) {
  if (resultLayer) resultLayer->ShowVictory(chapterId, std::move(rewards));
}

}  // namespace game
