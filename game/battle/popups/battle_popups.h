#pragma once

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/config/records.h"
#include "game/core/ui/popup.h"

namespace game {

class PopupSetting;
class RewardLayer;

/// The pause menu over a paused battle: resume, settings, or leave for the menu.
class PauseLayer : public Popup {
 public:
  /// Builds the popup, hidden, into an object that covers the screen.
  static PauseLayer& Build(engine::Object& popup, PopupSetting& setting);

  std::function<void()> onResume;
  std::function<void()> onExit;
  engine::Ref<PopupSetting> setting;
  engine::Ref<engine::Object> skillRoot;

  void Resume();
  void BackHome();
  void ShowSetting();

 protected:
  void OnStarted() override;
};

/// The offer to unlock the double speed for good, by advertisements, one step each.
class SpeedUpPopup : public Popup {
 public:
  static constexpr int ADS_TO_UNLOCK = 10;

  static SpeedUpPopup& Build(engine::Object& popup);

  engine::Ref<engine::Label> desc;
  engine::Ref<engine::Button> speedUp;
  std::function<void()> onSpeedUp;

  /// The base `Hide`, then forgets `onSpeedUp`.
  void Hide() override;

 protected:
  void OnStarted() override;
};

/// The starter packs, offered once after a defeat.
class StarterPackPopup : public Popup {
 public:
  static StarterPackPopup& Build(engine::Object& popup, RewardLayer* rewardLayer);

 protected:
  void OnShown() override;
  /// Keeps the panel as tall as the packs still for sale, also when one is bought from it.
  void OnFrame() override;

 private:
  void Fit();
};

/// What one equipment of the bag does at a merge level.
class EquipDetailLayer : public Popup {
 public:
  static EquipDetailLayer& Build(engine::Object& popup);

  engine::Ref<engine::Label> equipName;
  engine::Ref<engine::Label> equipLevel;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::Object> target, cd, atk, range, hp, heal, armor, coin;

  /// `merge` is null for the coin pouch.
  void Show(int sid, int mlv, const cfg::MergeLevel* merge);
  using Popup::Show;
};

}  // namespace game
