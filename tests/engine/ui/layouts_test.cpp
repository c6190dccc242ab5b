/*
 * Checks where nested column, row and grid layouts put their children and how they size
 * themselves, all after a single Step. Positions are compared in the layout object's own
 * coordinates with y pointing up, so places below the column's top are negative.
 */
#include "engine/ui/layouts.h"

#include "tests/engine/engine_fixture.h"

namespace engine {
namespace {

using LayoutsTest = EngineTest;

TEST_F(LayoutsTest, NestedLayoutsSettleInOneFrame) {
  Object& column = canvas.AddChild("Column").SetSize({400, 0}).SetPivot({0, 1});
  column.Add<ColumnLayout>(LayoutOptions{
      .spacing = {0, 10}, .padding = {.left = 5, .top = 20}, .align = {0, 1}, .fitsHeight = true});

  Object& row = column.AddChild("Row");
  row.Add<RowLayout>(LayoutOptions{.spacing = {10, 0}, .fitsWidth = true, .fitsHeight = true});
  // A scale of 0 still takes its 40 of width, while the inactive child takes neither room nor
  // spacing: Large begins at 5 + 40 + 10 = 55.
  row.AddChild("Small").SetSize({40, 20}).SetScale(0);
  row.AddChild("Hidden").SetSize({999, 999}).SetActive(false);
  row.AddChild("Large").SetSize({100, 60}).SetPivot({0, 0});

  Object& grid = column.AddChild("Grid").SetSize({340, 0});
  grid.Add<GridLayout>(Vec2(100, 50), LayoutOptions{.spacing = {20, 10}, .fitsHeight = true});
  for (int i = 0; i < 4; ++i) grid.AddChild("Cell");

  harness.Step();

  const auto inColumn = [&](const Object& object) {
    return column.WorldToLocal(object.worldPosition());
  };
  // The height is 20 of padding, 60 for the row, 10 between, and 110 for the grid, whose 340 hold
  // three cells across and so need two rows.
  EXPECT_THAT(column.size(), IsAt(400, 200));
  EXPECT_THAT(inColumn(row.At("Small")), IsAt(25, -50));
  EXPECT_THAT(inColumn(row.At("Large")), IsAt(55, -80));
  EXPECT_THAT(inColumn(grid.child(2)), IsAt(295, -115));
  EXPECT_THAT(inColumn(grid.child(3)), IsAt(55, -175));
  EXPECT_THAT(grid.child(3).size(), IsAt(100, 50));
}

TEST_F(LayoutsTest, AGridThatAlignsItsShortRowPutsItAsTheBlockStands) {
  // Three across; seven cells leave one in the last row.
  for (const float align : {0.5f, 1.0f}) {
    Object& grid = canvas.AddChild("Grid").SetSize({340, 200});
    GridLayout& layout = grid.Add<GridLayout>(
        Vec2(100, 50), LayoutOptions{.spacing = {20, 10}, .align = {align, 1}});
    layout.alignsShortRow = true;
    for (int i = 0; i < 7; ++i) grid.AddChild("Cell");
    harness.Step();
    // Cell 1 is in the middle column, and cell 6 is alone in the last row.
    const float full = grid.WorldToLocal(grid.child(1).worldPosition()).x;
    const float last = grid.WorldToLocal(grid.child(6).worldPosition()).x;
    EXPECT_FLOAT_EQ(last,
                    align == 0.5f ? full : grid.WorldToLocal(grid.child(2).worldPosition()).x);
    // A single row that is not full is the block itself, and stays where the block stands.
    for (int i = 6; i >= 2; --i) grid.child(i).SetActive(false);
    harness.Step();
    // Two cells are 220 wide. Aligned right in 340 they reach from -50 to 170, so their middle is
    // at 60.
    EXPECT_FLOAT_EQ((grid.WorldToLocal(grid.child(0).worldPosition()).x +
                     grid.WorldToLocal(grid.child(1).worldPosition()).x) /
                        2,
                    align == 0.5f ? 0 : 60);
    grid.Destroy();
  }
}

}  // namespace
}  // namespace engine
