#pragma once

#include "engine/scene/visual.h"

namespace engine {

struct LayoutOptions {
  /// Between columns and between rows.
  Vec2 spacing{0};
  Margins padding;
  /// Where the children stand in the room that is left over: (0, 1) is top left.
  Vec2 align{0.5f};
  /// Whether the object takes the size that its children need.
  bool fitsWidth = false;
  bool fitsHeight = false;
};

/// Places the active children of its object every frame. Their scale plays no part, so a child can
/// pop in without pushing the others.
class Layout : public Visual {
 public:
  LayoutOptions options;

 protected:
  explicit Layout(const LayoutOptions& initial) : options(initial) {}

  /// Fits the object if asked to, and returns where children of that total size go in it.
  Rect PlaceBlock(Vec2 size);
  void ArrangeLine(int axis);
};

/// From left to right, each child at its own size.
class RowLayout : public Layout {
 public:
  explicit RowLayout(const LayoutOptions& initial = {}) : Layout(initial) {}
  void Arrange() override { ArrangeLine(0); }
};

/// From top to bottom, each child at its own size.
class ColumnLayout : public Layout {
 public:
  explicit ColumnLayout(const LayoutOptions& initial = {}) : Layout(initial) {}
  void Arrange() override { ArrangeLine(1); }
};

/// Rows of equal cells from the top down, as many across as the object's width allows. Each child
/// takes the size of a cell.
class GridLayout : public Layout {
 public:
  explicit GridLayout(Vec2 cell, const LayoutOptions& initial = {})
      : Layout(initial), cellSize(cell) {}
  void Arrange() override;

  Vec2 cellSize;
  /// Whether a last row that is not full stands in the block as the block stands in the object
  /// (in the middle, by default), rather than at its left.
  bool alignsShortRow = false;
};

}  // namespace engine
