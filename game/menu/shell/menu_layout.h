#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

/// Small builders that the menu's layouts share, so that its pages are put together alike.
namespace game::menu_layout {

/// How far the energy countdown, under the resource bar, reaches down into the top of a page: a
/// page whose content scrolls up to its top edge keeps this much room free.
inline constexpr float UNDER_RES_BAR = 50;

/// A text box at a position of its parent.
engine::Label& AddText(engine::Object& parent, std::string name, engine::Vec2 size,
                       engine::Vec2 position, const engine::TextStyle& style,
                       std::string_view text = {});
/// An interface sprite at its own size, or at `size` when one is given.
engine::Image& AddSprite(engine::Object& parent, std::string name, std::string_view sprite,
                         engine::Vec2 position, engine::Vec2 size = {0, 0});
/// An interface sprite fitted into a box of `size` without stretching, that lets pointers through:
/// an icon on a card or button.
engine::Image& AddIcon(engine::Object& parent, std::string name, std::string_view sprite,
                       engine::Vec2 size, engine::Vec2 position);
/// A nine-slice button; its grey sprite is what it shows while greyed out.
engine::Button& AddButton(engine::Object& parent, std::string name, std::string_view sprite,
                          engine::Vec2 size, engine::Vec2 position);
/// The red badge of a button or tab, hidden.
engine::Object& AddAlert(engine::Object& parent, engine::Vec2 position);

}  // namespace game::menu_layout
