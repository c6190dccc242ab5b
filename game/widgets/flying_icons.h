#pragma once

#include "engine/flow/task.h"
#include "engine/ui/image.h"

namespace game {

/// Copies of an icon that burst out of a point, scatter, and fly into the icon: coins into a
/// counter. At most ten fly, one more each frame; each removes itself when it lands. Starting
/// stops when the icon is gone, which is how a scene being left ends it. `from` is a screen point:
/// the world position of an object on a canvas.
engine::Task FlyIcons(const engine::Tracked& owner, engine::Ref<engine::Image> target, int amount,
                      engine::Vec2 from);

/// A stat of a detail panel, a row with its value at "Bg/Value".
struct StatRow {
  /// Shows the row with a text.
  static void SetText(engine::Object& row, std::string_view text);
  /// Hides the row for a value that is not above 0; shows a value below 1 as a percentage and any
  /// other by its integer part.
  static void SetNumber(engine::Object& row, float value);
};

}  // namespace game
