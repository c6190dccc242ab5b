/*
 * Plays the bag screen through pointer input and checks what the panel, the bag, the shelf and the
 * fake host hold afterwards. Tests place pieces, let the tweens end, then press, move and release
 * at points worked out from cells or items; those points must be taken after the last movement,
 * since the bag and the shelf change place and scale. The grid is five cells wide and cell indices
 * run row by row, so a cell and the next one up in its column differ by 5. The last test makes
 * hundreds of random drags and checks after each that nothing was lost or copied.
 */
#include <set>

#include "engine/core/random.h"
#include "engine/core/screen.h"
#include "engine/ui/button.h"
#include "game/bag/bag_cell.h"
#include "tests/game/bag/bag_fixture.h"

namespace game::test {
namespace {

using engine::Ref;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;
using A = GameAudioType;

class BagScreenTest : public BagTest {
 protected:
  // Puts a piece of bag on the shelf the way PutOnShelf does with equipment. With ad set, it is
  // one that takes an advertisement.
  BagPart& OfferPart(BagBlock::EBlockType type, int dir, bool ad = false) {
    BagPart& part = panel()
                        .object()
                        .Instantiate(BagPartTemplate::Build({type, dir, 1, ad}))
                        .Get<BagPartTemplate>();
    // Far right of a settled row, so pieces offered in turn keep the order of the calls.
    // PutOnShelf goes further right still, so equipment put there afterwards comes behind them.
    part.object().SetLocalPosition({20000, 0});
    storage().PutItem(part);
    return part;
  }
  // Empties the host's log as it reads it, so the next check sees only newer sounds.
  std::vector<A> TakeSounds() { return std::exchange(host().sounds, {}); }
};

TEST_F(BagScreenTest, ATappedPieceStaysGoesLastInTheListAndShowsItsDetail) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  BagEquip& star = PlaceInBag(104, 1, {13});
  harness.Tap(PointOf(knife));
  // Even a tap picks the piece up and lays it down again, which moves it behind the star although
  // its cells stay the same.
  EXPECT_THAT(BagIds(), ElementsAre(star.id, knife.id));
  EXPECT_THAT(knife.cellIndexList, ElementsAre(11, 16));
  EXPECT_THAT(TakeSounds(), ElementsAre(A::bag_pickup, A::bag_placement));
  EXPECT_THAT(host().details, ElementsAre(std::pair(102, 1)));

