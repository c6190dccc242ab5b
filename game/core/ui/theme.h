#pragma once

#include <string_view>

#include "engine/draw/sprite.h"
#include "engine/scene/object.h"
#include "engine/text/text_layout.h"

/// The colours, lettering and common pieces that give every screen one look.
namespace game::theme {

inline constexpr engine::Color INK = engine::Color::Hex(0x2b2040);
inline constexpr float MIN_TEXT_SIZE = 34;

/// White with the ink outline; it shrinks to fit its box.
constexpr engine::TextStyle Text(float size) {
  return {.size = size, .minSize = MIN_TEXT_SIZE, .outline = size * 0.11f, .outlineColor = INK};
}

/// How small an amount may shrink: a count grows without bound, and a seven-digit one must still
/// fit its box rather than run over what stands beside it.
inline constexpr float MIN_AMOUNT_SIZE = 24;

/// `Text` for a number that grows without bound: it shrinks further to fit its box.
constexpr engine::TextStyle Amount(float size) {
  engine::TextStyle style = Text(size);
  style.minSize = MIN_AMOUNT_SIZE;
  return style;
}

/// A sprite of the interface atlas; throws when there is none of that name.
const engine::Sprite& UiSprite(std::string_view name);

/// Adds the blue backdrop of the menus, with rays that turn slowly about a point of `screen`.
void AddSkyBackdrop(engine::Object& screen, engine::Vec2 rayCenter);

}  // namespace game::theme
