#pragma once

#include "engine/core/signal.h"
#include "engine/scene/object.h"

namespace game {

/// Tells its listeners when the primary pointer goes down outside its object's rectangle, so that a
/// panel can close when the player taps elsewhere.
class TouchOutSide : public engine::Component {
 public:
  engine::Signal<> onTouchOutside;

 protected:
  void OnFrame() override;
};

}  // namespace game
