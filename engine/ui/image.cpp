/*
 * Draws a sprite as one quad, or as nine when it has a border, or a plain rectangle without any
 * sprite. The setters only store what Draw reads later, apart from SetNativeSize, which resizes
 * the object at once. Draw settles the area first, then the filled part of it, and cuts each slice
 * to that part.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <array>

#include "engine/draw/renderer.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

/// Where a rectangle is cut into nine: its two corners and the two of its middle part.
using Cuts = std::array<Vec2, 4>;

Cuts Cut(const Rect& rect, const Margins& border, Vec2 scale) {
  return {rect.min, rect.min + Vec2(border.left, border.bottom) * scale,
          rect.max - Vec2(border.right, border.top) * scale, rect.max};
}

Rect Slice(const Cuts& cuts, size_t column, size_t row) {
  return {{cuts[column].x, cuts[row].y}, {cuts[column + 1].x, cuts[row + 1].y}};
}

/// Borders that are too thick for `size` all shrink alike, so that round corners stay round.
float BorderScale(const Margins& border, Vec2 size) {
  // A border that fits gives 1. Borders of 40 by 40 in a size of 20 by 100 give (0.5, 1), and the
  // smaller one, 0.5, applies to both axes.
  const Vec2 room = size / glm::max(border.total(), size);
  return std::min(room.x, room.y);
}

}  // namespace

Image::Image(const Sprite* sprite, Color color) : sprite_(sprite) { SetColor(color); }

// The flag tells this image from one whose sprite is null, which Draw skips.
Image::Image(Color color) : plain_(true) { SetColor(color); }

Image& Image::SetSprite(const Sprite* sprite) {
  sprite_ = sprite;
  return *this;
}

Image& Image::SetOverrideSprite(const Sprite* sprite) {
  overrideSprite_ = sprite;
  return *this;
}

Image& Image::SetNativeSize() {
  // Goes by sprite_ even while an override is shown, and leaves the size alone when there is none.
  if (sprite_) object().SetSize(sprite_->size());
  return *this;
}

Image& Image::KeepAspect() {
  keepsAspect_ = true;
  return *this;
}

Image& Image::SetFill(float fill) {
  fill_ = fill > 0 ? std::min(fill, 1.0f) : 0;  // Not std::clamp, which lets 0 / 0 through.
  return *this;
}

Image& Image::SetFillFrom(FillFrom side) {
  fillFrom_ = side;
  return *this;
}

Image& Image::SetCatchesPointer(bool catches) {
  catchesPointer_ = catches;
  return *this;
}

void Image::Draw(Renderer& renderer, const ViewState& state) {
  const Sprite* sprite = overrideSprite_ ? overrideSprite_ : sprite_;
  const Color tint = color() * state.tint;
  Rect area = state.rect;
  // Leaving here also keeps the divisions by the area's size below from meeting a zero.
  if (area.empty()) return;
  if (!sprite) {
    if (plain_) renderer.drawList().AddQuad(nullptr, state.matrix, FilledPart(area), {}, tint);
    return;
  }
  if (keepsAspect_) {
    // A sprite of 100 by 50 in 300 by 100 has room for (3, 2), so it is drawn at twice its size,
    // 200 by 100, in the middle.
    const Vec2 room = area.size() / sprite->size();
    area = Rect::Around(area.center(), sprite->size() * std::min(room.x, room.y));
  }

  const Rect filled = FilledPart(area);
  const auto drawSlice = [&](const Rect& slice, const Rect& uv) {
    const Rect part = slice.Intersection(filled);
    if (part.empty()) return;
    // A slice that is cut short shows the matching fraction of its texture, so a partial fill
    // hides some of the picture and does not squeeze it.
    const auto uvAt = [&](Vec2 point) { return uv.At((point - slice.min) / slice.size()); };
    renderer.DrawQuad(*sprite->texture, state.matrix, part, {uvAt(part.min), uvAt(part.max)}, tint);
  };
  if (sprite->border.total() == Vec2(0)) return drawSlice(area, sprite->uv);

  const Cuts cuts = Cut(area, sprite->border, Vec2(BorderScale(sprite->border, area.size())));
  // These cuts take the border at full thickness, so a corner that was shrunk on screen still
  // shows its whole picture.
  const Cuts uvCuts = Cut(sprite->uv, sprite->border, sprite->uv.size() / sprite->size());
  for (size_t row = 0; row < 3; ++row) {
    for (size_t column = 0; column < 3; ++column) {
      drawSlice(Slice(cuts, column, row), Slice(uvCuts, column, row));
    }
  }
}

Rect Image::FilledPart(Rect area) const {
  // At a fill of 0.25, a width of 200 loses 150 from the right. Filling from the top raises the
  // lower edge instead, as y points up.
  const Vec2 hidden = area.size() * (1 - fill_);
  if (fillFrom_ == FillFrom::Left) area.max.x -= hidden.x;
  if (fillFrom_ == FillFrom::Top) area.min.y += hidden.y;
  return area;
}

}  // namespace engine
