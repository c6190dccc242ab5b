/*
 * Turns angles into unit vectors, inverts affine maps and finds the rectangle around a mapped one.
 */
#include "engine/core/math.h"

#include <cmath>

#include <glm/trigonometric.hpp>

namespace engine {

Vec2 Direction(float degrees) {
  const float radians = glm::radians(degrees);
  return {std::cos(radians), std::sin(radians)};
}

Affine Affine::Inverse() const {
  if (!invertible()) return {};
  Affine inverse{Vec2(y.y, -x.y) / determinant(), Vec2(-y.x, x.x) / determinant()};
  // The origin is still zero here, so this product applies only the inverted axes.
  inverse.origin = -(inverse * origin);
  return inverse;
}

Rect Affine::Bounds(const Rect& rect) const {
  const Vec2 size = rect.size();
  return Rect::Around(*this * rect.center(), glm::abs(x * size.x) + glm::abs(y * size.y));
}

}  // namespace engine