  // On the shelf, a tap puts the piece back; during the tutorial no detail opens.
  BagEquip& offered = PutOnShelf(101, 2);
  Settle();
  harness.Tap(PointOf(offered));
  EXPECT_THAT(storage().items, ElementsAre(Ref<BagItem>(offered)));
  // The two taps that follow must add nothing to the two details already noted.
  panel().EnableGuide();
  harness.Tap(PointOf(offered));
  harness.Tap(PointOf(knife));
  EXPECT_THAT(host().details, ElementsAre(std::pair(102, 1), std::pair(101, 2)));
}

TEST_F(BagScreenTest, DroppingAnEqualPieceOntoOneInTheBagMergesIt) {
  Open();
  BagEquip& placed = PlaceInBag(102, 1, {12, 17});
  BagEquip& offered = PutOnShelf(102, 1);
  Settle();
  // Drops the sounds noted so far, so that the check below covers the drag alone.
  TakeSounds();
  DragTo(offered, 12);
  EXPECT_EQ(placed.lv, 2);
  EXPECT_THAT(storage().items, IsEmpty());
  EXPECT_THAT(BagIds(), ElementsAre(placed.id));
  EXPECT_THAT(TakeSounds(), ElementsAre(A::bag_pickup, A::bag_merge));
  EXPECT_TRUE(panel().bagVFX->merge->active());
  EXPECT_FALSE(host().healthUpdates.empty());
  EXPECT_THAT(host().details, IsEmpty());
}

TEST_F(BagScreenTest, OutsideTheBagAPieceMergesIntoANearEqualOneOrJoinsTheRow) {
  Open();
  BagEquip& a = PutOnShelf(104, 1);
  BagEquip& b = PutOnShelf(104, 1);
  BagEquip& c = PutOnShelf(101, 1);
  Settle();
  // An offset of 40 both ways is a distance of about 57, within the merge limit of 73. The merge
  // uses up b, so b must not be touched after this.
  harness.Drag(PointOf(b), PointOf(a) + Vec2(40, 40));
  EXPECT_EQ(a.lv, 2);
  EXPECT_THAT(storage().items, ElementsAre(Ref<BagItem>(a), Ref<BagItem>(c)));
  Settle();
  // Dropped 200 to the left of a, so it goes in before it. A Sword could not merge with the
  // Shuriken at any distance.
  harness.Drag(PointOf(c), PointOf(a) - Vec2(200, 0));
  EXPECT_THAT(storage().items, ElementsAre(Ref<BagItem>(c), Ref<BagItem>(a)));
  EXPECT_EQ(c.lv, 1);
}

TEST_F(BagScreenTest, APieceInTheHandMergesOnTheShelfWithin73UnitsOfTheShelf) {
  // The hand holds a piece at the bag's larger scale; the distance is the shelf's own.
  for (const auto& [apart, merges] : {std::pair{70.0f, true}, std::pair{76.0f, false}}) {
    Open();
    storage().Refresh({});
    BagEquip& a = PutOnShelf(104, 1);
    BagEquip& b = PutOnShelf(104, 1);
    Settle();
    harness.Press(PointOf(b));
    Settle();
    // Worked out after the pause, when the shelf has come to rest. Going through the parent's
    // transform keeps the distance in shelf units whatever the scale on screen.
    const Vec2 to =
        a.object().parent()->LocalToWorld() * (a.object().localPosition() + Vec2(0, apart));
    harness.Move(to);
    harness.Release(to);
    EXPECT_EQ(a.lv, merges ? 2 : 1) << apart;
    EXPECT_EQ(storage().items.size(), merges ? 1u : 2u) << apart;
  }
}

TEST_F(BagScreenTest, ThePreviewColoursTheCellsAPieceWouldTake) {
  Open();
  PlaceInBag(104, 1, {17});
  BagEquip& sword = PutOnShelf(101, 1);
  Settle();
  auto colour = [&](int cell) { return container().icons[cell]->color(); };
  // Over 16, 21 and the missing 26: invalid, the free cells in the colour of a free cell.
  harness.Press(PointOf(sword));
  harness.Move(CellPoint(21));
  EXPECT_FALSE(panel().dragOverValid);
  // The Sword is held by its middle, so it reaches one cell to either side of 21 in the column.
  // Cell 26 would lie past the last one, 24, and is left out of the list.
  EXPECT_THAT(panel().dragOverCells, ElementsAre(16, 21));
  EXPECT_EQ(colour(16), BagContainer::color_err_idle);
  // Over 12, 17 and 22: valid, though 17 is taken.
  harness.Move(CellPoint(17));
  EXPECT_TRUE(panel().dragOverValid);
  // Cell 16 was coloured by the move before; each preview has to clear the last one.
  EXPECT_EQ(colour(16), BagContainer::color_normal);
  EXPECT_EQ(colour(17), BagContainer::color_correct);
  harness.Release(CellPoint(17));
  EXPECT_EQ(colour(17), BagContainer::color_normal);
  // The Sword took cell 17 and the Shuriken went to the shelf, so the shelf still holds one item,
  // though a different one.
  EXPECT_THAT(container().GetEquips(), ElementsAre(BagEquipEntry{sword.id, 101, 1}));
  EXPECT_EQ(storage().items.size(), 1u);  // the shuriken it pushed out
}

TEST_F(BagScreenTest, APieceOfBagTakenFromTheShelfEnlargesTheBagUntilDone) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  BagPart& pair = OfferPart(BagBlock::N1x2, 1);  // two cells side by side
  BagPart& single = OfferPart(BagBlock::N1x1, 0);
  BagEquip& offered = PutOnShelf(104, 1);
  Settle();

