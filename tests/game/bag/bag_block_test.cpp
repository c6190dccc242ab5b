/*
 * Checks the shapes of bag blocks and the arithmetic of the panel's grid, five columns by seven
 * rows of cells 146 wide. A table code becomes a type and a direction, these select a list of cell
 * offsets, and BagItem derives its width and centre from that list. Cells are numbered row by row
 * from the bottom left.
 */
#include "game/bag/bag_block.h"

#include <gmock/gmock.h>

#include "game/bag/bag_item.h"
#include "game/bag/bag_panel.h"

namespace game {
namespace {

using engine::Vec2;
using testing::ElementsAre;
using testing::ElementsAreArray;

TEST(BagBlockTest, EveryTableCodeGivesItsShapeWidthAndCentre) {
  struct Case {
    cfg::EBagBlock code;
    BlockShape cells;
    int cellWidth;
    // The corner cell {0, 0} of the bounding box as seen from the box's centre, in cells: two by
    // three cells give (-0.5, -1). The corner counts even where the shape leaves it empty, as C2
    // does.
    Vec2 minDelt2Center;
  };
  using B = cfg::EBagBlock;
  const Case cases[] = {
      {B::N1x1, {{0, 0}}, 1, {0, 0}},
      {B::N1x2, {{0, 0}, {0, 1}}, 1, {0, -0.5f}},
      {B::N2x1, {{0, 0}, {1, 0}}, 2, {-0.5f, 0}},
      {B::N1x3, {{0, 0}, {0, 1}, {0, 2}}, 1, {0, -1}},
      {B::N3x1, {{0, 0}, {1, 0}, {2, 0}}, 3, {-1, 0}},
      {B::N2x2, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, 2, {-0.5f, -0.5f}},
      {B::N2x3, {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}}, 2, {-0.5f, -1}},
      {B::N3x2, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, 3, {-1, -0.5f}},
      {B::C2, {{0, 1}, {1, 0}, {1, 1}}, 2, {-0.5f, -0.5f}},
      {B::L0, {{0, 0}, {0, 1}, {0, 2}, {1, 0}}, 2, {-0.5f, -1}},
      {B::L1, {{0, 0}, {1, 0}, {2, 0}, {2, 1}}, 3, {-1, -0.5f}},
      {B::J1, {{2, 0}, {0, 1}, {1, 1}, {2, 1}}, 3, {-1, -0.5f}},
      {B::S0, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 3, {-1, -0.5f}},
      {B::S2, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, 3, {-1, -0.5f}},
      {B::S3, {{0, 1}, {0, 2}, {1, 0}, {1, 1}}, 2, {-0.5f, -1}},
      {B::Z2, {{1, 0}, {2, 0}, {0, 1}, {1, 1}}, 3, {-1, -0.5f}},
      {B::Z3, {{0, 0}, {0, 1}, {1, 1}, {1, 2}}, 2, {-0.5f, -1}},
      {B::T1, {{0, 1}, {1, 0}, {1, 1}, {1, 2}}, 2, {-0.5f, -1}},
      {B::T3, {{0, 0}, {0, 1}, {0, 2}, {1, 1}}, 2, {-0.5f, -1}},
  };
  for (const Case& each : cases) {
    const auto [type, dir] = BagBlock::ConfigBlockInfo(each.code);
    BagItem item;
    item.Init(BagBlock::GetBlockDelts(type, dir));
    const std::string name = cfg::ToString(each.code);
    // The order of the cells is compared too, not just the set.
    EXPECT_THAT(item.blockDelts, ElementsAreArray(each.cells)) << name;
    EXPECT_EQ(item.cellWidth, each.cellWidth) << name;
    EXPECT_EQ(item.minDelt2Center, each.minDelt2Center) << name;
  }
}

TEST(BagBlockTest, DirectionsWrapAroundAndAnUnknownTypeThrows) {
  for (int dir : {0, 1, 5, 40}) {
    EXPECT_THAT(BagBlock::GetBlockDelts(BagBlock::N1x1, dir), ElementsAre(glm::ivec2(0, 0)));
  }
  EXPECT_EQ(BagBlock::GetBlockDelts(BagBlock::T, 6), BagBlock::GetBlockDelts(BagBlock::T, 2));
  EXPECT_EQ(BagBlock::blockCellDelts().size(), 11u);
  EXPECT_THROW(BagBlock::GetBlockDelts(static_cast<BagBlock::EBlockType>(12), 0),
               std::out_of_range);
  // Only directions from 0 upwards wrap, as 6 does to 2 for a T; a negative one throws.
  EXPECT_THROW(BagBlock::GetBlockDelts(BagBlock::L, -1), std::out_of_range);
}

TEST(BagGeometryTest, CellsPointsAndNeighbours) {
  EXPECT_EQ(BagPanel::XY2Index(3, 4), 23);
  EXPECT_EQ(BagPanel::Index2XY(23), std::make_pair(3, 4));
  EXPECT_EQ(BagPanel::CellCenter(0, 0), Vec2(-292, -438));
  EXPECT_EQ(BagPanel::CellCenter(34), Vec2(292, 438));
  // The middle of the cells' bounding box, not their mean: an L of three cells.
  BagItem corner;
  corner.cellIndexList = {11, 12, 16};
  // The box spans columns 1 to 2 and rows 2 to 3: -292 + 1.5 * 146 and -438 + 2.5 * 146 both give
  // -73.
  EXPECT_EQ(corner.CenterOfCell(), Vec2(-73, -73));
  EXPECT_EQ(BagPanel::Point2XY({-365, -511}), std::make_pair(0, 0));
  // Rounding goes down, so one unit left of the panel is column -1 and not 0, and the top edge
  // belongs to row 7. Nothing is clamped, so a caller has to ask XYValid.
  EXPECT_EQ(BagPanel::Point2XY({-366, 511}), std::make_pair(-1, 7));
  EXPECT_FALSE(BagPanel::XYValid(5, 0));
  EXPECT_FALSE(BagPanel::XYValid(0, -1));

  struct Case {
    int index;
    std::vector<int> near;
  };
  // The order is left, right, below, above. Cell 4 ends its row, so 5 is not its neighbour
  // although the index follows.
  for (const Case& each : {Case{0, {1, 5}}, Case{4, {3, 9}}, Case{17, {16, 18, 12, 22}},
                           Case{34, {33, 29}}, Case{30, {31, 25}}}) {
    std::vector<int> visited;
    BagPanel::WalkNearCell(each.index, [&](int cell) { visited.push_back(cell); });
    EXPECT_EQ(visited, each.near) << each.index;
  }
}

}  // namespace
}  // namespace game
