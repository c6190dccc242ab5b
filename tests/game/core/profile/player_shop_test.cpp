/*
 * Walks through what the shop sells and grants: energy, gold, gems, starter packs, chests, paid
 * orders and the daily offers. The tests set a balance, buy, and compare the return code with the
 * balances, counters, reward lists and events that follow. Daily limits are tried up to the first
 * refusal, and several prices with one gem too few and then with enough. For the daily offers some
 * tests put a small table of their own in place with UseDailyShop(), so that the rows that may be
 * drawn are known.
 */
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "game/core/events/game_event.h"
#include "game/core/sdk/report.h"
#include "tests/game/core/profile/rules_fixture.h"

namespace game::test {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Pair;

using ShopRulesTest = RulesTest;

TEST_F(ShopRulesTest, EnergyGrantsHaveDailyLimits) {
  for (int grant = 1; grant <= 5; ++grant) ASSERT_EQ(player().BuyEnergy(1), 0);
  // Five grants of 10 on top of the starting 30: granted energy isn't capped at 30.
  EXPECT_EQ(player().energy(), 80);
  EXPECT_EQ(player().BuyEnergy(1), Player::ERR_SOLD_OUT);
  EXPECT_EQ(player().energy(), 80);

  Give(GEM, 149);
  EXPECT_EQ(player().BuyEnergy(0), Player::ERR_GEM);
  EXPECT_EQ(player().shop().energy_buywithgem, 0);
  Give(GEM, 1000 - 149);
  for (int purchase = 1; purchase <= 3; ++purchase) ASSERT_EQ(player().BuyEnergy(0), 0);
  // Three purchases at 150 gems take 450 and add 15 energy each: 80 + 45 = 125.
  EXPECT_EQ(player().gem(), 1000 - 450);
  EXPECT_EQ(player().energy(), 125);
  EXPECT_EQ(player().BuyEnergy(0), Player::ERR_SOLD_OUT);
  EXPECT_EQ(player().gem(), 550);
}

/// A paid order is noted with its goods, in their save: a refusal notes nothing, an order noted
/// is never granted again, and the record keeps the latest orders, within its bound.
TEST_F(ShopRulesTest, AGrantedOrderIsNotedWithItsGoodsAndNeverGrantedAgain) {
  int grants = 0;
  // Counts its own calls, so that grants staying at 1 shows that a repeated order doesn't even run
  // the grant.
  const auto gemPack = [&] {
    ++grants;
    return player().BuyGemPack(0, "GEMS1") == 0;
  };
  EXPECT_FALSE(player().GrantOrder("refused", [] { return false; }));
  EXPECT_FALSE(player().HasGrantedOrder("refused"));
  EXPECT_TRUE(player().GrantOrder("GPA.1", gemPack));
  EXPECT_FALSE(player().GrantOrder("GPA.1", gemPack));
  EXPECT_EQ(grants, 1);
  Relaunch();
  // The new run finds both the gems and the note, so they reached the save without a call to
  // Save() here.
  EXPECT_EQ(player().gem(), 120);
  EXPECT_TRUE(player().HasGrantedOrder("GPA.1"));
  EXPECT_FALSE(player().GrantOrder("GPA.1", gemPack)) << "nor in a later run";
  EXPECT_FALSE(player().HasGrantedOrder("")) << "an order without an id matches none";

  // A grant that saves nothing of its own is saved with its note.
  EXPECT_TRUE(player().GrantOrder("GPA.2", [] { return true; }));
  Relaunch();
  EXPECT_TRUE(player().HasGrantedOrder("GPA.2"));

  // Adds as many orders as the record holds on top of GPA.1 and GPA.2, so exactly those two are
  // pushed out and GPA.3 is the oldest left.
  for (size_t order = 3; order <= UserData::MAX_GRANTED_ORDERS + 2; ++order) {
    ASSERT_TRUE(player().GrantOrder("GPA." + std::to_string(order), [] { return true; }));
  }
  EXPECT_EQ(player().user().orders.size(), UserData::MAX_GRANTED_ORDERS);
  EXPECT_FALSE(player().HasGrantedOrder("GPA.2")) << "the oldest leave first";
  EXPECT_TRUE(player().HasGrantedOrder("GPA.3"));
}

TEST_F(ShopRulesTest, AnEnergyGrantToThirtyEndsRegeneration) {
  ASSERT_EQ(player().SubEnergy(2), 0);
  ASSERT_TRUE(player().regenerating());
  TakeEvents();
  ASSERT_EQ(player().BuyEnergy(1), 0);
  EXPECT_EQ(player().energy(), 38);
  EXPECT_FALSE(player().regenerating());
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::ENERGY, GameEvent::GEM, GameEvent::ENERGY));
}