  harness.Press(PointOf(pair));
  // Pressing is enough to enlarge; no movement is needed.
  EXPECT_TRUE(panel().enlarge);
  EXPECT_TRUE(panel().enlargeButton->active());
  EXPECT_FALSE(panel().groupButton->active());
  EXPECT_EQ(knife.icon->color(), BagEquip::Color_DragDisable);
  EXPECT_EQ(offered.icon->color(), BagEquip::Color_DragDisable);
  harness.Run(0.3);
  // Half over the bag: invalid, red on the cell outside it.
  harness.Move(container().root().LocalToWorld() *
               ((BagPanel::CellCenter(18) + BagPanel::CellCenter(19)) / 2.0f));
  EXPECT_FALSE(panel().dragOverValid);
  // Only 19 is listed, as 18 is already a cell of the bag and a new piece can't be laid there.
  EXPECT_THAT(panel().dragOverCells, ElementsAre(19));
  EXPECT_EQ(panel().cells[19]->frame->color(), BagCell::error);
  // Beside the bag's right edge, on 14 and... out of the grid: back to the shelf.
  harness.Release(CellPoint(24) + Vec2(500, 0));
  Settle();
  // All three offers are there again: the pair came back and the other two never left.
  EXPECT_EQ(storage().items.size(), 3u);

  // While enlarging, pieces may lie anywhere free on the grid, joined to the bag or not; that is
  // judged only when the button ends it.
  DragTo(pair, 8);    // 8 and 9, above 13
  DragTo(single, 0);  // touching nothing
  Settle();
  EXPECT_EQ(container().otherParts.size(), 2u);
  // Equipment can't be picked while enlarging.
  harness.Drag(PointOf(offered), CellPoint(23));
  // Only the Shuriken is left on the shelf, since both pieces of bag lie on the grid.
  EXPECT_EQ(storage().items.size(), 1u);

  harness.Tap(*panel().enlargeButton);
  Settle();
  EXPECT_FALSE(panel().enlarge);
  EXPECT_TRUE(panel().groupButton->active());
  EXPECT_EQ(knife.icon->color(), BagEquip::Color_DragEnable);
  // The bag's 9 cells plus the pair's 2. The pair counts because its cell 8 touches 13.
  EXPECT_EQ(container().cellIndexList.size(), 11u);
  EXPECT_EQ(container().states[9], BagPanel::CELL_IDLE);
  EXPECT_EQ(container().states[0], BagPanel::CELL_DISABLE);
  // The single piece on cell 0 touched nothing, so it went back to the shelf and its cell was
  // closed again.
  EXPECT_THAT(storage().items, ElementsAre(Ref<BagItem>(single), Ref<BagItem>(offered)));
  // The root moves by the opposite of the middle of the cells in use, which brings the grown bag
  // back to the centre.
  EXPECT_EQ(container().root().localPosition(), -container().activeRect().center());
  EXPECT_EQ(panel().bg->size(), panel().CurrentBgSize());
}

TEST_F(BagScreenTest, AHeldPieceOfBagLetsTheColoursOfTheCellsUnderItShow) {
  Open();
  BagPart& pair = OfferPart(BagBlock::N1x2, 1);  // two cells side by side
  Settle();
  auto seen = [&](int cell) {
    const engine::Picture picture = harness.Screenshot();
    // FitInto maps screen units to the picture's pixels, so the lookup does not depend on the size
    // of the screenshot.
    const glm::ivec2 pixel(engine::Screen::FitInto(picture.size) * CellPoint(cell));
    return picture.At(pixel.x, pixel.y);
  };
  auto between = [&](int left) {
    // Half a cell right of a cell's centre is the middle of the two cells, where a pair must be
    // held to cover both.
    return container().root().LocalToWorld() *
           (BagPanel::CellCenter(left) + Vec2(BagPanel::HALFCELL.x, 0));
  };
  harness.Press(PointOf(pair));
  harness.Run(0.3);
  // On 8 and 9, below the bag: green. On 14 and off the grid: red on 14. The piece's own cells
  // look alike, so any difference is the colour under it.
  harness.Move(between(8));
  const engine::Color valid = seen(9);
  harness.Move(between(14));
  // Cell 14 ends its row. The next index, 15, starts another row and must not be taken for the
  // pair's second cell.
  ASSERT_THAT(panel().dragOverCells, ElementsAre(14));
  const engine::Color invalid = seen(14);
  EXPECT_GT(invalid.r, valid.r);
  EXPECT_LT(invalid.g, valid.g);
  harness.Release(between(14));
  Settle();
  // The piece lets colours through only while it is held; once put back it must be fully opaque
  // again.
  for (const auto& icon : pair.icons) EXPECT_EQ(icon->color().a, 1);
}

