#pragma once

#include <functional>

#include "engine/scene/object.h"

namespace game {

/// Base of the game's popups: a window whose child "Root" pops open, and whose "Root/Button_Close"
/// closes it through the subclass's own `Hide`. Popups are built with their scene, shown and hidden
/// any number of times, and never destroyed by these operations.
class Popup : public engine::Component {
 public:
  /// Called after every `Hide`; the base never clears it.
  std::function<void()> onHide;

  /// Activates the popup and replays the pop of its root from 0.9 times its size.
  virtual void Show();
  /// Deactivates the popup, then calls `onHide`.
  virtual void Hide();
  virtual engine::Object& GetRoot();

 protected:
  void OnCreated() override;
};

}  // namespace game
