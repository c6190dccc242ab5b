#pragma once

#include <functional>

#include "engine/scene/object.h"
#include "game/core/ui/popup.h"

namespace game {

/// An on/off switch: its fill, and a handle that reads "ON" or "OFF" and slides to its side.
class ToggleButton : public engine::Component {
 public:
  static constexpr float HANDLE_X = 56;

  std::function<void()> onSwitch;

  void SetState(bool disable);

 protected:
  void OnStarted() override;
};

/// The settings: music and sound effects on or off, the privacy page and the account menu.
class PopupSetting : public Popup {
 public:
  /// Builds the popup, hidden, into an object that covers the screen.
  static PopupSetting& Build(engine::Object& popup);

 protected:
  void OnStarted() override;
};

}  // namespace game