TEST_F(BagScreenTest, TheWholeBagMovesWithItsPiecesAndGoesBackWhenDroppedOutside) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  OfferPart(BagBlock::N1x1, 0);
  Settle();
  panel().StartEnlarge();
  Settle();
  // The bag, held by its lower left cell, one column left and two rows down.
  harness.Drag(CellPoint(11), CellPoint(0));
  Settle();
  EXPECT_EQ(container().originCell, glm::ivec2(0, 0));
  // Going from 11 to 0 is one column and two rows, 1 + 10 = 11, so the knife's 11 and 16 become 0
  // and 5. Cell 11 held the knife, yet the bag moved, as equipment can't be picked while
  // enlarging.
  EXPECT_THAT(knife.cellIndexList, ElementsAre(0, 5));
  EXPECT_EQ(container().states[0], knife.id);
  EXPECT_EQ(container().root().localPosition(), Vec2(0, 0));
  // Dropped half off the grid, it comes back to its cells, pieces and all.
  harness.Drag(CellPoint(0), CellPoint(0) - Vec2(300, 0));
  Settle();
  EXPECT_EQ(container().originCell, glm::ivec2(0, 0));
  EXPECT_EQ(container().states[0], knife.id);
  // The bag now covers columns 0 to 2 of rows 0 to 2, so 12 is its far corner. It must be usable
  // again after the failed move.
  EXPECT_EQ(container().states[12], BagPanel::CELL_IDLE);
  EXPECT_EQ(container().root().localPosition(), Vec2(0, 0));
}

TEST_F(BagScreenTest, APieceOfBagThatTakesAnAdvertisementIsLaidWhenItIsWatched) {
  user().removeAD = 1;  // the advertisement counts as watched at once
  Open();
  BagPart& paid = OfferPart(BagBlock::N1x1, 0, true);
  Settle();
  // Kept as a Ref because laying the piece destroys the marker, which the check below sees as
  // false.
  const Ref<engine::Object> marker = dynamic_cast<BagPartTemplate&>(paid).ad;
  ASSERT_TRUE(marker);
  DragTo(paid, 14);
  EXPECT_FALSE(marker);
  EXPECT_THAT(container().otherParts, ElementsAre(Ref<BagPart>(paid)));
  EXPECT_FALSE(panel().waitingForAd());
  EXPECT_EQ(panel().dragItem, nullptr);
}

TEST_F(BagScreenTest, ADraggedGloveLightsTheArrowsOfThePiecesItWouldBoost) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  BagEquip& star = PlaceInBag(104, 1, {13});
  BagEquip& glove = PutOnShelf(105, 1);
  Settle();
  for (bool check : {false, true}) {
    panel().checkGlove = check;
    harness.Press(PointOf(glove));
    harness.Move(CellPoint(12));
    // Cell 12 lies beside both the knife at 11 and the star at 13, so position alone does not
    // explain why only the knife reacts. Without checkGlove it stays at 0 as well.
    EXPECT_EQ(knife.showArrow, check ? -1 : 0);
    EXPECT_EQ(star.showArrow, 0);  // magic, not for a glove
    harness.Move(CellPoint(12) + Vec2(0, 1000));
    EXPECT_EQ(knife.showArrow, check ? 2 : 0);
    // Let go far from the bag, so the glove goes back to the shelf and the next round can pick it
    // up there.
    harness.Release(CellPoint(12) + Vec2(0, 1000));
    Settle();
  }
  EXPECT_FALSE(knife.arrow->active());
}

TEST_F(BagScreenTest, ASecondFingerIsIgnoredWhileTheFirstHoldsAPiece) {
  Open();
  BagEquip& knife = PlaceInBag(102, 1, {11, 16});
  BagEquip& star = PlaceInBag(104, 1, {13});
  harness.Press(PointOf(knife), 0);
  // The last argument is the finger. The knife is already held by finger 0, so this press and the
  // move and release of finger 1 must leave the star where it is.
  harness.Press(PointOf(star), 1);
  harness.Move(CellPoint(22), 1);
  harness.Release(CellPoint(22), 1);
  EXPECT_THAT(star.cellIndexList, ElementsAre(13));
  EXPECT_EQ(panel().dragItem, Ref<BagItem>(knife));
  harness.Move(CellPoint(17), 0);
  harness.Release(CellPoint(17), 0);
  // The middle of the knife is the border between its two cells; let go on the centre of 17, it
  // takes 17 and the cell above.
  EXPECT_THAT(knife.cellIndexList, ElementsAre(17, 22));  // held by its middle
  EXPECT_THAT(BagIds(), ElementsAre(star.id, knife.id));
}

