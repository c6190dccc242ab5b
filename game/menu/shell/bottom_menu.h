#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/scene/object.h"

namespace game {

/// One tab of the bottom bar: its icon rises and its caption appears while it is the active one.
class BottomMenuItem : public engine::Component {
 public:
  static constexpr float ACTIVE_ICON_Y = 32;

  engine::Ref<engine::Object> icon;
  engine::Ref<engine::Object> text;

  void SetActive(bool active, bool anim);
  /// Shows or hides the badge "Icon/Alert", when the tab has one.
  void SetAlert(bool visible);

 protected:
  void OnCreated() override;
};

/// The tab bar along the bottom of the menu: one tab per page, a highlight that slides under the
/// active one, the hero tab's lock until chapter 4 is passed, and the badge of the equipment tab
/// while some equipment has the fragments for its next level.
class BottomMenu : public engine::Component {
 public:
  static constexpr float switchAnimTime = 0.1f;
  static constexpr const char* HERO_LOCKED_TEXT = "Unlock After Complete Chapter 4";

  engine::Ref<engine::Object> focus;
  /// In page order: tab i opens page i.
  std::vector<engine::Ref<BottomMenuItem>> items;
  /// (new index, previous index).
  std::function<void(int, int)> onSwitch;
  /// Tells the shop how it was opened ("Shop" from its tab), before the tab is activated.
  std::function<void(const std::string&)> onShopEntry;
  int currentActive = -1;
  bool checkEquip = false;

  void Active(int index);
  void CheckEquipAlert() { checkEquip = true; }

 protected:
  void OnCreated() override;
  void OnFrame() override;
  void OnRemoved() override;
};

}  // namespace game
