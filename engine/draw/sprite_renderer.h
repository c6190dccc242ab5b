#pragma once

#include "engine/draw/graphic.h"
#include "engine/draw/sprite.h"

namespace engine {

/// Draws a sprite at its own size, with its origin on the object's.
class SpriteRenderer : public Graphic {
 public:
  explicit SpriteRenderer(const Sprite* sprite = nullptr) : sprite_(sprite) {}

  const Sprite* sprite() const { return sprite_; }
  void SetSprite(const Sprite* sprite) { sprite_ = sprite; }

  void Draw(Renderer& renderer, const ViewState& state) override;

 private:
  const Sprite* sprite_;
};

}  // namespace engine
