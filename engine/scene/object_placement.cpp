/*
 * Stores an object's placement relative to its parent's rectangle and derives matrices and world
 * positions from it on demand. Setters that take a size, a local position or a world position
 * convert it with the parent's state at the time of the call, so the parent should be placed
 * first.
 */
#include "engine/scene/object.h"

namespace engine {

Object& Object::SetAnchors(Vec2 min, Vec2 max) {
  anchorMin_ = min;
  anchorMax_ = max;
  return *this;
}

Object& Object::Stretch(const Margins& margins) {
  // With a total of 40 across, a left margin of 10 and a pivot of 0.5, x becomes 10 + -40 * 0.5 =
  // -10. The pivot is read here, so set it before stretching.
  sizeDelta_ = -margins.total();
  anchoredPosition_ = Vec2(margins.left, margins.bottom) + sizeDelta_ * pivot_;
  return SetAnchors({0, 0}, {1, 1});
}

Object& Object::SetPivot(Vec2 pivot) {
  pivot_ = pivot;
  return *this;
}

Object& Object::SetSize(Vec2 size) {
  // Anchors apart already give part of the size: in a parent 200 wide with anchors at 0.25 and
  // 0.75, a size of 150 is stored as 150 - 200 * 0.5 = 50.
  sizeDelta_ = size - ParentRect().size() * (anchorMax_ - anchorMin_);
  return *this;
}

Object& Object::SetAnchoredPosition(Vec2 position) {
  anchoredPosition_ = position;
  return *this;
}

Object& Object::SetLocalPosition(Vec2 position) {
  return SetAnchoredPosition(position - AnchorIn(ParentRect()));
}

Vec2 Object::worldPosition() const { return LocalToWorld().origin; }

Object& Object::SetWorldPosition(Vec2 position) {
  return SetLocalPosition(ParentToWorld().Inverse() * position);
}

Object& Object::SetRotation(float degrees) {
  rotation_ = degrees;
  right_ = Direction(degrees);
  return *this;
}

float Object::worldRotation() const { return rotation_ + (parent_ ? parent_->worldRotation() : 0); }

Object& Object::SetScale(Vec2 scale) {
  scale_ = scale;
  return *this;
}

Affine Object::LocalToWorld() const { return ParentToWorld() * MatrixIn(ParentRect()); }

bool Object::Contains(Vec2 point) const {
  const Affine world = LocalToWorld();
  // An object scaled to zero has no inverse, so this test must come first.
  return world.invertible() && rect().Contains(world.Inverse() * point);
}

Rect Object::UnscaledWorldBounds() const {
  const Rect scaled = LocalToWorld().Bounds(rect());
  // The floor keeps a scale of zero from dividing by zero. Only the object's own scale is taken
  // out; those above it still count.
  const Vec2 scale = glm::max(glm::abs(scale_), Vec2(1e-6f));
  return Rect::Around(scaled.center(), scaled.size() / scale);
}

}  // namespace engine
