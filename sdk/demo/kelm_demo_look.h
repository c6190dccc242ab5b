#pragma once

#include <string>
#include <string_view>

#include "engine/draw/sprite.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

/// How the demonstration screens look: the app's interface atlas and lettering, so that they sit
/// beside its own screens. The SDK cannot reach the game's theme, so the few pieces it needs are
/// here.
namespace Kelm::demo_look {

inline constexpr engine::Color INK = engine::Color::Hex(0x2b2040);
inline constexpr float MIN_TEXT_SIZE = 34;

/// White with the ink outline; it shrinks to fit its box.
constexpr engine::TextStyle Text(float size) {
  return {.size = size, .minSize = MIN_TEXT_SIZE, .outline = size * 0.11f, .outlineColor = INK};
}

/// A sprite of the interface atlas; throws when there is none of that name.
const engine::Sprite& Sprite(std::string_view name);

/// A label that fills a new child of `parent`.
engine::Label& AddText(engine::Object& parent, std::string name, engine::Vec2 size,
                       engine::Vec2 position, const engine::TextStyle& style,
                       std::string_view text = {});

/// A nine-slice button of the atlas ("Button_Blue" and so on) named after the operation that it
/// runs, with a caption over its face.
engine::Button& AddButton(engine::Object& parent, std::string name, std::string_view sprite,
                          std::string_view caption, engine::Vec2 size);

/// A titled group `width` wide: the header band, then a grid of buttons, two to a row. Returns
/// the grid, to which the caller adds the buttons.
engine::Object& AddGroup(engine::Object& parent, std::string name, std::string_view title,
                         float width);
/// The size of a button in a group that wide.
engine::Vec2 CellOf(float width);

}  // namespace Kelm::demo_look
