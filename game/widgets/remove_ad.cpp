/*
 * Sells the removal of advertisements through a card and the popup that it opens. A click on the
 * card shows the popup, whose buy button starts SDK::Buy; the callback records the purchase in
 * Player and hides the popup. The card goes away by either of two routes: the popup's onHide
 * handler, which checks Player first, or the AD_REMOVED event. The Build methods create the
 * objects and store references to them, and the OnStarted methods fill in the price and set the
 * listeners.
 */
#include "game/widgets/remove_ad.h"

#include <algorithm>

#include <fmt/core.h>

#include "engine/ui/image.h"
#include "engine/ui/layouts.h"
#include "game/core/events/game_event.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "game/core/ui/extends_engine_api.h"
#include "game/core/ui/theme.h"
#include "game/widgets/popup_layout.h"

namespace game {

using namespace engine;

PopupRemoveAD& PopupRemoveAD::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, {880, 1000}, "No More Ads");
  root.AddChild("Picture")
      .SetLocalPosition({0, 190})
      .Add<Image>(&theme::UiSprite("Pack_RemoveAds"))
      .SetNativeSize();
  TextStyle body = theme::Text(48);
  body.wrap = true;
  root.AddChild("Text")
      .SetSize({760, 200})
      .SetLocalPosition({0, -80})
      .Add<Label>("Every advertisement is skipped, and its reward is yours at once.", body);
  Object& buy = root.AddChild("Button_Buy").SetSize({460, 160}).SetLocalPosition({0, -330});
  buy.Add<Image>(&theme::UiSprite("Button_Green"));
  PopupRemoveAD& offer = popup.Add<PopupRemoveAD>();
  offer.buy = buy.Add<Button>();
  offer.price = buy.AddChild("Text")
                    .SetSize({400, 110})
                    .SetLocalPosition({0, 6})
                    .Add<Label>("", theme::Text(64));
  return offer;
}

void PopupRemoveAD::OnStarted() {
  // The format keeps at most seven significant digits and drops trailing zeros, so 9.99f reads
  // "$9.99" and not the longer value that the float holds.
  if (price) price->SetText(fmt::format("${:.7g}", PRICE));
  if (!buy) return;
  ExtendsEngineAPI::SetClickListener(*buy, [this] {
    SDK::Buy(SDK::EProduct::remove_ads, *this, [this](const std::string&) {
      // The profile changes before the popup hides, because the onHide handler of RemoveADButton
      // reads removeAd() to decide whether the card goes too.
      Player::inst().RemoveAD();
      Hide();
      return true;
    });
  });
}

RemoveADButton& RemoveADButton::Build(Object& button, PopupRemoveAD& popup) {
  const Vec2 size = button.size();
  RemoveADButton& offer = button.Add<RemoveADButton>();
  offer.popup = popup;
  Object& face = button.AddChild("Button").Stretch();
  face.Add<Image>(&theme::UiSprite("Card_Gold"));
  face.Add<Button>();
  // The price button at the bottom, as wide and as tall as a shop card's where there is room.
  constexpr float MARGIN = 16;
  constexpr float BELOW_PRICE = 22;
  // The tag reaches its full height of 96 on cards at least 240 high, and that alone picks the
  // layout below. A card of 300 by 400 gets a tag of 268 by 96; one of 300 by 160 gets 268 by 64.
  const Vec2 tagSize{std::min(PRICE_BUTTON.x, size.x - 2 * MARGIN),
                     std::min(PRICE_BUTTON.y, size.y * 0.4f)};
  const float tagY = -size.y / 2 + BELOW_PRICE + tagSize.y / 2;
  Object& tag = face.AddChild("Price").SetSize(tagSize).SetLocalPosition({0, tagY});
  tag.Add<Image>(&theme::UiSprite("SmallButton_Green")).SetCatchesPointer(false);
  const bool tall = tagSize.y >= PRICE_BUTTON.y;
  offer.price = tag.AddChild("Text")
                    .Stretch({.left = 12, .right = 12, .bottom = 8})
                    .Add<Label>("", theme::Text(tall ? 48 : 40));
  // What it buys, above the price: under the picture on a card as tall as the shop's, beside a
  // small one on a short card in a row of buttons.
  const float top = size.y / 2 - MARGIN;
  // On the 300 by 400 card bottom is -82, the caption's centre -36, and the picture fills 4 to
  // 184. On the 300 by 160 card the row runs from 6 to 64, so the icon's side is 58.
  const float bottom = tagY + tagSize.y / 2;
  if (tall) {
    constexpr float CAPTION_HEIGHT = 80;
    face.AddChild("Caption")
        .SetSize({size.x - 2 * MARGIN, CAPTION_HEIGHT})
        .SetLocalPosition({0, bottom + CAPTION_HEIGHT / 2 + 6})
        .Add<Label>(CAPTION, theme::Text(56));
    const float pictureBottom = bottom + CAPTION_HEIGHT + 6;
    Image& icon = face.AddChild("Icon")
                      .SetSize({size.x - 2 * MARGIN, top - pictureBottom})
                      .SetLocalPosition({0, (top + pictureBottom) / 2})
                      .Add<Image>(&theme::UiSprite("Icon_NoAds"));
    icon.KeepAspect().SetCatchesPointer(false);
  } else {
    const float rowY = (top + bottom) / 2;
    const float iconSide = std::min(top - bottom, 64.0f);
    // The caption first gets all the width left beside the icon, then shrinks to its text, so that
    // icon, gap and caption can be centred as one group. With an icon of 58 and a text 150 wide,
    // left is -107, the icon's centre -78 and the caption's 32.
    Label& caption = face.AddChild("Caption")
                         .SetSize({size.x - 2 * MARGIN - iconSide, top - bottom})
                         .Add<Label>(CAPTION, theme::Text(40));
    const float captionWidth = std::min(caption.PreferredSize().x, caption.object().size().x);
    const float left = -(iconSide + 6 + captionWidth) / 2;
    caption.object().SetSize({captionWidth, top - bottom});
    caption.object().SetLocalPosition({left + iconSide + 6 + captionWidth / 2, rowY});
    Image& icon = face.AddChild("Icon")
                      .SetSize(Vec2(iconSide))
                      .SetLocalPosition({left + iconSide / 2, rowY})
                      .Add<Image>(&theme::UiSprite("Icon_NoAds"));
    icon.KeepAspect().SetCatchesPointer(false);
  }
  return offer;
}

void RemoveADButton::OnStarted() {
  if (popup) {
    // The offer can also be closed without a purchase, so the card hides only if the profile has
    // the removal.
    popup->onHide = OwnedBy(*this, [this] {
      if (Player::inst().removeAd()) Hide();
    });
  }
  if (price) price->SetText(fmt::format("${:.7g}", PopupRemoveAD::PRICE));
  if (Button* button = object().FindBelow<Button>()) {
    ExtendsEngineAPI::SetClickListener(*button, [this] {
      if (popup) popup->Show();
    });
  }
  GameEvent::On(GameEvent::AD_REMOVED, EventListener::Of<&RemoveADButton::Hide>(*this));
  object().SetActive(!Player::inst().removeAd());
}

// Takes back the registration made in OnStarted, with a listener built the same way, so that the
// event no longer refers to this component.
void RemoveADButton::OnRemoved() {
  GameEvent::Off(GameEvent::AD_REMOVED, EventListener::Of<&RemoveADButton::Hide>(*this));
}

void RemoveADButton::Hide() { object().SetActive(false); }

}  // namespace game
