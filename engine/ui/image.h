#pragma once

#include "engine/draw/graphic.h"
#include "engine/draw/sprite.h"

namespace engine {

/// Stretches a sprite over its object's rectangle; a sprite with a border keeps its corners.
class Image : public Graphic {
 public:
  enum class FillFrom { Left, Top };

  /// Without a sprite it draws nothing.
  explicit Image(const Sprite* sprite = nullptr, Color color = {});
  /// A plain rectangle.
  explicit Image(Color color);

  const Sprite* sprite() const { return sprite_; }
  Image& SetSprite(const Sprite* sprite);
  /// Shown in the sprite's place for as long as it is set.
  const Sprite* overrideSprite() const { return overrideSprite_; }
  Image& SetOverrideSprite(const Sprite* sprite);

  /// Gives the object the sprite's own size.
  Image& SetNativeSize();
  /// Draws the sprite as large as fits the rectangle, without distorting it.
  Image& KeepAspect();

  /// The fraction of the image that is shown, from 0 to 1.
  float fill() const { return fill_; }
  Image& SetFill(float fill);
  Image& SetFillFrom(FillFrom side);

  /// An image stops the pointer unless it is told otherwise.
  Image& SetCatchesPointer(bool catches);
  bool catchesPointer() const override { return catchesPointer_; }

  void Draw(Renderer& renderer, const ViewState& state) override;

 private:
  Rect FilledPart(Rect area) const;

  const Sprite* sprite_ = nullptr;
  const Sprite* overrideSprite_ = nullptr;
  float fill_ = 1;
  FillFrom fillFrom_ = FillFrom::Left;
  bool plain_ = false;
  bool keepsAspect_ = false;
  bool catchesPointer_ = true;
};

}  // namespace engine
