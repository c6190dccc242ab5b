#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/input/pointer_handler.h"

namespace bots {

/// Something on the screen that a finger can reach now: a handler of presses or drags that the
/// real hit testing would give a press at `point`, so nothing covers it there.
struct ScreenTarget {
  engine::Vec2 point{0};
  /// The screen's rectangle around the handler's object, whose other points may be covered.
  engine::Rect area;
  engine::Ref<engine::PointerHandler> handler;
  bool takesPresses = false;
  bool takesDrags = false;
  /// The path of the handler's object, which names the target across frames.
  std::string path;
};

/// Lists what a player could tap or drag on the screen as it stands, so that a bot's fingers go
/// where something happens rather than on empty background.
class ScreenTargets {
 public:
  /// Every reachable handler, in the order of the hierarchy. A button that is not interactable is
  /// left out, since a press on it does nothing.
  static std::vector<ScreenTarget> Find();
};

}  // namespace bots