TEST_F(BagScreenTest, TheFullGridTheShelfAndTheButtonsFitTheScreenTogether) {
  Open();
  panel().StartEnlarge();
  Settle();
  auto box = [](const engine::Object& object) {
    const engine::Rect own = object.rect();
    const auto toWorld = object.LocalToWorld();
    // Carrying only two corners over is enough as long as the object is not rotated.
    return engine::Rect{toWorld * own.min, toWorld * own.max};
  };
  const engine::Rect bag = box(*panel().bg);
  const engine::Rect shelf = box(storage().object());
  const engine::Rect done = box(*panel().enlargeButton);
  const engine::Rect start = box(panel().startButton->object());
  EXPECT_EQ(bag.size(), panel().FullBgSize());
  // Top to bottom, each below the last, on the screen and under the battle's top bar.
  constexpr float HANDLE = 36 + 61;  // the handle's middle stands above the body's top edge
  EXPECT_LE(bag.max.y + HANDLE, engine::Screen::SIZE.y - 180);
  EXPECT_LT(shelf.max.y, bag.min.y);
  EXPECT_LT(done.max.y, shelf.min.y);
  // The done button and the start button stand on the same line.
  EXPECT_EQ(done.min.y, start.min.y);
  EXPECT_GE(start.min.y, 0);
  for (const engine::Rect& each : {bag, shelf, start}) {
    EXPECT_GE(each.min.x, 0);
    EXPECT_LE(each.max.x, engine::Screen::SIZE.x);
  }
}

/// Every piece lies in exactly one place, and the cells agree with the pieces.
void ExpectWhole(BagContainer& bag, BagStorage& shelf, const std::set<BagEquip*>& all) {
  // A multiset, so that a piece found both in the bag and on the shelf counts as 2 and fails the
  // last check.
  std::multiset<const BagItem*> seen;
  for (const auto& equip : bag.equips) {
    seen.insert(equip.get());
    // A failed ASSERT leaves only this function; the drags of the caller go on.
    for (int cell : equip->cellIndexList) ASSERT_EQ(bag.states[cell], equip->id);
  }
  for (const auto& item : shelf.items) seen.insert(item.get());
  for (int cell = 0; cell < BagPanel::CELL_AMOUNT; ++cell) {
    const int state = bag.states[cell];
    bool own = std::ranges::find(bag.cellIndexList, cell) != bag.cellIndexList.end();
    for (const auto& laid : bag.otherParts) {
      own = own || std::ranges::find(laid->cellIndexList, cell) != laid->cellIndexList.end();
    }
    // States from 0 up, free or holding a piece's id, belong to usable cells, and a negative one
    // to a closed cell. Usable cells are the bag's own and those of pieces laid while enlarging.
    ASSERT_EQ(state >= 0, own) << cell;
  }
  for (const BagEquip* equip : all) ASSERT_EQ(seen.count(equip), 1u);
}