TEST_F(ShopRulesTest, GoldAndGemGrants) {
  struct Case {
    int index, gems, gemsLeft, goldGained;
  };
  // Index 0 is a free grant, 1 and 2 cost 500 and 1500 gems, and 3 lies past the last: it returns
  // 0 and moves nothing. The fourth row is one gem short.
  const Case cases[] = {
      {0, 0, 0, 100}, {1, 500, 0, 2500}, {2, 1500, 0, 10000}, {1, 499, 499, 0}, {3, 10, 10, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    user().gem = c.gems;
    const int gold = player().gold();
    EXPECT_EQ(player().BuyGold(c.index), c.gems == 499 ? Player::ERR_GEM : 0);
    EXPECT_EQ(player().gem(), c.gemsLeft);
    EXPECT_EQ(player().gold(), gold + c.goldGained);
  }
  // Starts at 2 because the first row above has already used one of the four free grants.
  for (int grant = 2; grant <= 4; ++grant) ASSERT_EQ(player().BuyGold(0), 0);
  EXPECT_EQ(player().BuyGold(0), Player::ERR_SOLD_OUT);

  user().gem = 0;
  for (int grant = 1; grant <= 4; ++grant) ASSERT_EQ(player().BuyGem(), 0);
  EXPECT_EQ(player().BuyGem(), Player::ERR_SOLD_OUT);
  EXPECT_EQ(player().gem(), 80);
  ASSERT_EQ(player().BuyGemPack(5, "22000 Gems"), 0);
  EXPECT_EQ(player().gem(), 22080);
  // An index past the last pack throws, unlike in BuyGold(), which returns 0 for one.
  EXPECT_THROW(player().BuyGemPack(6, "none"), std::out_of_range);
}

TEST_F(ShopRulesTest, EachStarterPackSellsOnce) {
  std::vector<RewardItem> rewards;
  ASSERT_EQ(player().BuyStarterPack(0, rewards), 0);
  EXPECT_EQ(Report::RewardScene(), "Starter Pack l");
  EXPECT_THAT(ByType(rewards),
              ElementsAre(Pair(ENERGY, 30), Pair(GEM, 500), Pair(GREEN, 50), Pair(BLUE, 30)));
  EXPECT_EQ(player().gem(), 500);
  EXPECT_EQ(player().energy(), 60);
  EXPECT_EQ(TakeEvents().back(), GameEvent::STARTER_PACK_BOUGHT);
  EXPECT_EQ(player().BuyStarterPack(0, rewards), Player::ERR_SOLD_OUT);
  // The refused call empties the list that the first purchase had filled.
  EXPECT_THAT(rewards, IsEmpty());

  ASSERT_EQ(player().BuyStarterPack(1, rewards), 0);
  EXPECT_EQ(Report::RewardScene(), "Starter Pack 2");
  EXPECT_EQ(player().gem(), 1500);
}

TEST_F(ShopRulesTest, ChestsGainLevelsByTheirPrice) {
  std::vector<RewardItem> rewards;
  Give(GEM, 199);
  EXPECT_EQ(player().BuyChest(2, 0, rewards), Player::ERR_GEM);
  EXPECT_THAT(rewards, IsEmpty());
  Give(GEM, 201);

  ASSERT_EQ(player().BuyChest(2, 0, rewards), 0);
  EXPECT_THAT(ByType(rewards), ElementsAre(Pair(GOLD, 500), Pair(BLUE, 5), Pair(GREEN, 40)));
  EXPECT_EQ(Report::RewardScene(), "ExquisiteChest");
  // The price of 200 is booked as experience. The second chest brings it to 400, which is what
  // level 1 needs: the level becomes 2 and nothing is left over.
  EXPECT_EQ(player().shop().chest_exp, 200);
  EXPECT_EQ(player().gold(), 500);
  EXPECT_THAT(TakeEvents(), testing::Contains(GameEvent::CHEST_BOUGHT));

  // By advertisement no gems move, yet the price counts towards the level.
  ASSERT_EQ(player().BuyChest(2, 1, rewards), 0);
  EXPECT_EQ(Report::RewardScene(), "RV_ExquisiteChest");
  EXPECT_EQ(player().gem(), 200);
  EXPECT_EQ(player().shop().chest_exquisite_free, 1);
  EXPECT_EQ(player().shop().chest_level, 2);
  EXPECT_EQ(player().shop().chest_exp, 0);
  EXPECT_EQ(player().shop().all_chest_open_count, 2);

  user().shop.chest_level = 2;
  ASSERT_EQ(player().BuyChest(1, 0, rewards), 0);
  EXPECT_EQ(Report::RewardScene(), "CommonChest");
  EXPECT_THAT(ByType(rewards), ElementsAre(Pair(GREEN, 14)));
  EXPECT_EQ(player().gem(), 170);
  EXPECT_EQ(player().shop().chest_exp, 30);

  user().shop.chest_level = 9;
  // 7500 + 200 = 7700, and level 9 takes 7600 of it, which leaves 100 at level 10. There the
  // experience stands still: the next chest adds none.
  user().shop.chest_exp = 7500;
  ASSERT_EQ(player().BuyChest(2, 1, rewards), 0);
  EXPECT_EQ(player().shop().chest_level, 10);
  EXPECT_EQ(player().shop().chest_exp, 100);
  ASSERT_EQ(player().BuyChest(2, 1, rewards), 0);
  EXPECT_EQ(player().shop().chest_level, 10);
  EXPECT_EQ(player().shop().chest_exp, 100);
  // No purple equipment is open yet, so the level's 4 purple fragments go nowhere.
  EXPECT_THAT(ByType(rewards), ElementsAre(Pair(GOLD, 500), Pair(BLUE, 85), Pair(GREEN, 225)));
}

TEST_F(ShopRulesTest, SuperChestsHoldExquisiteContentsOfFixedLevels) {
  std::vector<std::vector<RewardItem>> chests;
  Pass(3);  // opens a purple equipment for the purple fragments
  const int gold = player().gold();
  Give(GEM, 1799);
  // The list is filled before the gems are checked, so a caller must go by the return code and not
  // by whether there are chests in it.
  EXPECT_EQ(player().OpenSuperChest(0, chests), Player::ERR_GEM);
  EXPECT_EQ(chests.size(), 10u);  // built, but not granted
  EXPECT_EQ(player().gold(), gold);

  Give(GEM, 1);
  ASSERT_EQ(player().OpenSuperChest(0, chests), 0);
  ASSERT_EQ(chests.size(), 10u);
  EXPECT_EQ(Report::RewardScene(), "SuperChest10");
  EXPECT_EQ(player().gem(), 0);
  EXPECT_EQ(player().gold(), gold + 5000);
  // Ten chests opened at once count as one opening, and their price doesn't raise the chest level.
  EXPECT_EQ(player().shop().all_chest_open_count, 1);
  EXPECT_EQ(player().shop().chest_level, 1);
  EXPECT_THAT(ByType(chests[0]), ElementsAre(Pair(GOLD, 500), Pair(BLUE, 5), Pair(GREEN, 40)));
  EXPECT_THAT(ByType(chests[6]),
              ElementsAre(Pair(GOLD, 500), Pair(PURPLE, 2), Pair(BLUE, 55), Pair(GREEN, 180)));
  // Entry 1 comes right after the gold. 108 is the one purple equipment open after three chapters,
  // so both fragments fall to it.
  EXPECT_EQ(chests[6][1], (RewardItem{{PURPLE, 108}, 2}));

  user().gem = 200;
  ASSERT_EQ(player().OpenSuperChest(1, chests), 0);
  EXPECT_EQ(chests.size(), 1u);
  EXPECT_EQ(Report::RewardScene(), "SuperChest1");
}

TEST_F(ShopRulesTest, DailyOffersAreBoughtOnceAndRefreshedTwentyTimes) {
  user().shop.blueprints[0] = {.id = 103, .amount = 4, .discount = 0, .gold = 10, .gem = 20};
  // Gems are checked before gold. The refusal for gold must not keep the gems either, as the
  // purchase below succeeds with the same 20.
  EXPECT_EQ(player().BuyBlueprints(0), Player::ERR_GEM);
  user().gem = 20;
  EXPECT_EQ(player().BuyBlueprints(0), Player::ERR_GOLD);
  user().gold = 10;
  TakeEvents();
  ASSERT_EQ(player().BuyBlueprints(0), 0);
  EXPECT_EQ(player().GetEquip(103).frg, 4);
  EXPECT_EQ(player().gold() + player().gem(), 0);
  EXPECT_EQ(Report::RewardScene(), "ShopExchange");
  EXPECT_THAT(TakeEvents(), ElementsAre(GameEvent::GEM, GameEvent::GOLD, GameEvent::EQUIP_CHANGED));
  EXPECT_EQ(player().BuyBlueprints(0), Player::ERR_SOLD_OUT);
  EXPECT_EQ(player().GetShopBlueprint(0).sold, 1);

  for (int refresh = 1; refresh <= 20; ++refresh) ASSERT_EQ(player().RefreshShop(), 0);
  EXPECT_EQ(player().GetShopBlueprint(0).sold, 0);
  EXPECT_EQ(player().RefreshShop(), Player::ERR_REFRESH_EXHAUSTED);
  EXPECT_EQ(player().shop().refresh_count, 20);
}

TEST_F(ShopRulesTest, OffersNameOpenEquipmentAtDiscountedPrices) {
  // A green row at 1000 gold, a blue at 15 gems, a purple at 5 gold and 1 gem that opens at
  // chapter 4, and two that are never drawn: one weighs nothing, one opens late.
  UseDailyShop({{GREEN, 5, 1000, 0, 100, 1},
                {BLUE, 2, 0, 15, 100, 1},
                {PURPLE, 3, 5, 1, 100, 4},
                {GREEN, 99, 1, 1, 0, 1},
                {BLUE, 98, 1, 1, 1000, 5}});
  // Passing three chapters unlocks the fourth, which is enough for the purple row at 4 but not for
  // the last row at 5.
  Pass(3);
  // By discount: the prices of the three rows, in single precision, truncated and never free.
  const std::map<int, std::array<int, 4>> prices = {{0, {1000, 15, 5, 1}},
                                                    {10, {900, 13, 4, 1}},
                                                    {20, {800, 12, 4, 1}},
                                                    {30, {700, 10, 3, 1}},
                                                    {50, {500, 7, 2, 1}}};
  const std::map<cfg::EQuality, std::vector<int>> open = player().UnlockedEquips();
  std::set<int> discounts;
  std::set<int> amounts;
  // Sixty draws of five offers give 300, enough for each discount and each open row to turn up in
  // the sets checked at the end.
  for (int draw = 0; draw < 60; ++draw) {
    for (const ShopData::Blueprint& offer : player().RefreshShopBlueprints()) {
      // At 30 percent off, 15 gems become 10.5 and are cut to 10, while 1 gem becomes 0.7 and is
      // lifted to 1. at() throws for a discount that isn't in the table.
      const auto& price = prices.at(offer.discount);
      discounts.insert(offer.discount);
      amounts.insert(offer.amount);
      EXPECT_EQ(offer.sold, 0);
      // The amount differs in each row of the table, so it tells which row an offer was drawn
      // from.
      switch (offer.amount) {
        case 5:
          EXPECT_THAT(open.at(cfg::EQuality::GREEN), testing::Contains(offer.id));
          EXPECT_EQ(std::pair(offer.gold, offer.gem), std::pair(price[0], 0));
          break;
        case 2:
          EXPECT_THAT(open.at(cfg::EQuality::BLUE), testing::Contains(offer.id));
          EXPECT_EQ(std::pair(offer.gold, offer.gem), std::pair(0, price[1]));
          break;
        case 3:
          EXPECT_EQ(offer.id, 108);
          EXPECT_EQ(std::pair(offer.gold, offer.gem), std::pair(price[2], price[3]));
          break;
        default:
          ADD_FAILURE() << "drew the row of amount " << offer.amount;
      }
    }
  }
  EXPECT_THAT(discounts, ElementsAre(0, 10, 20, 30, 50));
  EXPECT_THAT(amounts, ElementsAre(2, 3, 5));
}

TEST_F(ShopRulesTest, OffersThatCannotBeDrawnAreNeverForSale) {
  // Only a purple row, while no purple equipment is open; then no row at all.
  UseDailyShop({{PURPLE, 3, 5, 1, 100, 1}});
  harness.log.Take(engine::LogLevel::Error);
  for (const ShopData::Blueprint& offer : player().RefreshShopBlueprints()) {
    // A slot that can't be filled is still returned, but marked as sold, which is what makes
    // BuyBlueprints() refuse it.
    EXPECT_EQ(offer.sold, 1);
  }
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              Each(testing::HasSubstr("No unlocked equipment")));
  user().gem = 100;
  user().gold = 100;
  EXPECT_EQ(player().BuyBlueprints(0), Player::ERR_SOLD_OUT);
  EXPECT_EQ(player().gem(), 100);
  // Such offers are saved as they stand, and the profile reads back with them.
  player().Save();
  Relaunch();
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error), IsEmpty());
  EXPECT_EQ(player().gem(), 100);
  EXPECT_EQ(player().GetShopBlueprint(0).sold, 1);

  // The one row opens at chapter 50, far beyond the progress here, so no row can be drawn and each
  // of the five slots is marked sold.
  UseDailyShop({{GREEN, 3, 5, 1, 100, 50}});
  const std::vector<ShopData::Blueprint> offers = player().RefreshShopBlueprints();
  EXPECT_EQ(offers.size(), 5u);
  EXPECT_THAT(offers, Each(testing::Field(&ShopData::Blueprint::sold, 1)));
  EXPECT_THAT(harness.log.Take(engine::LogLevel::Error),
              testing::Contains(testing::HasSubstr("No daily offer")));
}

}  // namespace
}  // namespace game::test
