/*
 * Draws the sprite, if there is one, with the state's unit scaled into the matrix and its tint
 * multiplied into the colour.
 */
#include "engine/draw/sprite_renderer.h"

#include "engine/draw/renderer.h"

namespace engine {

void SpriteRenderer::Draw(Renderer& renderer, const ViewState& state) {
  if (sprite_) renderer.DrawSprite(*sprite_, state.matrix.Scaled(state.unit), color() * state.tint);
}

}  // namespace engine
