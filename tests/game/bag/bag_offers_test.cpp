/*
 * Checks what the panel offers and how the shelf arranges it. The first tests cover the weighted
 * pool that InitRefreshPool builds from the chosen equipment, and the refills that draw from it;
 * the later ones put pieces on the shelf directly and check layout, scale, order and merging. Many
 * tests overwrite weightPool and totalWeight after InitRefreshPool to force the draws, and the two
 * must be changed together, since totalWeight is the sum of the weights.
 */
#include "engine/core/random.h"
#include "tests/game/bag/bag_fixture.h"

namespace game::test {
namespace {

using engine::Ref;
using engine::Vec2;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::Pair;

/// The kinds of the offers: 0 for a piece of bag, else the equipment id x 10 + the level.
std::vector<int> Kinds(const std::vector<Ref<BagItem>>& items) {
  std::vector<int> kinds;
  for (const Ref<BagItem>& item : items) {
    const auto* equip = dynamic_cast<const BagEquip*>(item.get());
    // A Knife (102) at level 1 gives 1021. Pool kinds are built differently: there the tens are
    // the quality group and the units the level, so 21 is a blue piece of level 1.
    kinds.push_back(equip ? equip->sid * 10 + equip->lv : 0);
  }
  return kinds;
}

TEST_F(BagTest, ThePoolHoldsOnlyTheQualitiesOfTheChosenEquipment) {
  struct Case {
    std::vector<int> chosen;
    std::vector<std::pair<int, int>> weights;
    std::vector<int> green, blue, purple;
  };
  // Table quality 0 goes to group 1, 1 to group 2 and 2 to group 3. The pouch (100) is in the
  // green group even when nobody chose it, but alone it earns no weight: the first case has no 11
  // or 12.
  const Case cases[] = {
      {{103, 104}, {{0, 8400}, {21, 50000}, {22, 15000}}, {100}, {103, 104}, {}},
      {{101, 103, 109, 102},
       {{0, 8400}, {11, 50000}, {12, 15000}, {21, 50000}, {22, 15000}, {31, 10000}, {32, 1500}},
       {100, 101, 102},
       {103},
       {109}},
  };
  for (const Case& each : cases) {
    // ChooseForBag only adds, so the choices of the case before have to go first.
    for (EquipData& equip : user().equips) equip.inbag = 0;
    ChooseForBag(each.chosen);
    Open();
    panel().InitRefreshPool();
    EXPECT_EQ(panel().weightPool, each.weights);
    int sum = 0;
    for (const auto& [kind, weight] : each.weights) sum += weight;
    EXPECT_EQ(panel().totalWeight, sum);
    EXPECT_THAT(panel().qualityEquipPool,
                ElementsAre(Pair(1, each.green), Pair(2, each.blue), Pair(3, each.purple)));
    // Without a green choice the draws never bring the pouch or a green piece.
    const bool green = each.green.size() > 1;
    int greenDraws = 0;
    // Integer division turns 11 and 12 into 1 and a piece of bag into 0. In the second case green
    // has 65000 of 149900, so 200 draws without one are practically impossible.
    for (int i = 0; i < 200; ++i) greenDraws += panel().RandomFromPool() / 10 == 1;
    EXPECT_EQ(greenDraws > 0, green);
  }
}

TEST_F(BagTest, ADrawWalksTheWeightsInOrderAndAnEmptyPoolGivesAPieceOfBag) {
  Open();
  // The weights add up to 4, so 4000 draws should give about 1000, 2000 and 1000. The margin of
  // 150 is more than four standard deviations, and the seed makes the run repeatable.
  panel().weightPool = {{0, 1}, {11, 2}, {21, 1}};
  panel().totalWeight = 4;
  std::map<int, int> counts;
  engine::Random::Seed(7);
  for (int i = 0; i < 4000; ++i) ++counts[panel().RandomFromPool()];
  EXPECT_NEAR(counts[11], 2000, 150);
  EXPECT_NEAR(counts[0], 1000, 150);
  EXPECT_NEAR(counts[21], 1000, 150);
  panel().weightPool.clear();
  panel().totalWeight = 0;
  EXPECT_EQ(panel().RandomFromPool(), BagPanel::POOLCELL);
}

TEST_F(BagTest, AnAdvertisedRefillRaisesTheFirstPieceOnlyWhenNoSecondLevelWasDrawn) {
  ChooseForBag({101, 102});
  Open();
  panel().InitRefreshPool();
  struct Case {
    std::vector<std::pair<int, int>> pool;
    std::vector<int> levels;  // of the equipment offered, in order
  };
  // With only pieces of bag there is nothing to raise. Four level-one draws get their first
  // raised, giving 2, 1, 1, 1. Four level-two draws stay as they are, as one second level is
  // enough.
  const Case fixed[] = {
      {{{0, 1}}, {}},
      {{{11, 1}}, {2, 1, 1, 1}},
      {{{12, 1}}, {2, 2, 2, 2}},
  };
  for (const Case& each : fixed) {
    panel().weightPool = each.pool;
    panel().totalWeight = 1;
    panel().RefreshWithAd();
    std::vector<int> levels;
    for (const auto& item : storage().items) {
      if (const auto* equip = dynamic_cast<const BagEquip*>(item.get()))
        levels.push_back(equip->lv);
    }
    EXPECT_EQ(storage().items.size(), 4u);
    EXPECT_EQ(levels, each.levels);
  }
  // A mixed pool: whatever is drawn, the first equipment is raised exactly when no second level
  // was drawn.
  panel().weightPool = {{0, 1}, {11, 1}};
  // Kind 12 is not in this pool, so a second level can only come from the raise. The pool must
  // still add up to this total: 1 + 1.
  panel().totalWeight = 2;
  for (int seed = 0; seed < 40; ++seed) {
    engine::Random::Seed(seed);
    panel().RefreshWithAd();
    // Pieces of bag leave this flag alone, so the raised equipment may stand second or later in
    // the row. A seed that draws only pieces of bag checks nothing here.
    bool first = true;
    for (const auto& item : storage().items) {
      const auto* equip = dynamic_cast<const BagEquip*>(item.get());
      if (!equip) continue;
      EXPECT_EQ(equip->lv, first ? 2 : 1) << seed;
      first = false;
    }
  }
}

TEST_F(BagTest, RefillsGiveTheirCountsAndTheTutorialItsFixedOffers) {
  ChooseForBag({101});
  SetHeroStar(6);
  Open();
  panel().InitRefreshPool();
  for (int seed = 0; seed < 30; ++seed) {
    engine::Random::Seed(seed);
    panel().RefreshWithCoin();
    EXPECT_EQ(storage().items.size(), 3u) << seed;
  }
  // An automatic refill gives three offers plus what the host adds, here 3 + 1 = 4.
  host().refreshAdd = 1;
  for (int i = 0; i < 3; ++i) {
    // A Ref turns false once its object is destroyed, so it can tell a destroyed piece from one
    // merely taken off the list.
    const Ref<BagItem> left = storage().items.front();
    panel().RefreshAuto();
    EXPECT_EQ(storage().items.size(), 4u);
    EXPECT_FALSE(left);  // what was left on the shelf goes
  }
  EXPECT_EQ(panel().autoRefreshCount, 3);

  panel().EnableGuide();
  EXPECT_TRUE(panel().guiding());
  // The tutorial overrides the count of 7 and the choice of 101 alone: the offers are Knife, Sword
  // and Glove, all at level 1.
  panel().Refresh(7, true);
  EXPECT_THAT(Kinds(storage().items), ElementsAre(1021, 1011, 1051));
  EXPECT_TRUE(panel().guiding());
  panel().RefreshAuto();
  // Knife, Shuriken and Pouch. The host's extra offer is not added here, and this second set ends
  // the tutorial.
  EXPECT_THAT(Kinds(storage().items), ElementsAre(1021, 1041, 1001));
  EXPECT_FALSE(panel().guiding());
  panel().Refresh(2, false);
  EXPECT_EQ(storage().items.size(), 2u);
}

TEST_F(BagTest, ARefillWhileTheBagIsEnlargedGreysItsEquipmentUntilTheEnd) {
  ChooseForBag({101});
  PassChapters(4);  // the first automatic refill takes its own way
  Open();
  panel().InitRefreshPool();
  panel().weightPool = {{11, 1}};
  panel().totalWeight = 1;
  auto colours = [&] {
    std::vector<engine::Color> seen;
    for (const auto& item : storage().items) {
      if (const auto* equip = dynamic_cast<const BagEquip*>(item.get()))
        seen.push_back(equip->icon->color());
    }
    return seen;
  };
  // Two refills are needed: after four passed chapters the first one includes a piece of bag, and
  // only the second is all equipment.
  panel().StartEnlarge();
  for (int refill = 0; refill < 2; ++refill) {
    panel().RefreshAuto();
    EXPECT_THAT(colours(), testing::Each(BagEquip::Color_DragDisable)) << refill;
  }
  panel().StopEnlarge();
  EXPECT_THAT(colours(), testing::Each(BagEquip::Color_DragEnable));
  // Each also holds for an empty list, so the count shows that there was equipment to compare.
  EXPECT_EQ(colours().size(), 3u);
}

TEST_F(BagTest, FromTheFourthPassedChapterTheFirstAutomaticRefillBringsTheSixthPiece) {
  ChooseForBag({101});
  for (int passed : {3, 4}) {
    PassChapters(passed);
    // Opened anew for both cases, so that the refill that follows counts as the first automatic
    // one.
    Open();
    panel().InitRefreshPool();
    panel().weightPool = {{11, 1}};
    panel().totalWeight = 1;
    for (int refill = 0; refill < 2; ++refill) {
      panel().RefreshAuto();
      int sixth = 0;
      for (const auto& item : storage().items) {
        const auto* part = dynamic_cast<const BagPartTemplate*>(item.get());
        const auto& gift = panel().partTemplates[BagPanel::GIFT_PART_INDEX];
        // The pool holds only kind 11, so a piece of bag on the shelf can't have been drawn from
        // it.
        sixth += part && part->type == gift.type && part->dir == gift.dir;
      }
      // The gift takes one of the three places and does not come as a fourth offer.
      EXPECT_EQ(storage().items.size(), 3u);
      EXPECT_EQ(sixth, passed >= 4 && refill == 0 ? 1 : 0) << passed << " " << refill;
    }
  }
}

TEST_F(BagTest, TheShelfLaysItsRowOutByWidthAndSqueezesItWhenItIsTooWide) {
  Open();
  struct Case {
    float width;
    std::vector<float> offsets;
  };
  // Offsets count from the shelf's left edge at -500. The row is centred: 208 and 792 lie equally
  // far from 500, and 75 and 525 from 300, the middle of the narrower shelf. The height -700 is
  // the middle of -800 to -600.
  for (const Case& each : {Case{1000, {208, 500, 792}}, Case{600, {75, 300, 525}}}) {
    storage().Refresh({});
    storage().selfRect = engine::Rect::FromSize({-500, -800}, {each.width, 200});
    std::vector<Ref<BagItem>> items = {PutOnShelf(104, 1), PutOnShelf(111, 1), PutOnShelf(104, 1)};
    // PutOnShelf has already listed these pieces, and a refill removes what was left on the shelf.
    // Emptying the list first keeps the new row from being taken for leftovers.
    storage().items.clear();
    storage().Refresh(items);
    Settle();
    std::vector<float> offsets;
    for (const auto& item : storage().items) {
      offsets.push_back(item->object().localPosition().x + 500);
      EXPECT_FLOAT_EQ(item->object().localPosition().y, -700);
    }
    EXPECT_THAT(offsets, ElementsAreArray(each.offsets));
  }
}

TEST_F(BagTest, EveryPieceOnTheShelfStaysInsideItsFrameAndGrowsBackWhenPicked) {
  Open();
  // Bounds takes in the object's scale, so the pieces are measured as they are shown.
  const auto onScreen = [](const engine::Object& object) {
    return object.LocalToWorld().Bounds(object.rect());
  };
  // A Sword and a Bow are three cells tall; six pieces are wider than the shelf.
  for (const std::vector<int>& sids :
       {std::vector<int>{101, 102, 103}, std::vector<int>{101, 103, 109, 102, 101, 103}}) {
    storage().Refresh({});
    std::vector<Ref<BagItem>> items;
    for (int sid : sids) items.emplace_back(PutOnShelf(sid, 1));
    storage().items.clear();
    storage().Refresh(items);
    Settle();
    const engine::Rect shelf = onScreen(storage().object());
    for (const Ref<BagItem>& item : storage().items) {
      const engine::Rect at = onScreen(item->object());
      EXPECT_GE(at.min.y, shelf.min.y) << sids.size();
      EXPECT_LE(at.max.y, shelf.max.y) << sids.size();
      EXPECT_GE(at.min.x, shelf.min.x - 1) << sids.size();
      EXPECT_LE(at.max.x, shelf.max.x + 1) << sids.size();
    }
  }
  // The front of the longer row, which began with 101. The assertion after it makes sure the piece
  // is really shrunk, or growing back would prove nothing.
  const Ref<BagItem> sword = storage().items.front();
  ASSERT_LT(sword->object().scale().x, 1);
  harness.Press(PointOf(*sword));
  Settle();
  EXPECT_FLOAT_EQ(sword->object().scale().x, 1);
  harness.Release(PointOf(*sword));
}

TEST_F(BagTest, APieceIsPutBackBetweenItsNeighboursOrMergedIntoANearEqualOne) {
  Open();
  BagEquip& a = PutOnShelf(104, 1);
  BagEquip& b = PutOnShelf(101, 1);
  Settle();
  BagEquip& knife = PutOnShelf(102, 1);
  // Taking the Ref off the list leaves the object alive, so the piece can be moved and put in
  // again by its new position.
  std::erase(storage().items, Ref<BagItem>(knife));
  knife.object().SetLocalPosition((a.object().localPosition() + b.object().localPosition()) / 2.0f);
  storage().PutItem(knife);
  EXPECT_THAT(storage().items, ElementsAre(Ref<BagItem>(a), Ref<BagItem>(knife), Ref<BagItem>(b)));
  Settle();

  BagEquip& near = PutOnShelf(104, 1);
  std::erase(storage().items, Ref<BagItem>(near));
  // The order matters: 74 must fail first, because the merge at 72 raises a to level 2 and no
  // level 1 piece would equal it any more.
  for (float distance : {74.0f, 72.0f}) {
    near.object().SetLocalPosition(a.object().localPosition() + Vec2(0, distance));
    EXPECT_EQ(storage().CheckMergeEquip(near), distance < 73) << distance;
  }
  EXPECT_EQ(a.lv, 2);
}

}  // namespace
}  // namespace game::test
