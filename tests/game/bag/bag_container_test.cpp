/*
 * Follows the bag's container through a battle: which cells are open at the start, what a dropped
 * piece does to those it covers, and how the bag grows and moves. The states array ties this
 * together: a cell holds the id of the piece on it, CELL_IDLE when open and free, or CELL_DISABLE
 * when closed. A piece's cellIndexList has to agree with it after a placement or a move.
 */
#include "game/core/frame/global.h"
#include "tests/game/bag/bag_fixture.h"

namespace game::test {
namespace {

using engine::Rect;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(BagTest, ABattleStartsWithTheSquareBagAndAPouchOnlyForAStarredHero) {
  for (int star : {0, 1}) {
    SetHeroStar(star);
    Open();
    EXPECT_EQ(container().originCell, glm::ivec2(1, 2));
    // Three cells of 146 make 438; starting at column 1 and row 2 puts the square in the middle of
    // the panel.
    EXPECT_EQ(container().activeRect(), Rect::FromSize({-219, -219}, {438, 438}));
    EXPECT_FALSE(container().maxExtend());
    EXPECT_EQ(container().root().localPosition(), Vec2(0, 0));
    EXPECT_EQ(panel().bg->size(), Vec2(438 + 70, 438 + 100));
    int bagCells = 0;
    // An open cell is not negative, whether it is free or holds a piece's id, so the pouch does
    // not change the count.
    for (int state : container().states) bagCells += state >= 0;
    EXPECT_EQ(bagCells, 9);
    if (star == 0) {
      EXPECT_THAT(container().GetEquips(), IsEmpty());
    } else {
      EXPECT_THAT(container().GetEquips(), ElementsAre(BagEquipEntry{1, 100, 2}));
      EXPECT_EQ(container().states[21], 1);
    }
  }
}

}  // namespace
}  // namespace game::test

namespace game::test {
namespace {

TEST_F(BagTest, ADropPlacesMergesOrDisplacesByTheCellsItCovers) {
  struct Case {
    const char* name;
    int sid, lv;
    std::vector<int> cells;
    bool merged;
    std::vector<int> displacedSids;
    // The level of the knife on 11 and 16 afterwards, whichever pieces were hit.
    int targetLv;
  };
  // In the bag: a level-1 knife on 11 and 16, a level-4 knife on 12 and 17, a shuriken on 13.
  const Case cases[] = {
      {"a free cell", 104, 1, {18}, false, {}, 1},
      {"exactly onto an equal piece", 102, 1, {11, 16}, true, {}, 2},
      {"half over an equal piece", 102, 1, {16, 21}, false, {102}, 1},
      {"over a piece and free cells", 101, 1, {13, 18, 23}, false, {104}, 1},
      {"across two pieces", 111, 1, {11, 16, 12, 17}, false, {102, 102}, 1},
      {"onto an equal piece at the top level", 102, 4, {12, 17}, false, {102}, 1},
  };
  for (const Case& each : cases) {
    Open();
    BagEquip& low = PlaceInBag(102, 1, {11, 16});
    PlaceInBag(102, 4, {12, 17});
    PlaceInBag(104, 1, {13});
    BagEquip& dropped = PutOnShelf(each.sid, each.lv);
    // A merge destroys the dropped piece, so it is watched through a Ref that turns empty. After
    // that, dropped must not be touched, hence the test of merged below.
    const engine::Ref<BagEquip> kept = dropped;
    bool merged = false;
    const auto displaced = container().PlacementEquip(dropped, each.cells, merged);
    EXPECT_EQ(merged, each.merged) << each.name;
    std::vector<int> sids;
    for (const auto& piece : displaced) sids.push_back(piece->sid);
    EXPECT_EQ(sids, each.displacedSids) << each.name;
    EXPECT_EQ(low.lv, each.targetLv) << each.name;
    EXPECT_EQ(static_cast<bool>(kept), !each.merged) << each.name;
    if (!merged) {
      for (int cell : each.cells) EXPECT_EQ(container().states[cell], dropped.id) << each.name;
    }
    for (const auto& piece : displaced) EXPECT_THAT(piece->cellIndexList, IsEmpty());
  }
}

TEST_F(BagTest, OnlyEqualPiecesBelowTheTopLevelMergeAndTheTopLevelSaysSo) {
  Open();
  struct Case {
    int lvA, lvB;
    bool merges, tip;
  };
  for (const Case& each :
       {Case{3, 3, true, false}, Case{4, 4, false, true}, Case{2, 3, false, false}}) {
    BagEquip& a = PutOnShelf(102, each.lvA);
    BagEquip& b = PutOnShelf(102, each.lvB);
    // Cleared first, since MergeAble itself shows the tip and an earlier one would still be there.
    Global::instance()->tips->SetText("");
    EXPECT_EQ(BagEquip::MergeAble(a, b), each.merges) << each.lvA << each.lvB;
    EXPECT_EQ(Global::instance()->tips->text() == "Max Merge LV", !each.merges && each.tip)
        << each.lvA << each.lvB;
  }
  BagEquip& sword = PutOnShelf(101, 1);
  EXPECT_FALSE(BagEquip::MergeAble(sword, PutOnShelf(102, 1)));
}

TEST_F(BagTest, TheListKeepsTheOrderOfTheLatestPlacement) {
  Open();
  BagEquip& a = PlaceInBag(104, 1, {11});
  BagEquip& b = PlaceInBag(104, 2, {12});
  ASSERT_EQ(container().PickUpEquip(11), &a);
  bool merged = false;
  // Placing adds the piece at the end of the list, so a now comes after b although it was there
  // first.
  EXPECT_THAT(container().PlacementEquip(a, {22}, merged), IsEmpty());
  EXPECT_THAT(BagIds(), ElementsAre(b.id, a.id));
  EXPECT_EQ(container().states[11], BagPanel::CELL_IDLE);
  EXPECT_EQ(a.object().localPosition(), BagPanel::CellCenter(22));
}

TEST_F(BagTest, AGloveBoostsItsFourNeighboursOfItsOwnTypeOnce) {
  Open();
  // Glove on 17; knives (physical) left on 16 and above on 22 and 23 beside a second glove on 18;
  // a magic shuriken below on 12; a sword touching only at a corner on 11.
  PlaceInBag(105, 1, {17});
  BagEquip& left = PlaceInBag(102, 1, {16, 21});
  BagEquip& above = PlaceInBag(102, 1, {22, 23});
  PlaceInBag(105, 1, {18});
  PlaceInBag(104, 1, {12});
  PlaceInBag(101, 1, {11});
  // The knife on 22 and 23 lies above both gloves, on 17 and 18, but is listed once. The gloves do
  // not list each other.
  EXPECT_THAT(container().GetNearGloveEquips(), ElementsAre(left.id, above.id));
  EXPECT_THAT(container().GetNearHatEquips(), IsEmpty());
}

TEST_F(BagTest, AnArrowLetGoAndHeldAgainWithinThreeFramesKeepsItsAnimation) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {16, 21});
  container().SetNearEquipArrowUp({17}, cfg::EEquipType::PHYSICS);
  EXPECT_EQ(knife.showArrow, -1);
  harness.Run(0.3);
  const float risen = knife.arrow->localPosition().y;
  EXPECT_GT(risen, 0);
  // Hiding takes effect on the third frame. The new request after two frames comes in time to
  // cancel it, so the arrow goes on from where it was.
  container().HideNearArrowUp();
  harness.Step(2);
  container().SetNearEquipArrowUp({17}, cfg::EEquipType::PHYSICS);
  EXPECT_TRUE(knife.arrow->active());
  EXPECT_GT(knife.arrow->localPosition().y, risen);  // still rising, not started again
  container().HideNearArrowUp();
  harness.Step(2);
  EXPECT_TRUE(knife.arrow->active());
  harness.Step();
  EXPECT_FALSE(knife.arrow->active());
  EXPECT_EQ(knife.showArrow, 0);
}

