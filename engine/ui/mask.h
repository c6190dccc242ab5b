#pragma once

#include "engine/scene/visual.h"

namespace engine {

/// Limits what is seen and hit of an object, and of everything below it, to its rectangle.
class Mask : public Visual {
 public:
  void Restrict(ViewState& state) const override {
    state.clip = state.clip.Intersection(state.matrix.Bounds(state.rect));
  }
};

/// Cuts an object's rectangle out of everything below it. The pointer passes through the hole.
class InvertedMask : public Visual {
 public:
  void Restrict(ViewState& state) const override { state.hole = state.matrix.Bounds(state.rect); }
};

}  // namespace engine
