/*
 * Builds the banner and the native test ad, each under an overlay root of its own that is returned
 * to the caller. Both set up a sized card and let FillCard lay out its contents from that size. A
 * banner starts hidden and can be moved later with PlaceBanner, while a native ad is visible at
 * once.
 */
#include "sandbox/ads/test_ad_views.h"

#include <algorithm>

#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "sandbox/ads/ad_look.h"

namespace sandbox::test_ad_views {

using namespace engine;

namespace {

/// A white card: a picture at the left, the test tag with a headline and a line of detail, and a
/// call to action at the right. A compact card sets the tag beside the headline.
void FillCard(Object& card, const std::string& headline, const std::string& line, bool compact) {
  // PAD is the space around the contents. LIP is a strip along the card's lower edge that the
  // layout keeps free, so heights are worked out from what is left above it.
  constexpr float PAD = 24;
  constexpr float LIP = 20;
  card.Add<Image>(&ad_look::Sprite("Card_White"));
  // The layout depends on this size, so the caller must size the card before calling.
  const Vec2 size = card.size();
  const float inner = size.y - LIP;

  // The icon is a square that fits the height, up to 200. A banner's card is 168 - 24 = 144 high,
  // which leaves 124 above the lip and gives an icon of 76. A card 300 high would allow 232 and
  // gets 200.
  const float iconSize = std::min(inner - 2 * PAD, 200.0f);
  Object& icon = card.AddChild("Icon").SetAnchor({0, 0.5f}).SetPivot({0, 0.5f});
  // Raised by half the lip, which centres the icon in the area above it instead of in the whole
  // card.
  icon.SetSize(Vec2(iconSize)).SetAnchoredPosition({PAD, LIP / 2});
  icon.Add<Image>(&ad_look::Sprite("Card_Blue"));
  icon.AddChild("Text").Stretch({.bottom = LIP}).Add<Label>("AD", ad_look::Text(iconSize * 0.4f));

  // The height is limited as the icon's is: 76 in a banner, and at most 110 in a taller card.
  const Vec2 buttonSize{compact ? 170.0f : 240.0f, std::min(inner - 2 * PAD, 110.0f)};
  Object& button = card.AddChild("Button_Open").SetAnchor({1, 0}).SetPivot({1, 0});
  button.SetSize(buttonSize).SetAnchoredPosition({-PAD, LIP + PAD});
  button.Add<Image>(&ad_look::Sprite("Button_Blue"));
  button.AddChild("Text").Stretch({.bottom = 12}).Add<Label>("Open", ad_look::Text(44));

  // The text starts after the icon and ends before the button, with PAD on both sides of each. In
  // a banner that is 124 from the left and 170 + 48 = 218 from the right.
  const float textLeft = PAD + iconSize + PAD;
  Object& text = card.AddChild("Text").Stretch(
      {.left = textLeft, .top = PAD, .right = buttonSize.x + 2 * PAD, .bottom = LIP + PAD});
  constexpr float TAG_HEIGHT = 56;
  if (compact) {
    // A banner has room for one line: the tag, then the headline.
    ad_look::AddTestTag(text, TAG_HEIGHT).SetAnchor({0, 0.5f}).SetPivot({0, 0.5f});
    TextStyle title{.size = 46, .minSize = 34, .color = ad_look::INK};
    title.align = {0, 0.5f};
    // The headline starts 56 * 2.9 + 16, about 178 points, from the left to clear the tag. The
    // factor must follow the tag's proportions if those change.
    text.AddChild("Headline")
        .Stretch({.left = TAG_HEIGHT * 2.9f + 16})
        .Add<Label>(headline + "  " + line, title);
    return;
  }
  // In the tall layout the tag is at the top, the headline starts 72 points below the top and the
  // detail line is aligned to the bottom of the same area.
  ad_look::AddTestTag(text, TAG_HEIGHT).SetAnchor({0, 1}).SetPivot({0, 1});
  TextStyle title{.size = 54, .minSize = 34, .color = ad_look::INK};
  title.align = {0, 1};
  text.AddChild("Headline").Stretch({.top = TAG_HEIGHT + 16}).Add<Label>(headline, title);
  TextStyle detail{.size = 36, .minSize = 34, .color = ad_look::INK.WithAlpha(0.7f)};
  detail.align = {0, 0};
  text.AddChild("Line").Stretch().Add<Label>(line, detail);
}

}  // namespace

Object& AddBanner(const std::string& unit, Vec2 anchor, Color background) {
  Object& root = ad_look::AddOverlayRoot(BANNER_ROOT, ad_look::BANNER_ORDER);
  // The anchor serves as the pivot too, so the strip's own edge meets the screen's edge. With
  // (0.5, 0) its bottom centre lies on the bottom centre of the screen and the strip stays fully
  // inside.
  Object& strip = root.AddChild("Strip").SetAnchor(anchor).SetPivot(anchor).SetSize(BANNER_SIZE);
  strip.Add<Image>(background).SetCatchesPointer(false);
  Object& card = strip.AddChild("Card").Stretch({.left = 16, .top = 12, .right = 16, .bottom = 12});
  FillCard(card, "Sandbox banner", unit, true);
  // The banner is built complete but inactive; the caller activates the returned root to show it.
  root.SetActive(false);
  return root;
}

void PlaceBanner(Object& banner, Vec2 anchor) {
  // Finds the strip by the name given in AddBanner, so the two must stay the same. Anchor and
  // pivot change together to keep the strip inside the screen.
  banner.At("Strip").SetAnchor(anchor).SetPivot(anchor);
}

Object& AddNative(const Rect& area, const std::string& placement) {
  Object& root = ad_look::AddOverlayRoot(NATIVE_ROOT, ad_look::BANNER_ORDER);
  // Sized before FillCard, which reads the size to lay out the contents.
  Object& card = root.AddChild("Card").SetSize(area.size());
  card.SetWorldPosition(area.center());
  FillCard(card, "Sandbox native ad", "Placement " + placement, false);
  return root;
}

}  // namespace sandbox::test_ad_views
