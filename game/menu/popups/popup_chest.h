#pragma once

#include <array>
#include <string>

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/config/records.h"
#include "game/core/ui/popup.h"

namespace game {

/// What one kind of chest holds at the present chest level, with its two ways to open it: gems, or
/// one advertisement a day. The fragment amounts open the equipment that they may become.
class PopupChestDetail : public Popup {
 public:
  static PopupChestDetail& Build(engine::Object& popup);

  engine::Ref<engine::Object> commonIcon;
  engine::Ref<engine::Object> exquisiteIcon;
  engine::Ref<engine::Button> openWithAD;
  engine::Ref<engine::Button> openWithGem;
  engine::Ref<engine::Label> title;
  engine::Ref<engine::Label> price;
  /// Each sits in a parent that shows it; the three fragment parents are buttons.
  engine::Ref<engine::Label> gold;
  engine::Ref<engine::Label> green;
  engine::Ref<engine::Label> blue;
  engine::Ref<engine::Label> purple;

  /// What the chest tutorial asks of the player in this popup: the advertisement open while today's
  /// is left, else gems while they suffice, else to come back the next day.
  static std::string OpenHint(int type);

  /// Shows the chest of `type`: 1 common, 2 exquisite.
  void Show(int type);
  void SetADButton(int type);
  void SetRewards(int type, int lv);
  void ShowQualityRewards(cfg::EQuality quality);
  void Open(int type, int ad);
};

/// The fragments that either chest holds at each chest level, browsed with two arrows.
class PopupChestLevel : public Popup {
 public:
  static PopupChestLevel& Build(engine::Object& popup);

  engine::Ref<engine::Label> level;
  engine::Ref<engine::Button> prevLv;
  engine::Ref<engine::Button> nextLv;
  /// Green, blue and purple fragments, each in a parent that shows it.
  std::array<engine::Ref<engine::Label>, 3> commonAmounts;
  std::array<engine::Ref<engine::Label>, 3> exquisiteAmounts;
  /// The level on show; 0 until the first show, then the level last browsed.
  int currentLv = 0;

  void Show() override;
  void SetLevel(int lv);

 protected:
  void OnStarted() override;
};

/// The unlocked equipment that a fragment reward of one quality may become, and the chance of each.
class PopupChestQuality : public Popup {
 public:
  static PopupChestQuality& Build(engine::Object& popup);

  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Label> percent;
  engine::Ref<engine::Object> itemsRoot;
  /// Builds one equipment tile.
  engine::Template itemTemplate;

  void Show(cfg::EQuality quality);
  void Hide() override;

 protected:
  void OnStarted() override;
};

}  // namespace game
