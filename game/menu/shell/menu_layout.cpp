/*
 * Creates one named child per call, gives it a sprite or label and returns the new part, so that a
 * layout can go on adjusting it. The children belong to the parent passed in, and callers keep
 * only references.
 */
#include "game/menu/shell/menu_layout.h"

#include "game/core/ui/theme.h"

namespace game::menu_layout {

using namespace engine;

Label& AddText(Object& parent, std::string name, Vec2 size, Vec2 position, const TextStyle& style,
               std::string_view text) {
  Object& object = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(position);
  return object.Add<Label>(text, style);
}

Image& AddSprite(Object& parent, std::string name, std::string_view sprite, Vec2 position,
                 Vec2 size) {
  Object& object = parent.AddChild(std::move(name)).SetLocalPosition(position);
  Image& image = object.Add<Image>(&theme::UiSprite(sprite));
  // Only the width decides: {0, 0} and {0, 50} both give the sprite its own size.
  if (size.x > 0) {
    object.SetSize(size);
  } else {
    image.SetNativeSize();
  }
  return image;
}

Image& AddIcon(Object& parent, std::string name, std::string_view sprite, Vec2 size,
               Vec2 position) {
  Image& image = parent.AddChild(std::move(name))
                     .SetSize(size)
                     .SetLocalPosition(position)
                     .Add<Image>(&theme::UiSprite(sprite));
  image.KeepAspect().SetCatchesPointer(false);
  return image;
}

Button& AddButton(Object& parent, std::string name, std::string_view sprite, Vec2 size,
                  Vec2 position) {
  Object& object = parent.AddChild(std::move(name)).SetSize(size).SetLocalPosition(position);
  object.Add<Image>(&theme::UiSprite(sprite));
  Button& button = object.Add<Button>();
  // The grey sprite follows the name's prefix: "SmallButton_Blue" turns to "SmallButton_Grey",
  // while "Button_Blue" turns to "Button_Grey".
  const bool small = sprite.starts_with("Small");
  button.SetDisabledSprite(&theme::UiSprite(small ? "SmallButton_Grey" : "Button_Grey"));
  return button;
}

Object& AddAlert(Object& parent, Vec2 position) {
  Image& alert = AddSprite(parent, "Alert", "Icon_Alert", position);
  alert.SetCatchesPointer(false);
  // Starts hidden, so whoever owns the badge has to switch it on.
  alert.object().SetActive(false);
  return alert.object();
}

}  // namespace game::menu_layout
