#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace engine {

class Renderer;

/// What an object inherits from those above it while the scene is drawn or searched for a hit.
struct ViewState {
  /// From the object's own space to the output: pixels when drawing, screen points when searching.
  Affine matrix;
  /// The object's rectangle, in its own space.
  Rect rect;
  /// The size of one canvas unit in this part of the scene: 1 on a canvas, less in the world.
  float unit = 1;
  Color tint;
  /// Only what lies inside `clip` and outside `hole` is seen or hit. Both are in output space.
  Rect clip;
  Rect hole;
  bool drawing = false;
  bool interactable = true;
  bool blocksPointer = true;
};

/// A component that has a say in how its object is laid out, drawn or hit. These hooks run while
/// the hierarchy is being walked, so they must not change it.
class Visual : public Component {
 public:
  /// Places the object's children, after each of them has arranged its own.
  virtual void Arrange() {}
  /// Changes the state for the object and everything below it.
  virtual void Restrict(ViewState&) const {}
  virtual void Draw(Renderer&, const ViewState&) {}
  /// Whether a pointer inside the object's rectangle stops here.
  virtual bool catchesPointer() const { return false; }
};

}  // namespace engine
