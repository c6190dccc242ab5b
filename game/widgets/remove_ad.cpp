#include "game/widgets/remove_ad.h"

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
  if (price) price->SetText(fmt::format("${:.7g}", PRICE));
  if (!buy) return;
  ExtendsEngineAPI::SetClickListener(*buy, [this] {
    SDK::Buy(SDK::EProduct::remove_ads, *this, [this](const std::string&) {
      Player::inst().RemoveAD();
      Hide();
      return true;
    });
  });
}

RemoveADButton& RemoveADButton::Build(Object& button, PopupRemoveAD& popup) {
  button.SetSize(Vec2(SIDE));
  RemoveADButton& offer = button.Add<RemoveADButton>();
  offer.popup = popup;
  Object& face = button.AddChild("Button").Stretch();
  face.Add<Image>(&theme::UiSprite("Card_Gold"));
  face.Add<Button>();
  face.AddChild("Icon").SetSize(Vec2(170)).SetLocalPosition({0, 40}).Add<Image>(
      &theme::UiSprite("Icon_NoAds"));
  Object& tag = face.AddChild("Price").SetSize({240, 76}).SetLocalPosition({0, -90});
  tag.Add<Image>(&theme::UiSprite("SmallButton_Green"));
  offer.price = tag.AddChild("Text").Stretch({.bottom = 8}).Add<Label>("", theme::Text(44));
  return offer;
}

void RemoveADButton::OnStarted() {
  if (popup) {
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

void RemoveADButton::OnRemoved() {
  GameEvent::Off(GameEvent::AD_REMOVED, EventListener::Of<&RemoveADButton::Hide>(*this));
}

void RemoveADButton::Hide() { object().SetActive(false); }

}  // namespace game
