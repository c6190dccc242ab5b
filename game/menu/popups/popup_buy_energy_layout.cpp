/*
 * Builds the energy popup: a frame with two offer cards side by side and a note above them.
 * AddOffer makes the parts that both cards share and hands back references to them, which Build
 * stores in the popup component and uses to put a different face on each button. The amount, count
 * and gem price labels start empty, because the component writes them when it starts.
 */
#include "engine/assets/assets.h"
#include "engine/ui/image.h"
#include "game/core/ui/theme.h"
#include "game/menu/popups/popup_buy_energy.h"
#include "game/widgets/popup_layout.h"

namespace game {

using namespace engine;

namespace {

constexpr Vec2 PANEL{920, 1000};
// With centres at -215 and 215, two cards of 400 leave a gap of 30 and span 830 of the panel's
// 920.
constexpr Vec2 OFFER{400, 640};

// The parts of a card that Build still needs: the first four go into the popup's fields, while the
// face is the button's object, to which Build adds an icon and a text.
struct Offer {
  Ref<Label> amount;
  Ref<Label> count;
  Ref<Button> button;
  Ref<Object> spawner;
  Ref<Object> face;
};

Offer AddOffer(Object& root, std::string name, float x, const char* picture, const char* button) {
  Offer offer;
  Object& card = root.AddChild(std::move(name)).SetSize(OFFER).SetLocalPosition({x, -40});
  card.Add<Image>(&theme::UiSprite("Card_Blue"));
  Object& pack = card.AddChild("Icon").SetSize({300, 244}).SetLocalPosition({0, 150});
  pack.Add<Image>(&theme::UiSprite(picture)).KeepAspect().SetCatchesPointer(false);
  // The energy flies from the picture of the pack, not from the button that was tapped.
  offer.spawner = pack;
  offer.amount = card.AddChild("Amount").SetSize({300, 90}).SetLocalPosition({0, -20}).Add<Label>(
      "", theme::Text(64));
  Object& pill = card.AddChild("Count").SetSize({220, 68}).SetLocalPosition({0, -110});
  pill.Add<Image>(&theme::UiSprite("Pill"));
  TextStyle count = theme::Text(40);
  offer.count = pill.AddChild("Text").Stretch({.bottom = 4}).Add<Label>("", count);

  Object& buy = card.AddChild("Button").SetSize({340, 140}).SetLocalPosition({0, -225});
  buy.Add<Image>(&theme::UiSprite(button));
  offer.button = buy.Add<Button>();
  offer.face = buy;
  return offer;
}

}  // namespace

PopupBuyEnergy& PopupBuyEnergy::Build(Object& popup) {
  Object& root = BuildPopupFrame(popup, PANEL, "Energy");
  PopupBuyEnergy& energy = popup.Add<PopupBuyEnergy>();
  energy.buyEnergyAudio = &Assets::GetAudio("Assets/Res/Audio/buy_energy.wav");

  const Offer gems = AddOffer(root, "Offer_Gem", -215, "Pack_Energy2", "Button_Green");
  energy.amount1 = gems.amount;
  energy.count1 = gems.count;
  energy.withGem = gems.button;
  energy.spawner1 = gems.spawner;
  gems.face->AddChild("Icon")
      .SetSize(Vec2(80))
      .SetLocalPosition({-90, 6})
      .Add<Image>(&theme::UiSprite("ItemIcon_Gem"))
      .KeepAspect()
      .SetCatchesPointer(false);
  // Only the gem button has a price label that is kept; the text on the other button is fixed, so
  // nothing has to refer to it later.
  energy.price1 = gems.face->AddChild("Text")
                      .SetSize({170, 100})
                      .SetLocalPosition({40, 6})
                      .Add<Label>("", theme::Text(56));

  const Offer ads = AddOffer(root, "Offer_AD", 215, "Pack_Energy1", "Button_Blue");
  energy.amount2 = ads.amount;
  energy.count2 = ads.count;
  energy.withAD = ads.button;
  energy.spawner2 = ads.spawner;
  ads.face->AddChild("Icon")
      .SetSize(Vec2(80))
      .SetLocalPosition({-90, 6})
      .Add<Image>(&theme::UiSprite("Icon_Ad"))
      .KeepAspect()
      .SetCatchesPointer(false);
  ads.face->AddChild("Text")
      .SetSize({170, 100})
      .SetLocalPosition({40, 6})
      .Add<Label>("Free", theme::Text(56));

  TextStyle note = theme::Text(40);
  note.color = Color::Hex(0xd8d0f0);
  // The interval is spelled out in the text and read from no constant.
  root.AddChild("Note").SetSize({820, 70}).SetLocalPosition({0, 360}).Add<Label>(
      "One energy comes back every 20 minutes", note);
  return energy;
}

}  // namespace game
