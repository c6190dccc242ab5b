/*
 * Checks the layer that opens a row of chests one after another and the merged summary that a tap
 * brings up early. Show starts a timed sequence in which each chest bursts, then shows its
 * rewards, while the caption counts down. A tap during the sequence stops it and passes the merged
 * rewards to the RewardLayer; a tap after the end just closes. The tests advance time through the
 * harness by the layer's own durations.
 */
#include "game/menu/popups/chest_open_layer.h"

#include <gmock/gmock.h>

#include "game/widgets/item_widget.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/core/sdk/profile_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;

RewardItem Reward(int type, int id, int amount) { return {{type, id}, amount}; }

class ChestOpenLayerTest : public ProfileTest {
 protected:
  // The reward layer is built first because the chest layer is given a pointer to it.
  ChestOpenLayerTest() {
    rewards = RewardLayer::Build(canvas().AddChild("RewardLayer"));
    layer = ChestOpenLayer::Build(canvas().AddChild("ChestOpenLayer"), rewards.get());
    harness.Step();
  }

  /// Ten chests of 100 gold and one green fragment of the Sword each.
  static std::vector<std::vector<RewardItem>> TenChests() {
    return std::vector<std::vector<RewardItem>>(
        10, {Reward(GameItem::GOLD, 0, 100), Reward(GameItem::GREEN_FRAGMENTS, 101, 1)});
  }
  std::string Caption() const { return layer->clickText->text(); }
  // Counts the item widgets that exist below the container, so it also shows whether the tiles of
  // an earlier chest were removed.
  int Tiles() const {
    return static_cast<int>(layer->rewardContainer->object().FindAllBelow<ItemWidget>().size());
  }

  // Declared before the layer that points to it, so it is destroyed after that layer.
  Ref<RewardLayer> rewards;
  Ref<ChestOpenLayer> layer;
};

TEST_F(ChestOpenLayerTest, MergingSumsEachTypeAndIdInTheOrderFirstSeen) {
  // Type and id together make the key, so fragments 101 and 102 stay apart, and the empty list
  // adds nothing. The gold comes to 100 + 250 + 2,147,483,500 = 2,147,483,850, which is more than
  // an int holds, so the sum stops at 2,147,483,647.
  const std::vector<std::vector<RewardItem>> lists = {
      {Reward(GameItem::GOLD, 0, 100), Reward(GameItem::GREEN_FRAGMENTS, 101, 2)},
      {Reward(GameItem::GREEN_FRAGMENTS, 102, 1), Reward(GameItem::GOLD, 0, 250)},
      {},
      {Reward(GameItem::GREEN_FRAGMENTS, 101, 3), Reward(GameItem::GOLD, 0, 2'147'483'500)}};
  EXPECT_THAT(ChestOpenLayer::GetMergedRewards(lists),
              ElementsAre(Reward(GameItem::GOLD, 0, 2'147'483'647),
                          Reward(GameItem::GREEN_FRAGMENTS, 101, 5),
                          Reward(GameItem::GREEN_FRAGMENTS, 102, 1)));
}

TEST_F(ChestOpenLayerTest, TenChestsCountDownAsTheyOpenAndEndOnBack) {
  layer->Show(TenChests());
  EXPECT_TRUE(layer->object().active());
  EXPECT_EQ(Caption(), "CLICK SKIP (10)");
  std::vector<std::string> captions;
  // The extra 0.05 puts every later check a little after a change of phase instead of right on it,
  // where rounding could decide the result.
  harness.Run(ChestOpenLayer::IN_SECONDS + 0.05);
  for (int chest = 0; chest < 10; ++chest) {
    captions.push_back(Caption());
    // While a chest bursts, the panel around the rewards is hidden. It comes back once the burst
    // is over.
    EXPECT_FALSE(layer->rewardContainer->object().parent()->active());
    harness.Run(ChestOpenLayer::BURST_SECONDS + 0.4);
    EXPECT_TRUE(layer->rewardContainer->object().parent()->active());
    // Two tiles for each chest, not a growing number: the tiles of the chest before must be gone.
    EXPECT_EQ(Tiles(), 2) << "chest " << chest;
    // Takes back the 0.4 spent above, so one pass lasts exactly one burst plus one showing and the
    // checks do not drift over ten chests.
    harness.Run(ChestOpenLayer::SHOW_SECONDS - 0.4);
  }
  EXPECT_THAT(captions,
              ElementsAre("CLICK SKIP (10)", "CLICK SKIP (9)", "CLICK SKIP (8)", "CLICK SKIP (7)",
                          "CLICK SKIP (6)", "CLICK SKIP (5)", "CLICK SKIP (4)", "CLICK SKIP (3)",
                          "CLICK SKIP (2)", "CLICK SKIP (1)"));
  EXPECT_EQ(Caption(), "CLICK BACK");
  EXPECT_FALSE(layer->playing());

  // Back only closes: nothing is shown again.
  harness.Tap(layer->clickText->object());
  EXPECT_FALSE(layer->object().active());
  EXPECT_FALSE(rewards->object().active());
  EXPECT_EQ(Tiles(), 0);
}

TEST_F(ChestOpenLayerTest, ATapDuringTheOpeningShowsEverythingMergedAndStopsIt) {
  layer->Show(TenChests());
  // Far enough in to be under way, but well short of ten chests.
  harness.Run(3);
  harness.Tap(layer->clickText->object());
  EXPECT_FALSE(layer->object().active());
  EXPECT_FALSE(layer->playing());
  ASSERT_TRUE(rewards->object().active());
  // Gives the reward layer time to bring out its tiles before they are counted.
  harness.Run(1);
  const std::vector<Ref<ItemWidget>> shown =
      rewards->container->object().FindAllBelow<ItemWidget>();
  ASSERT_EQ(shown.size(), 2u);
  // Ten chests of 100 gold merge into one tile, which comes first because gold was seen first.
  EXPECT_EQ(shown[0]->amount->text(), "x1000");

  // The stopped opening plays no further chest, and a new one starts from the full count.
  harness.Run(5);
  // A sequence still running in the hidden layer would have added tiles by now.
  EXPECT_EQ(Tiles(), 0);
  layer->Show(TenChests());
  EXPECT_EQ(Caption(), "CLICK SKIP (10)");
}

}  // namespace
}  // namespace game
