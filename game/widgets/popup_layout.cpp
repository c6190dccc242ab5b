/*
 * Builds the shared frame of a popup as a tree of named objects and returns its root, to which
 * PopupSetting and PopupRemoveAD add their own content.
 */
#include "game/widgets/popup_layout.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/ui/theme.h"

namespace game {

using namespace engine;

Object& BuildPopupFrame(Object& popup, Vec2 size, std::string_view title) {
  popup.Stretch().SetActive(false);
  popup.Add<Image>(Color::Hex(0x140e22, 0.7f));
  Object& root = popup.AddChild("Root").SetSize(size);
  root.Add<Image>(&theme::UiSprite("Panel"));
  // The ribbon is 60 wider than the panel, 30 on each side: a panel 880 wide gets a ribbon of 940.
  Object& ribbon = root.AddChild("Title").SetSize({size.x + 60, 128});
  ribbon.SetAnchor({0.5f, 1}).SetAnchoredPosition({0, 0});
  ribbon.Add<Image>(&theme::UiSprite("Ribbon_Blue"));
  ribbon.AddChild("Text")
      .Stretch({.left = 90, .right = 90, .bottom = 20})
      .Add<Label>(title, theme::Text(64));
  Object& close = root.AddChild("Button_Close").SetAnchor({1, 1}).SetAnchoredPosition({-10, -10});
  close.Add<Image>(&theme::UiSprite("Button_Close")).SetNativeSize();
  close.Add<Button>();
  return root;
}

}  // namespace game
