#pragma once

#include "engine/scene/visual.h"

namespace engine {

/// Fades an object with everything below it, and decides how they answer the pointer.
class CanvasGroup : public Visual {
 public:
  float alpha() const { return alpha_; }
  void SetAlpha(float alpha) { alpha_ = alpha; }

  /// Without this they still stop the pointer, but take no events.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }

  /// Without this the pointer passes through them. Being transparent does not do that.
  void SetBlocksPointer(bool blocks) { blocksPointer_ = blocks; }

  void Restrict(ViewState& state) const override {
    state.tint.a *= alpha_;
    state.interactable &= interactable_;
    state.blocksPointer &= blocksPointer_;
  }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksPointer_ = true;
};

}  // namespace engine
