#pragma once

#include "engine/scene/component.h"

namespace game {

/// What the menu needs of a tutorial overlay: to show its next step, and to point one of its steps
/// at an object that exists only once the page is built (the equipment card to tap).
class MenuGuide : public engine::Component {
 public:
  /// Shows the next step; after the last one the overlay closes.
  virtual void NextStep() = 0;
  virtual void SetTarget(int step, engine::Object& target) = 0;
};

}  // namespace game
