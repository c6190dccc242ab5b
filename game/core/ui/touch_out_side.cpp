/*
 * Checks each frame for a new press and signals when it misses the rectangle; holding does not
 * repeat it.
 */
#include "game/core/ui/touch_out_side.h"

#include "engine/input/input.h"
#include "game/core/ui/extends_engine_api.h"

namespace game {

using namespace engine;

void TouchOutSide::OnFrame() {
  if (Input::pressedThisFrame() && !ExtendsEngineAPI::Contains(object(), Input::position()))
    onTouchOutside.Emit();
}

}  // namespace game
