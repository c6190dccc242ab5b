/*
 * Two components that adjust their own object: one deactivates it on an animation event, the other
 * makes it taller once, at creation.
 */
#include "game/core/ui/small_widgets.h"

#include "engine/anim/animator.h"
#include "engine/core/screen.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

void AnimatorAutoHide::Hide() { object().SetActive(false); }

void AnimatorAutoHide::OnCreated() {
  if (Animator* animator = object().TryGet<Animator>())
    animator->On("Hide", *this, [this] { Hide(); });
}

void UnsafeScreenArea::OnCreated() {
  const float top = ExtendsEngineAPI::ScreenPointToLocal(object(), Screen::SIZE).y;
  const float safeTop = ExtendsEngineAPI::ScreenPointToLocal(object(), Screen::SAFE_AREA.max).y;
  // Both points are in local units: a top of 960 and a safe top of 900 add 60 to the height.
  if (top != safeTop) object().SetSize(object().size() + Vec2(0, top - safeTop));
}

}  // namespace game
