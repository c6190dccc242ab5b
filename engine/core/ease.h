/*
 * Maps even progress to a shaped one; every curve starts at 0 and ends at 1.
 */
#pragma once

namespace engine {

enum class Ease { Linear, InQuad, OutQuad, Smooth, OutBack, Step };

/// Shapes a progress `t` that runs from 0 to 1.
constexpr float Eased(Ease ease, float t) {
  constexpr float OVERSHOOT = 1.70158f;
  const float left = 1 - t;
  switch (ease) {
    case Ease::Linear:
      break;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - left * left;
    case Ease::Smooth:
      return t * t * (3 - 2 * t);
    case Ease::OutBack:
      // Passes 1 on the way: `t` = 0.5 gives about 1.09.
      return 1 + left * left * (OVERSHOOT - (OVERSHOOT + 1) * left);
    case Ease::Step:
      // Holds the old value until the next key is reached.
      return t < 1 ? 0 : 1;
  }
  return t;
}

}  // namespace engine
