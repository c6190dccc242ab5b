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
  /// The price button of a card as tall as the shop's; a shorter card has a lower one.
  static constexpr engine::Vec2 PRICE_BUTTON{270, 96};
  /// What the card says it buys.
  static constexpr const char* CAPTION = "No Ads";

  /// Builds the card into an empty object of the size that it is to have: the picture over its
  /// caption and price on a card as tall as the shop's, or the caption beside a small picture on
  /// a short one, so that its texts keep their size however small the card; `popup` is the offer
  /// it opens.
  static RemoveADButton& Build(engine::Object& button, PopupRemoveAD& popup);

  engine::Ref<engine::Label> price;
  engine::Ref<PopupRemoveAD> popup;

  void Hide();

 protected:
  void OnStarted() override;
  void OnRemoved() override;
};

}  // namespace game
