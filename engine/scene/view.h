#pragma once

#include <vector>

#include "engine/core/service.h"
#include "engine/scene/object.h"

namespace engine {

/// Walks the active objects from back to front: to lay them out, to draw them, and to find the one
/// under a pointer.
class View : public Service<View> {
 public:
  struct Hit {
    Object* object = nullptr;
    bool interactable = false;
  };

  /// Lays out `object` and all below it now. The frame loop does so for everything before drawing.
  static void Arrange(Object& object);
  /// The frontmost object that catches a pointer at a screen point.
  static Hit Pick(Vec2 point);

  void Draw(Renderer& renderer, const Affine& screenToPixels);

 private:
  struct Sorted {
    int order;
    float depth;
    int index;
    Object* object;

    auto operator<=>(const Sorted&) const = default;
  };

  template <class F>
  void WalkRoots(const Affine& screenToOutput, bool drawing, F visit);
  template <class F>
  void Walk(Object& object, ViewState state, F& visit);

  // Nested walks stack their siblings on this, so sorting allocates nothing.
  std::vector<Sorted> sorted_;
};

}  // namespace engine
