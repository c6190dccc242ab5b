#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/scenes.h"
#include "engine/ui/canvas_group.h"
#include "game/core/profile/game_item.h"
#include "game/core/ui/popup.h"

namespace game {

class BottomMenu;
class ResBar;
class RewardLayer;
class ResultLayer;
class PopupEquipDetail;
class GuideLayer;
class EquipPage;
class BattlePage;
class ChestOpenLayer;
class ShopPage;

/// Runs the menu scene "Main" from the object named "Canvas": it owns the five pages, the tab bar,
/// the resource bar, the popups and the reward layers, opens the chapter page, starts the menu's
/// tutorials when they are due, and once per run grants a purchase that was paid but never
/// delivered. Every menu component finds it on "Canvas".
class MainScene : public engine::Component {
 public:
  static constexpr const char* SCENE = "Main";
  static constexpr const char* GUIDE_EQUIP_KEY = "GuideEquipUpgrade";
  static constexpr const char* GUIDE_CHEST_KEY = "GuideChest";
  /// The chest tutorial runs once exactly this many chapters are passed.
  static constexpr int GUIDE_CHEST_PASSED = 3;

  static constexpr int PAGE_SHOP = 0;
  static constexpr int PAGE_HERO = 1;
  static constexpr int PAGE_BATTLE = 2;
  static constexpr int PAGE_EQUIP = 3;
  static constexpr int PAGE_EVENT = 4;
  static constexpr int PAGE_COUNT = 5;

  static constexpr int POPUP_SETTING = 0;
  static constexpr int POPUP_BUYENERGY = 1;
  static constexpr int POPUP_EQUIP_DETAIL = 2;
  static constexpr int POPUP_CHEST_DETAIL = 3;
  static constexpr int POPUP_CHEST_LEVEL = 4;
  static constexpr int POPUP_CHEST_QUALITY = 5;
  static constexpr int POPUP_COUNT = 6;

  /// Builds the scene.
  static void BuildScene(engine::SceneBuilder& scene);
  /// The controller of the menu scene on show, or null.
  static MainScene* Find();
  /// 1 once the menu has started in this run.
  static int& enterCount();

  std::array<engine::Ref<engine::CanvasGroup>, PAGE_COUNT> pages;
  /// A slot stays empty until the scene gives it a popup.
  std::array<engine::Ref<Popup>, POPUP_COUNT> popups;
  engine::Ref<BottomMenu> menu;
  engine::Ref<ResBar> resbar;
  engine::Ref<RewardLayer> rewardLayer;
  engine::Ref<ResultLayer> resultLayer;
  engine::Ref<PopupEquipDetail> equipDetail;
  engine::Ref<GuideLayer> guideEquipLayer;
  engine::Ref<GuideLayer> guideChestLayer;
  engine::Ref<ChestOpenLayer> chestOpenLayer;
  const engine::AudioClip* buyGold = nullptr;
  const engine::AudioClip* buyGem = nullptr;
  const engine::AudioClip* buyBlueprint = nullptr;
  const engine::AudioClip* buyChest = nullptr;
  const engine::AudioClip* reward = nullptr;
  engine::Ref<engine::Object> popupRoot;

  void SwitchPage(int current, int last);
  void SetPageVisible(engine::CanvasGroup& group, bool visible, bool anim);
  /// Shows the popup and draws it above the others; nothing for an empty slot.
  void ShowPopup(int index);
  Popup* GetPopup(int index) const { return popups.at(static_cast<size_t>(index)).get(); }
  void ShowSetting() { ShowPopup(POPUP_SETTING); }
  void CheckFailOrder();
  /// Grants the goods of a paid store product and shows them, together with those of the orders
  /// granted before it while the reward layer is still up; false for a product that this menu does
  /// not grant.
  bool GrantFailOrder(const std::string& productId);

  /// Presents rewards on the menu's reward layer.
  void ShowRewards(std::vector<RewardItem> rewards);
  /// The victory panel with a sweep's rewards.
  void ShowVictory(int chapterId, std::vector<RewardItem> rewards);

  EquipPage* equipPage() const;
  BattlePage* battlePage() const;
  ShopPage* shopPage() const;

 protected:
  void OnStarted() override;

 private:
  void StartEquipGuide();
  void StartChestGuide();
  /// Sets the shop's entry, opens its tab and scrolls it; the shop page may not be there.
  void OpenShop(const std::string& entry, float scroll);
  /// Adds the goods of an owed order to those that the reward layer shows of the orders before it.
  void ShowOwedRewards(const std::vector<RewardItem>& granted);

  /// The goods of the owed orders on the reward layer, until the player closes it. The orders
  /// arrive one after another, each once the server has verified it again.
  std::vector<RewardItem> owedRewards_;
};

}  // namespace game
