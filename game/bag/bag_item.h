#pragma once

#include <vector>

#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "game/bag/bag_block.h"

namespace game {

/// Anything that can be dragged on the bag screen: an equipment piece, a loose piece of bag, or the
/// bag itself. It knows its footprint and the grid cells it covers, or covered last.
class BagItem : public engine::Component {
 public:
  BlockShape blockDelts;
  /// From the shape's visual centre to the centre of its origin cell, in cells.
  glm::vec2 minDelt2Center{0};
  std::vector<int> cellIndexList;
  /// Columns the shape spans; the shelf lays items out by it.
  int cellWidth = 1;
  /// Rows the shape spans; the shelf shrinks a tall item to its height.
  int cellHeight = 1;

  void Init(const BlockShape& shape);

  /// Where the item is drawn: its local position in its parent.
  virtual engine::Vec2 CenterOfView() const;
  /// The middle of the bounding box of its cells' centres, in grid-local coordinates.
  engine::Vec2 CenterOfCell() const;
  virtual bool CheckTouchIn(engine::Vec2 screenPoint) const;

  /// Lifts it in front of its siblings and stands it upright at its full size.
  void SetPicked();
};

/// A piece of bag: one image for each of its cells.
class BagPart : public BagItem {
 public:
  /// How much of a held piece shows; the rest lets the colours of the cells under it through.
  static constexpr float HELD_ALPHA = 0.55f;

  std::vector<engine::Ref<engine::Image>> icons;

  /// Whether the point lies on one of its cells.
  bool CheckTouchIn(engine::Vec2 screenPoint) const override;
  /// A held piece covers the very cells that say whether it may lie there, so it lets them show.
  void SetHeld(bool held);
};

/// A loose piece of bag offered on the shelf, which joins the bag when laid beside it.
class BagPartTemplate : public BagPart {
 public:
  /// What the shelf needs to know of a kind of piece before it makes one.
  struct Setup {
    BagBlock::EBlockType type = BagBlock::N1x1;
    int dir = 0;
    /// Its share of the draws among the kinds of piece.
    int weight = 1;
    /// Laying it down takes a rewarded advertisement.
    bool ad = false;
  };

  /// The marker of a piece that takes an advertisement; null on any other.
  engine::Ref<engine::Object> ad;
  BagBlock::EBlockType type = BagBlock::N1x1;
  int dir = 0;
  int weight = 1;

  /// Builds a piece of this kind: one cell image per cell, and the marker when it takes one.
  static engine::Template Build(const Setup& setup);

 protected:
  void OnCreated() override;
};

}  // namespace game
