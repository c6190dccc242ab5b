#pragma once

#include "engine/flow/task.h"
#include "engine/ui/image.h"
#include "game/core/ui/roll_digit.h"

namespace game {

/// The battle's coin counter, and the coins that fly into it.
class WarCoin : public engine::Component {
 public:
  engine::Ref<RollDigit> digit;
  engine::Ref<engine::Image> icon_target;

  /// Rolls the counter to the new total.
  void SetValue(int amount);
  /// Starts up to ten coins from a screen point towards the counter, and returns at once.
  void PlayGetCoin(int amount, engine::Vec2 from);

 private:
  engine::Task flight_;
};

}  // namespace game