TEST_F(BagTest, LaidPiecesJoinThroughEachOtherAndTheRestAreHandedBack) {
  Open();
  panel().StartEnlarge();
  // Builds a part from its template and lays it on the cells; it does not join the bag until
  // MergeOtherParts.
  auto lay = [&](BagBlock::EBlockType type, int dir, std::vector<int> cells) -> BagPart& {
    BagPart& part = panel()
                        .object()
                        .Instantiate(BagPartTemplate::Build({type, dir, 1, false}))
                        .Get<BagPartTemplate>();
    container().PlacementOtherPart(part, cells);
    return part;
  };
  // 14 touches the bag's 13; 9 touches only 14; 0 touches nothing.
  lay(BagBlock::N1x1, 0, {14});
  const engine::Ref<BagPart> chained = lay(BagBlock::N1x1, 0, {9});
  BagPart& alone = lay(BagBlock::N1x1, 0, {0});
  EXPECT_EQ(container().states[0], BagPanel::CELL_IDLE);
  std::vector<engine::Ref<BagPart>> failed;
  // Joining spreads from the bag: 14 comes in by way of 13, and 9 by way of 14. Joined parts are
  // destroyed; the one in failed lives on, and its cell is closed again.
  EXPECT_TRUE(container().MergeOtherParts(failed));
  EXPECT_FALSE(chained);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].get(), &alone);
  EXPECT_EQ(container().states[0], BagPanel::CELL_DISABLE);
  EXPECT_EQ(container().states[9], BagPanel::CELL_IDLE);
  EXPECT_EQ(container().states[14], BagPanel::CELL_IDLE);
  // Cells 14 and 9 add column 4 and row 1, so both sides grow from 438 to 584.
  EXPECT_EQ(container().activeRect(), Rect::FromSize({-219, -365}, {584, 584}));
  EXPECT_TRUE(container().icons[9]->object().active());
}

TEST_F(BagTest, MovingTheBagTakesItsPiecesAlongAndAFullSpanFixesIt) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  // Moving the origin from (1, 2) to (0, 0) lowers each index by 1 + 2 * 5 = 11, which takes the
  // knife from 11 and 16 to 0 and 5.
  container().PlacementSelf({0, 1, 2, 5, 6, 7, 10, 11, 12});
  EXPECT_EQ(container().originCell, glm::ivec2(0, 0));
  EXPECT_THAT(knife.cellIndexList, ElementsAre(0, 5));
  EXPECT_EQ(container().states[0], knife.id);
  EXPECT_EQ(container().states[16], BagPanel::CELL_DISABLE);
  EXPECT_EQ(knife.object().localPosition(),
            (BagPanel::CellCenter(0) + BagPanel::CellCenter(5)) / 2.0f);

  // Columns 0 to 4 and rows 0 to 6, though not every cell.
  container().ResetCells({0, 1, 2, 3, 4, 9, 14, 19, 24, 29, 34});
  // The outermost columns and rows decide, so these eleven cells are enough. A bag of that span
  // has nowhere to move, and PickUpParts gives null.
  EXPECT_TRUE(container().maxExtend());
  EXPECT_EQ(container().PickUpParts(0), nullptr);
  EXPECT_EQ(container().states[0], BagPanel::CELL_IDLE);
}

}  // namespace
}  // namespace game::test
