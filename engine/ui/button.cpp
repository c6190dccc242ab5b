#include "engine/ui/button.h"

namespace engine {

void Button::Restrict(ViewState& state) const {
  constexpr Affine SINK{.origin = {0, -6}};
  constexpr Color SHADE{0.88f, 0.88f, 0.92f};
  // Only the picture sinks, so a press at the upper edge stays on the button.
  if (!state.drawing || !sinks_ || !interactable_ || holders_ == 0) return;
  state.matrix = state.matrix * SINK;
  state.tint = state.tint * SHADE;
}

void Button::OnClick(const PointerEvent&) {
  if (interactable_) onClick.Emit();
}

}  // namespace engine
