#pragma once

#include "engine/ui/label.h"

namespace game {

/// The face of the sweep button: the free sweeps left today, or the advertisement that pays for
/// one more when none is left.
class SweepButton : public engine::Component {
 public:
  engine::Ref<engine::Object> ad;
  engine::Ref<engine::Object> chance;
  engine::Ref<engine::Label> freeChance;

  void SetChance();
};

}  // namespace game
