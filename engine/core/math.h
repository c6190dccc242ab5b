#pragma once

#include <cstdint>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

using Vec2 = glm::vec2;

/// An axis-aligned rectangle. It holds the points on its `min` edges, not those on its `max` edges.
struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  static Rect FromSize(Vec2 corner, Vec2 size) { return {corner, corner + size}; }
  static Rect Around(Vec2 center, Vec2 size) { return FromSize(center - size * 0.5f, size); }

  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool empty() const { return max.x <= min.x || max.y <= min.y; }

  /// The point that lies the given fractions of the way from `min` to `max`.
  Vec2 At(Vec2 fraction) const { return min + size() * fraction; }
  bool Contains(Vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
  Rect Intersection(const Rect& other) const {
    return {glm::max(min, other.min), glm::min(max, other.max)};
  }

  bool operator==(const Rect&) const = default;
};

/// A distance from each side of a rectangle.
struct Margins {
  float left = 0;
  float top = 0;
  float right = 0;
  float bottom = 0;

  Vec2 total() const { return {left + right, top + bottom}; }
  Rect Shrink(const Rect& rect) const {
    return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)};
  }
};

struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  static constexpr Color Bytes(int r, int g, int b, float a = 1) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
  }
  static constexpr Color Hex(uint32_t rgb, float a = 1) {
    return Bytes((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff, a);
  }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  bool operator==(const Color&) const = default;
};

/// The unit vector at `degrees`, counter-clockwise from the x axis.
Vec2 Direction(float degrees);

/// A map from one 2D space to another, given by where it takes the two axes and the origin.
struct Affine {
  Vec2 x{1, 0};
  Vec2 y{0, 1};
  Vec2 origin{0};

  /// Scales, turns the x axis to the unit vector `right`, then moves to `position`.
  static Affine Compose(Vec2 position, Vec2 right, Vec2 scale) {
    return {right * scale.x, Vec2(-right.y, right.x) * scale.y, position};
  }

  Vec2 operator*(Vec2 p) const { return x * p.x + y * p.y + origin; }
  Affine operator*(const Affine& o) const {
    return {x * o.x.x + y * o.x.y, x * o.y.x + y * o.y.y, *this * o.origin};
  }
  Affine Scaled(float factor) const { return {x * factor, y * factor, origin}; }

  /// False when the map squashes the plane flat, as a scale of zero does.
  bool invertible() const { return determinant() != 0; }
  /// The identity for a map that is not invertible.
  Affine Inverse() const;
  /// The smallest rectangle around the image of `rect`.
  Rect Bounds(const Rect& rect) const;

 private:
  float determinant() const { return x.x * y.y - x.y * y.x; }
};

}  // namespace engine
