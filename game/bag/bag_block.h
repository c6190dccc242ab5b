#pragma once

#include <map>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "game/core/config/records.h"

namespace game {

/// A footprint: cell offsets (columns right, rows up) from the item's origin cell. The smallest x
/// and the smallest y are 0, so the origin is the lower left corner of the bounding box.
using BlockShape = std::vector<glm::ivec2>;

/// The eleven footprints an item can have, each in its directions. Shapes never turn in play; an
/// equipment's direction comes from its table record, a bag piece's from its template.
class BagBlock {
 public:
  enum EBlockType { N1x1 = 1, N1x2, N1x3, N2x2, N2x3, C, L, J, S, Z, T };

  /// Every type with its shapes, one per direction, in the order placement walks their cells.
  static const std::map<EBlockType, std::vector<BlockShape>>& blockCellDelts();

  /// The shape of that direction, taken modulo the type's number of directions. Throws for a type
  /// that has no shapes.
  static const BlockShape& GetBlockDelts(EBlockType type, int dir);
  /// A table footprint code is the type x 10 + the direction.
  static std::pair<EBlockType, int> ConfigBlockInfo(cfg::EBagBlock code);
  /// From the shape's visual centre to the centre of its origin cell, in cells.
  static glm::vec2 MinCellDeltToCenter(const BlockShape& shape);
};

}  // namespace game
