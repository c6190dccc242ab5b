#pragma once

#include "engine/ui/button.h"

namespace game {

/// Hides its object at the "Hide" event of the animation that plays on it.
class AnimatorAutoHide : public engine::Component {
 public:
  void Hide();

 protected:
  void OnCreated() override;
};

/// A spacer that grows by the strip at the top of the screen that a notch covers.
class UnsafeScreenArea : public engine::Component {
 protected:
  void OnCreated() override;
};

/// The button class of the game's scenes.
class GameButton : public engine::Button {};

/// Marks the bubble over a wave's reward in the battle.
class WaveRewardBubble : public engine::Component {};

}  // namespace game
