/*
 * Looks the menu scene up afresh on each call and forwards the request to its popups, reward
 * layer, sound clips or resource bar. No pointer to the scene is kept between calls, so each entry
 * tests for null and returns quietly without a scene. ChestOpening instead hands the null on, and
 * its caller has to test it.
 */
#include "game/menu/shop/menu_access.h"

#include "game/core/frame/global.h"
#include "game/menu/popups/chest_open_layer.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shell/res_bar.h"
#include "game/widgets/reward_layer.h"

namespace game::menu {

using namespace engine;

namespace {

MainScene* Scene() { return MainScene::Find(); }

// The cast gives null for a popup of another type as well as for a null one, so callers need a
// single test before using the result.
template <class T>
T* Popup(int index) {
  MainScene* scene = Scene();
  return scene ? dynamic_cast<T*>(scene->GetPopup(index)) : nullptr;
}

}  // namespace

void ShowRewards(std::vector<RewardItem>& rewards) {
  if (MainScene* scene = Scene()) scene->ShowRewards(rewards);
}

ChestOpenLayer* ChestOpening() {
  MainScene* scene = Scene();
  return scene ? scene->chestOpenLayer.get() : nullptr;
}

void ShowChestDetail(int type) {
  if (auto* detail = Popup<PopupChestDetail>(MainScene::POPUP_CHEST_DETAIL)) detail->Show(type);
}

void ShowChestLevel() {
  if (MainScene* scene = Scene()) scene->ShowPopup(MainScene::POPUP_CHEST_LEVEL);
}

void ShowChestQuality(cfg::EQuality quality) {
  if (auto* popup = Popup<PopupChestQuality>(MainScene::POPUP_CHEST_QUALITY)) popup->Show(quality);
}

void Play(Sound sound) {
  MainScene* scene = Scene();
  if (!scene) return;
  // Stays null for a value that has no case below, so a new Sound needs its own case and a clip in
  // the scene.
  const AudioClip* clip = nullptr;
  switch (sound) {
    case Sound::BuyGold:
      clip = scene->buyGold;
      break;
    case Sound::BuyGem:
      clip = scene->buyGem;
      break;
    case Sound::BuyBlueprint:
      clip = scene->buyBlueprint;
      break;
    case Sound::BuyChest:
      clip = scene->buyChest;
      break;
  }
  Global::PlaySFX(clip, 1);
}

void FlyIn(Resource resource, int amount, Vec2 from) {
  MainScene* scene = Scene();
  // The bar is tested apart from the scene because it is dereferenced next.
  if (!scene || !scene->resbar) return;
  ResBar& bar = *scene->resbar;
  switch (resource) {
    case Resource::Energy:
      bar.PlayGetEnergy(amount, from);
      break;
    case Resource::Gold:
      bar.PlayGetGold(amount, from);
      break;
    case Resource::Gem:
      bar.PlayGetGem(amount, from);
      break;
  }
}

}  // namespace game::menu
