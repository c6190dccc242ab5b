#pragma once

#include "engine/core/math.h"
#include "engine/flow/task.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/ui/roll_digit.h"

namespace game {

/// The bar of energy, gems and gold along the top of the menu. The numbers follow the profile's
/// events; gains can also be shown flying in from where they were won.
class ResBar : public engine::Component {
 public:
  engine::Ref<engine::Button> buyEnergy;
  engine::Ref<engine::Button> buyGold;
  engine::Ref<engine::Button> buyGem;
  engine::Ref<engine::Label> energy;
  engine::Ref<RollDigit> gold;
  engine::Ref<RollDigit> gem;
  engine::Ref<engine::Image> icon_energy;
  engine::Ref<engine::Image> icon_gold;
  engine::Ref<engine::Image> icon_gem;

  void SetEnergy();
  void UpdateGold();
  void UpdateGem();

  /// Flies copies of `target` from a world position to it, at most ten, one started per frame.
  engine::Task PlayGet(int amount, engine::Vec2 position, engine::Ref<engine::Image> target);
  void PlayGetEnergy(int amount, engine::Vec2 position) { PlayGet(amount, position, icon_energy); }
  void PlayGetGold(int amount, engine::Vec2 position) { PlayGet(amount, position, icon_gold); }
  void PlayGetGem(int amount, engine::Vec2 position) { PlayGet(amount, position, icon_gem); }

 protected:
  void OnStarted() override;
};

}  // namespace game