TEST_F(BagScreenTest, NoDragEverLosesOrCopiesAPiece) {
  SetHeroStar(1);
  ChooseForBag({101, 102, 104, 105, 111});
  Open();
  panel().InitRefreshPool();
  // Pieces of bag as often as equipment, so that the bag grows and moves too.
  panel().totalWeight += 100000 - panel().weightPool[0].second;
  // Must come after the total was corrected, since that line needs the old weight. An old weight
  // of 8400, for example, raises the total by 91600.
  panel().weightPool[0].second = 100000;
  engine::Random::Seed(2029);
  // Level-one pieces count 1, every level doubles: a merge keeps the sum.
  auto worth = [&] {
    // Two pieces of level 2 are worth 2 + 2 = 4, just what the level 3 piece they merge into is
    // worth.
    int sum = 0;
    for (const auto& equip : container().equips) sum += 1 << (equip->lv - 1);
    for (const auto& item : storage().items) {
      if (const auto* equip = dynamic_cast<const BagEquip*>(item.get()))
        sum += 1 << (equip->lv - 1);
    }
    return sum;
  };
  auto pieces = [&] {
    std::set<BagEquip*> all;
    for (const auto& equip : container().equips) all.insert(equip.get());
    for (const auto& item : storage().items) {
      if (auto* equip = dynamic_cast<BagEquip*>(item.get())) all.insert(equip);
    }
    return all;
  };
  // A piece of bag is counted wherever it is: on the shelf, laid on the grid or already part of
  // the bag. A pair is worth 2 in all three places, so the sum must not change.
  auto bagCells = [&] {
    int cells = static_cast<int>(container().cellIndexList.size());
    for (const auto& part : container().otherParts) {
      cells += static_cast<int>(part->blockDelts.size());
    }
    for (const auto& item : storage().items) {
      if (dynamic_cast<BagPart*>(item.get())) cells += static_cast<int>(item->blockDelts.size());
    }
    return cells;
  };
  const engine::Rect area = engine::Rect::FromSize({40, 300}, {1000, 1750});
  auto anywhere = [&] { return area.At({engine::Random::Value(), engine::Random::Value()}); };
  int merges = 0;
  size_t mostInBag = 0;
  for (int round = 0; round < 12; ++round) {
    // A refill replaces the shelf's items, so the sums are compared within one drag and not from
    // round to round.
    panel().Refresh(4, false);
    Settle();
    for (int drag = 0; drag < 40; ++drag) {
      const int before = worth();
      const int cellsBefore = bagCells();
      const std::set<BagEquip*> all = pieces();
      // Mostly from a piece, sometimes from anywhere; now and then a quick tap.
      Vec2 from = anywhere();
      // 0 picks a piece in the bag and 1 one on the shelf. Other values keep the random point, and
      // so does an empty bag or shelf.
      const int pick = engine::Random::Range(0, 4);
      if (pick == 0 && !container().equips.empty()) {
        from = PointOf(*container().equips[engine::Random::Range(
            0, static_cast<int>(container().equips.size()))]);
      } else if (pick == 1 && !storage().items.empty()) {
        from = PointOf(
            *storage().items[engine::Random::Range(0, static_cast<int>(storage().items.size()))]);
      }
      // Most drops land on a cell of the bag or of the grid, where they count most.
      const std::vector<int>& own = container().cellIndexList;
      // Below 0.15 the pointer stays where it is, which makes a tap. Up to 0.6 it goes to a cell
      // of the bag, up to 0.8 to some cell of the grid, and otherwise anywhere in the area.
      const float where = engine::Random::Value();
      const Vec2 to = where < 0.15f ? from
                      : where < 0.6f
                          ? CellPoint(own[engine::Random::Range(0, static_cast<int>(own.size()))])
                      : where < 0.8f ? CellPoint(engine::Random::Range(0, BagPanel::CELL_AMOUNT))
                                     : anywhere();
      harness.Drag(from, to, engine::Random::Range(1, 6));
      if (panel().enlarge && engine::Random::Value() < 0.5f) harness.Tap(*panel().enlargeButton);
      // A random pause, often too short for the tweens to end, so the next drag may start while
      // things still move.
      harness.Step(engine::Random::Range(0, 20));
      ASSERT_EQ(panel().dragItem, nullptr);
      ASSERT_EQ(worth(), before) << round << " " << drag;
      ASSERT_EQ(bagCells(), cellsBefore) << round << " " << drag;
      const std::set<BagEquip*> after = pieces();
      // A merge destroys one piece, so the loss in number is the count of merges. The earlier set
      // may now hold pointers to destroyed pieces; only its size may be used.
      ASSERT_LE(after.size(), all.size());
      merges += static_cast<int>(all.size() - after.size());
      mostInBag = std::max(mostInBag, container().equips.size());
      ExpectWhole(container(), storage(), after);
    }
    if (panel().enlarge) harness.Tap(*panel().enlargeButton);
    Settle();
  }
  // The drags did what play does: the bag grew, and pieces merged.
  EXPECT_GT(container().cellIndexList.size(), 9u);
  // Without these checks a run in which hardly a drag did anything would pass as well.
  EXPECT_GT(merges, 0);
  EXPECT_GT(mostInBag, 2u);
}

}  // namespace
}  // namespace game::test
