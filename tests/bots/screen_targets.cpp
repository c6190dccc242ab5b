/*
 * Finds the points where a finger would reach something, by asking the view's hit testing rather
 * than going by where objects lie. Find walks the pointer handlers below the stage's current top,
 * tries up to five points in each one's rectangle, and keeps the first at which that very handler
 * would answer. ScreenPointOf gives the point in screen coordinates, and ReachedAt the handler
 * that a press or a drag there would go to. Nothing is kept between calls, so a list describes the
 * screen only as it stood when it was made.
 */
#include "tests/bots/screen_targets.h"

#include <array>

#include "engine/core/screen.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/stage.h"
#include "engine/scene/view.h"
#include "engine/ui/button.h"

namespace bots {

using namespace engine;

namespace {

Vec2 ScreenPointOf(const Object& object, Vec2 fraction) {
  const Vec2 world = object.LocalToWorld() * object.rect().At(fraction);
  // What lies under a Canvas is already in screen units; the rest goes through the camera's
  // transform.
  return object.FindAbove<Canvas>() ? world : Camera::WORLD_TO_SCREEN * world;
}

/// The handler that a press at `point` would reach, as `Input` chooses it.
const PointerHandler* ReachedAt(Vec2 point, bool drags) {
  const View::Hit hit = View::Pick(point);
  if (!hit.interactable) return nullptr;
  // Climbs from the object hit to its parents, so a press on a label inside a button counts as the
  // button's.
  for (const Object* object = hit.object; object; object = object->parent()) {
    for (Visual* visual : object->visuals()) {
      const auto* handler = dynamic_cast<const PointerHandler*>(visual);
      if (handler && handler->shown() && (drags ? handler->takesDrags() : handler->takesPresses()))
        return handler;
    }
  }
  return nullptr;
}

}  // namespace

std::vector<ScreenTarget> ScreenTargets::Find() {
  // The middle first; a child that takes the pointer there may leave a corner free.
  static constexpr std::array<Vec2, 5> FRACTIONS = {
      {{0.5f, 0.5f}, {0.25f, 0.25f}, {0.75f, 0.75f}, {0.25f, 0.75f}, {0.75f, 0.25f}}};
  std::vector<ScreenTarget> found;
  for (const Ref<PointerHandler>& handler : Stage::Current().top().FindAllBelow<PointerHandler>()) {
    const Object& object = handler->object();
    if (!handler->shown() || !object.activeInHierarchy()) continue;
    if (const auto* button = dynamic_cast<const Button*>(handler.get());
        button && !button->interactable())
      continue;
    for (const Vec2 fraction : FRACTIONS) {
      const Vec2 point = ScreenPointOf(object, fraction);
      if (!Screen::AREA.Contains(point)) continue;
      const bool presses = handler->takesPresses() && ReachedAt(point, false) == handler.get();
      const bool drags = handler->takesDrags() && ReachedAt(point, true) == handler.get();
      if (!presses && !drags) continue;
      // Grown over all four corners, as a turned or mirrored object may have any of them as its
      // lowest.
      Rect area{ScreenPointOf(object, {0, 0}), ScreenPointOf(object, {0, 0})};
      for (const Vec2 corner : {Vec2(0, 1), Vec2(1, 0), Vec2(1, 1)}) {
        const Vec2 at = ScreenPointOf(object, corner);
        area = {glm::min(area.min, at), glm::max(area.max, at)};
      }
      found.push_back({.point = point,
                       .area = area.Intersection(Screen::AREA),
                       .handler = handler,
                       .takesPresses = presses,
                       .takesDrags = drags,
                       .path = object.Path()});
      break;
    }
  }
  return found;
}

}  // namespace bots
