#pragma once

#include "engine/ui/label.h"

namespace game {

/// A number label that rolls to a new value at 60 a second, for at most a second.
class RollDigit : public engine::Component {
 public:
  /// The last value set, not the one on display during a roll.
  int value() const { return value_; }

  /// Cuts any roll short where it stands; with `roll`, rolls on from the number on display.
  void SetValue(int v, bool roll);
  void RollTo(int v, int from);

 private:
  int value_ = 0;
};

}  // namespace game
