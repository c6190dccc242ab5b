/*
 * Places active children in a line or a grid, working from sizes and never from scale. An
 * arrangement first measures the block that the children need, then has PlaceBlock fit the object
 * and position the block, and last puts each child's lower left corner in it. PlaceBlock has to
 * come before the placing, since it may change the rectangle that positions are taken from.
 */
#include "engine/ui/layouts.h"

#include <algorithm>

#include "engine/scene/view.h"

namespace engine {
namespace {

template <class F>
void ForEachActiveChild(const Object& object, F visit) {
  for (int i = 0; i < object.childCount(); ++i) {
    if (object.child(i).active()) visit(object.child(i));
  }
}

void PlaceCorner(Object& child, Vec2 bottomLeft) {
  // A rectangle of 100 by 40 around a middle pivot starts at (-50, -20), so a corner at (0, 0)
  // puts the child at (50, 20).
  child.SetLocalPosition(bottomLeft - child.rect().min);
}

float Span(int count, float size, float spacing) {
  return count > 0 ? static_cast<float>(count) * (size + spacing) - spacing : 0;
}

}  // namespace

Rect Layout::PlaceBlock(Vec2 size) {
  const Vec2 needed = size + options.padding.total();
  const Vec2 present = object().size();
  if (options.fitsWidth || options.fitsHeight) {
    object().SetSize(
        {options.fitsWidth ? needed.x : present.x, options.fitsHeight ? needed.y : present.y});
  }
  // Read after the resize. Where the object was fitted no room is left over, so align has no
  // effect in that direction.
  const Rect room = options.padding.Shrink(object().rect());
  return Rect::FromSize(room.min + (room.size() - size) * options.align, size);
}

void Layout::ArrangeLine(int axis) {
  const int across = 1 - axis;
  const float spacing = options.spacing[axis];
  Vec2 size(0);
  ForEachActiveChild(object(), [&](const Object& child) {
    size[axis] += child.size()[axis] + spacing;
    size[across] = std::max(size[across], child.size()[across]);
  });
  // Takes off the spacing counted after the last child, and keeps a line without children at 0.
  size[axis] = std::max(size[axis] - spacing, 0.0f);

  const Rect block = PlaceBlock(size);
  float used = 0;
  ForEachActiveChild(object(), [&](Object& child) {
    Vec2 corner = block.min + (size - child.size()) * options.align;
    // A column starts at the block's top edge, and the child's own height comes off because the
    // corner is its lower one.
    corner[axis] = axis == 0 ? block.min.x + used : block.max.y - used - child.size().y;
    PlaceCorner(child, corner);
    used += child.size()[axis] + spacing;
  });
}

void GridLayout::Arrange() {
  int count = 0;
  ForEachActiveChild(object(), [&](const Object&) { ++count; });
  const Vec2 spacing = options.spacing;
  // The floor of 1 keeps the division below from meeting a zero pitch.
  const Vec2 pitch = glm::max(cellSize + spacing, Vec2(1));
  const float width = object().size().x - options.padding.total().x;
  // The last column needs no spacing after it, so one is added to the width: 320 with cells of 100
  // and spacing of 10 gives 330.01 / 110, three columns. The 0.01 absorbs rounding.
  const int columns = std::max(static_cast<int>((width + spacing.x + 0.01f) / pitch.x), 1);
  const int rows = (count + columns - 1) / columns;

  const Rect block = PlaceBlock(
      {Span(std::min(count, columns), cellSize.x, spacing.x), Span(rows, cellSize.y, spacing.y)});
  const Vec2 firstCorner(block.min.x, block.max.y - cellSize.y);
  // Seven children in three columns make three rows, with one child in the last.
  const int lastRowCount = count - (rows - 1) * columns;
  const float shortRowShift =
      alignsShortRow ? static_cast<float>(columns - lastRowCount) * pitch.x * options.align.x : 0;
  int index = 0;
  ForEachActiveChild(object(), [&](Object& child) {
    if (child.size() != cellSize) View::Arrange(child.SetSize(cellSize));
    const int row = index / columns;
    // A single row is not shifted, because the block is then only as wide as that row.
    const float shift = rows > 1 && row == rows - 1 ? shortRowShift : 0;
    PlaceCorner(child, firstCorner + pitch * Vec2(index % columns, -row) + Vec2(shift, 0));
    ++index;
  });
}

}  // namespace engine
