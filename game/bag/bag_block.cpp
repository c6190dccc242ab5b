/*
 * Looks up an item's footprint by type and direction in one table that is built on first use and
 * then shared. ConfigBlockInfo splits a configured code into the pair that GetBlockDelts takes.
 * The references handed out point into the table and stay valid while the program runs.
 */
#include "game/bag/bag_block.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/core.h>

namespace game {

// A shape need not cover its own origin: C in direction 2 has no cell at (0, 0).
const std::map<BagBlock::EBlockType, std::vector<BlockShape>>& BagBlock::blockCellDelts() {
  // A constant table, the same in every run.
  static const std::map<EBlockType, std::vector<BlockShape>> TABLE = {
      {N1x1, {{{0, 0}}}},
      {N1x2, {{{0, 0}, {0, 1}}, {{0, 0}, {1, 0}}}},
      {N1x3, {{{0, 0}, {0, 1}, {0, 2}}, {{0, 0}, {1, 0}, {2, 0}}}},
      {N2x2, {{{0, 0}, {0, 1}, {1, 0}, {1, 1}}}},
      {N2x3,
       {{{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {C,
       {{{0, 0}, {0, 1}, {1, 0}},
        {{0, 0}, {1, 0}, {1, 1}},
        {{0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 1}}}},
      {L,
       {{{0, 0}, {0, 1}, {0, 2}, {1, 0}},
        {{0, 0}, {1, 0}, {2, 0}, {2, 1}},
        {{0, 2}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {0, 1}, {1, 1}, {2, 1}}}},
      {J,
       {{{0, 0}, {1, 0}, {1, 1}, {1, 2}},
        {{2, 0}, {0, 1}, {1, 1}, {2, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 2}},
        {{0, 0}, {1, 0}, {2, 0}, {0, 1}}}},
      {S, {{{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}}},
      {Z, {{{1, 0}, {2, 0}, {0, 1}, {1, 1}}, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}}},
      {T,
       {{{0, 0}, {1, 0}, {2, 0}, {1, 1}},
        {{0, 1}, {1, 0}, {1, 1}, {1, 2}},
        {{1, 0}, {0, 1}, {1, 1}, {2, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}}}},
  };
  return TABLE;
}

const BlockShape& BagBlock::GetBlockDelts(EBlockType type, int dir) {
  const auto found = blockCellDelts().find(type);
  // A negative direction is refused here, because the cast to size_t below would turn it into a
  // huge index and pick some shape without notice.
  if (found == blockCellDelts().end() || dir < 0) {
    throw std::out_of_range(
        fmt::format("no footprint of type {} and direction {}", static_cast<int>(type), dir));
  }
  const std::vector<BlockShape>& shapes = found->second;
  // N1x2 has two shapes, so direction 3 gives the second one, two cells side by side.
  return shapes[static_cast<size_t>(dir) % shapes.size()];
}

std::pair<BagBlock::EBlockType, int> BagBlock::ConfigBlockInfo(cfg::EBagBlock code) {
  const int value = static_cast<int>(code);
  // 62 gives type 6, which is C, and direction 2. Nothing is checked here; an unknown type throws
  // in GetBlockDelts.
  return {static_cast<EBlockType>(value / 10), value % 10};
}

glm::vec2 BagBlock::MinCellDeltToCenter(const BlockShape& shape) {
  // Relies on the smallest offsets being 0. A shape two wide and three high has a most of (1, 2)
  // and gives (-0.5, -1).
  glm::ivec2 most{0};
  for (const glm::ivec2& delt : shape) most = glm::max(most, delt);
  return {-most.x * 0.5f, -most.y * 0.5f};
}

}  // namespace game
