#pragma once

#include "engine/scene/object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/ui/popup.h"

namespace game {

/// The offer to buy the removal of advertisements.
class PopupRemoveAD : public Popup {
 public:
  static constexpr float PRICE = 9.99f;

  /// Builds the popup, hidden, into an object that covers the screen.
  static PopupRemoveAD& Build(engine::Object& popup);

  engine::Ref<engine::Button> buy;
  engine::Ref<engine::Label> price;

 protected:
  void OnStarted() override;
};

/// The button that opens the remove-ads offer; it is there exactly while advertisements are shown.
class RemoveADButton : public engine::Component {
 public:
  /// The side of the square card that `Build` draws; a smaller offer is the card scaled down.
  static constexpr float SIDE = 300;

  /// Builds the button into an empty object; `popup` is the offer it opens.
  static RemoveADButton& Build(engine::Object& button, PopupRemoveAD& popup);

  engine::Ref<engine::Label> price;
  engine::Ref<PopupRemoveAD> popup;

  void Hide();

 protected:
  void OnStarted() override;
  void OnRemoved() override;
};

}  // namespace game
