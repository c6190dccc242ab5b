/*
 * Walks the object tree from back to front and hands each object that can be seen or hit to a
 * callback, with the state gathered on the way down. WalkRoots sorts the roots and gives each a
 * starting state, and Walk narrows it level by level. Draw paints objects as they come, while Pick
 * keeps the last match, which is the frontmost. Arrange is a separate walk that goes children
 * first.
 */
#include "engine/scene/view.h"

#include <algorithm>
#include <array>
#include <limits>

#include "engine/application.h"
#include "engine/core/log.h"
#include "engine/draw/renderer.h"
#include "engine/scene/camera.h"
#include "engine/scene/canvas.h"
#include "engine/scene/stage.h"

namespace engine {
namespace {

// Sorts roots without a canvas behind the canvases and also marks them in WalkRoots, so no canvas
// may use this order.
constexpr int WORLD_ORDER = std::numeric_limits<int>::min();

/// The four rectangles that make up `area` without `hole`; some may be empty.
std::array<Rect, 4> Around(const Rect& hole, const Rect& area) {
  // A hole from (2, 2) to (4, 4) in an area from (0, 0) to (10, 10) gives full-width bands at y 0
  // to 2 and 4 to 10, and side bands at x 0 to 2 and 4 to 10 between them. They don't overlap, so
  // nothing translucent is painted twice.
  std::array<Rect, 4> bands = {{
      {area.min, {area.max.x, hole.min.y}},
      {{area.min.x, hole.max.y}, area.max},
      {{area.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
      {{hole.max.x, hole.min.y}, {area.max.x, hole.max.y}},
  }};
  // A hole that reaches past the area would make bands stick out of it.
  for (Rect& band : bands) band = band.Intersection(area);
  return bands;
}

void DrawVisuals(const Object& object, const ViewState& state, const Rect& clip,
                 Renderer& renderer) {
  renderer.drawList().SetClip(clip);
  for (Visual* visual : object.visuals()) {
    if (visual->shown()) Guarded([&] { visual->Draw(renderer, state); });
  }
}

}  // namespace

template <class F>
void View::WalkRoots(const Affine& screenToOutput, bool drawing, F visit) {
  const Object& top = Stage::Current().top();
  sorted_.clear();
  for (int i = 0; i < top.childCount(); ++i) {
    Object& root = top.child(i);
    if (const auto* canvas = root.TryGet<Canvas>()) {
      // The index breaks ties, so canvases of equal order keep their order as children.
      sorted_.push_back({canvas->order(), 0, i, &root});
    } else if (drawing) {
      // A search for a hit leaves these roots out.
      sorted_.push_back({WORLD_ORDER, 0, i, &root});
    }
  }
  std::ranges::sort(sorted_);

  for (size_t i = 0; i < sorted_.size(); ++i) {
    ViewState state{
        .matrix = screenToOutput, .clip = screenToOutput.Bounds(Screen::AREA), .drawing = drawing};
    if (sorted_[i].order == WORLD_ORDER) {
      state.matrix = screenToOutput * Camera::WORLD_TO_SCREEN;
      state.unit = 1 / Camera::CANVAS_UNITS_PER_WORLD_UNIT;
    }
    Walk(*sorted_[i].object, state, visit);
  }
}

template <class F>
void View::Walk(Object& object, ViewState state, F& visit) {
  if (!object.activeInHierarchy()) return;
  // Must come before the next line: the matrix depends on the parent's rectangle, which that line
  // overwrites.
  state.matrix = state.matrix * object.MatrixIn(state.rect);
  state.rect = object.RectIn(state.rect);
  for (const Visual* visual : object.visuals()) {
    if (visual->shown()) visual->Restrict(state);
  }
  // These two tests drop the whole subtree, so a child can't undo what Restrict decided above it.
  // They also guarantee the callback a matrix it can invert.
  if (!state.matrix.invertible() || state.clip.empty()) return;
  if (state.drawing ? state.tint.a <= 0 : !state.blocksPointer) return;
  visit(object, state);

  if (!object.sortsChildren()) {
    for (int i = 0; i < object.childCount(); ++i) Walk(object.child(i), state, visit);
    return;
  }
  const size_t first = sorted_.size();
  for (int i = 0; i < object.childCount(); ++i) {
    Object& child = object.child(i);
    // At equal depth order the higher child is drawn first, and so behind: y 5 gives -5, which
    // sorts before the -2 of y 2.
    sorted_.push_back({child.depthOrder(), -child.localPosition().y, i, &child});
  }
  std::sort(sorted_.begin() + static_cast<ptrdiff_t>(first), sorted_.end());
  // By index, as a nested walk may grow the vector; it cuts it back to its own start, so this
  // range stays whole.
  for (size_t i = first; i < sorted_.size(); ++i) Walk(*sorted_[i].object, state, visit);
  sorted_.resize(first);
}

void View::Arrange(Object& object) {
  for (int i = 0; i < object.childCount(); ++i) {
    // Asks for active() and not activeInHierarchy(), so a tree under an inactive parent can be
    // laid out too.
    if (object.child(i).active()) Arrange(object.child(i));
  }
  for (Visual* visual : object.visuals()) {
    if (visual->enabled()) Guarded([&] { visual->Arrange(); });
  }
}

View::Hit View::Pick(Vec2 point) {
  Hit hit;
  Current().WalkRoots({}, false, [&](Object& object, const ViewState& state) {
    const bool catches = std::ranges::any_of(object.visuals(), [](const Visual* visual) {
      return visual->shown() && visual->catchesPointer();
    });
    // The clip and the hole are in screen points, as the walk began with an identity matrix; the
    // rectangle is in the object's own space and needs the inverse.
    if (catches && state.clip.Contains(point) && !state.hole.Contains(point) &&
        state.rect.Contains(state.matrix.Inverse() * point) && Application::Runs(object)) {
      hit = {&object, state.interactable};
    }
  });
  return hit;
}

void View::Draw(Renderer& renderer, const Affine& screenToPixels) {
  WalkRoots(screenToPixels, true, [&](const Object& object, const ViewState& state) {
    // Skips this object only; its children are still visited and judged by their own layers.
    if (!Camera::Shows(object.layer())) return;
    if (state.hole.empty()) return DrawVisuals(object, state, state.clip, renderer);
    // Each Visual's Draw runs once per band here, so it must not count on one call a frame.
    for (const Rect& band : Around(state.hole, state.clip)) {
      DrawVisuals(object, state, band, renderer);
    }
  });
}

}  // namespace engine
