#pragma once

#include "engine/flow/invoke.h"
#include "engine/ui/label.h"

namespace game {

/// The time to the next energy point under the energy counter, shown while energy is not full. It
/// stays on its parent's watch while hidden, so that spending energy with the menu open brings it
/// back.
class EnergyCountdown : public engine::Component {
 public:
  int countdown = 0;
  engine::Ref<engine::Label> text;

  void Set();
  void UpdateSecond();

 protected:
  void OnCreated() override;
  void OnStarted() override;
  void OnShown() override;
  void OnHidden() override;
  void OnRemoved() override;

 private:
  engine::Invocation ticking_;
};

}  // namespace game
