/*
 * Drives the panels shared by the battle scene and checks what a player would see: reward lists,
 * item tiles, the coin chest, flying coins, stat rows, the result panel, the settings and the
 * offer to remove ads. The fixture enters a battle before a test body runs, so the panels can be
 * looked up straight away. A test shows a panel or taps an object, advances the app by frames with
 * Step or by seconds with Run, then reads texts, active flags and bounds. Tiles arrive over time,
 * so enough time has to pass before a list can be measured. World y grows upwards, so lying below
 * something means a smaller y.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "game/core/frame/global.h"
#include "game/core/resources/res.h"
#include "game/core/sdk/sdk.h"
#include "game/widgets/coin_chest.h"
#include "game/widgets/flying_icons.h"
#include "game/widgets/item_widget.h"
#include "game/widgets/popup_setting.h"
#include "game/widgets/remove_ad.h"
#include "game/widgets/result_layer.h"
#include "game/widgets/reward_container.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/battle/scene/war_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::ElementsAre;

/// The shared panels, as the battle scene builds them.
class WidgetsTest : public WarTest {
 protected:
  WidgetsTest() { Enter(1); }

  static RewardLayer& Rewards() {
    return Scenes::Find("Canvas")->At("RewardLayer").Get<RewardLayer>();
  }
  // Returns one entry for each slot, in slot order, with null for a slot whose tile has not been
  // spawned yet. Index i is therefore slot i even halfway through a run, and callers have to check
  // for null.
  static std::vector<ItemWidget*> Tiles(const RewardContainer& container) {
    std::vector<ItemWidget*> tiles;
    for (int i = 0; i < container.object().childCount(); ++i) {
      ItemWidget* tile = container.object().child(i).FindBelow<ItemWidget>();
      tiles.push_back(tile);
    }
    return tiles;
  }
  static RewardItem Reward(int type, int id, int amount) {
    RewardItem reward;
    reward.type = type;
    reward.id = id;
    reward.amount = amount;
    return reward;
  }
  // Converts to world bounds, so that objects under different parents can be compared directly.
  static Rect OnScreen(const Object& object) { return object.LocalToWorld().Bounds(object.rect()); }
  /// Shows a list of `count` fragment rewards and lets every tile appear.
  void ShowFragments(RewardLayer& layer, int count) {
    std::vector<RewardItem> rewards;
    // The ids cycle through 101 to 116, so the seventeenth reward (i = 16) is 101 again and a long
    // list holds duplicates.
    for (int i = 0; i < count; ++i)
      rewards.push_back(Reward(GameItem::GREEN_FRAGMENTS, 101 + i % 16, 5));
    layer.Show(rewards);
    // Two seconds cover the longest list used here: 17 tiles at 80 ms each take 1.36 s.
    harness.Run(2);
  }
};

TEST_F(WidgetsTest, TheRewardPopupSortsByTypeAndFillsOneTileEvery80Milliseconds) {
  RewardLayer& layer = Rewards();
  std::vector<RewardItem> rewards = {Reward(GameItem::GOLD, 0, 100),
                                     Reward(GameItem::GREEN_FRAGMENTS, 101, 5),
                                     Reward(GameItem::GEM, 0, 20)};
  // Show sorts the caller's own vector, which is why the next check reads the local list: the gem
  // moves ahead of the fragments, giving types 1, 2, 5.
  layer.Show(rewards);
  EXPECT_THAT(rewards, ElementsAre(Reward(1, 0, 100), Reward(2, 0, 20), Reward(5, 101, 5)));
  RewardContainer& container = *layer.container;
  ASSERT_EQ(container.object().childCount(), 3);  // the slots, sized before any tile
  EXPECT_THAT(Tiles(container), ElementsAre(nullptr, nullptr, nullptr));
  harness.Step(2);
  EXPECT_NE(Tiles(container)[0], nullptr);
  EXPECT_EQ(Tiles(container)[1], nullptr);
  // Just over one 80 ms interval, enough for the second tile. After sorting, that slot holds the
  // 20 gems.
  harness.Run(0.09);
  EXPECT_NE(Tiles(container)[1], nullptr);
  EXPECT_EQ(Tiles(container)[1]->amount->text(), "x20");

  // Hidden while spawning: the run stops; a new list starts a run of its own.
  layer.Hide();
  EXPECT_EQ(container.object().childCount(), 0);
  std::vector<RewardItem> none;
  layer.Show(none);
  // Half a second spans several intervals, so a run that had survived Hide would have added tiles
  // by now. The layer itself stays open on an empty list.
  harness.Run(0.5);
  EXPECT_EQ(container.object().childCount(), 0);
  EXPECT_TRUE(layer.object().active());
}

TEST_F(WidgetsTest, EveryRowOfALongRewardListLiesBetweenTheTitleAndTheHint) {
  RewardLayer& layer = Rewards();
  for (const int count : {3, 17}) {  // as a chest gives, and as ten super chests do
    ShowFragments(layer, count);
    const Rect title = OnScreen(layer.object().At("Title"));
    const Rect hint = OnScreen(layer.object().At("Hint"));
    for (const ItemWidget* tile : Tiles(*layer.container)) {
      ASSERT_NE(tile, nullptr);
      const Rect at = OnScreen(tile->object());
      // The tile's top edge may touch the title's bottom edge but not pass it; the hint bounds the
      // tile from below in the same way.
      EXPECT_LE(at.max.y, title.min.y) << count;
      EXPECT_GE(at.min.y, hint.max.y) << count;
      EXPECT_GE(at.min.y, 0) << count;
    }
    layer.Hide();
  }
}

TEST_F(WidgetsTest, TheTilesAndTheHintStandOnAPanelWhateverTheLengthOfTheList) {
  RewardLayer& layer = Rewards();
  // Edges count as inside, so a tile flush with the panel's border passes.
  const auto inside = [](const Rect& inner, const Rect& outer) {
    return inner.min.x >= outer.min.x && inner.min.y >= outer.min.y && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y;
  };
  for (const int count : {1, 6, 17}) {
    ShowFragments(layer, count);
    const Rect panel = OnScreen(layer.object().At("Panel"));
    EXPECT_TRUE(inside(OnScreen(layer.object().At("Hint")), panel)) << count;
    for (const ItemWidget* tile : Tiles(*layer.container)) {
      ASSERT_NE(tile, nullptr);
      EXPECT_TRUE(inside(OnScreen(tile->object()), panel)) << count;
    }
    layer.Hide();
  }
}

TEST_F(WidgetsTest, ATileTakesItsQualitysBackgroundAndMarksFragments) {
  struct Case {
    RewardItem reward;
    const char* bg;
    bool puzzle;
  };
  const cfg::Equip& sword = Res::TbEquip().Get(101);
  // The order matters at the end: the icon check after the loop reads what the last case,
  // fragments of equipment 101, left on the tile.
  const Case cases[] = {
      {Reward(GameItem::ENERGY, 0, 5), "ItemBgGreen", false},
      {Reward(GameItem::MEAT, 0, 5), "ItemBgGreen", false},
      {Reward(GameItem::HERO_FRAGMENTS, 1, 3), "ItemBgBlue", true},
      {Reward(GameItem::PURPLE_FRAGMENTS, 0, 2), "ItemBgPurple", true},
      {Reward(GameItem::GREEN_FRAGMENTS, 101, 4), "ItemBgGreen", true},
  };
  Object& tile = canvas().AddChild("Tile");
  ItemWidget& widget = ItemWidget::Build(tile);
  // One widget takes all the cases in turn, so SetReward has to replace whatever the case before
  // it set.
  for (const Case& c : cases) {
    widget.SetReward(c.reward);
    EXPECT_EQ(widget.bg->sprite()->name, c.bg) << c.reward.type;
    EXPECT_EQ(widget.puzzle->active(), c.puzzle) << c.reward.type;
    EXPECT_EQ(widget.amount->text(), fmt::format("x{}", c.reward.amount));
  }
  // An equipment's fragments show that equipment at the tier of its saved level.
  EXPECT_EQ(widget.icon->sprite(), Res::GetEquipIcon(sword.Res, 1));
  // With -1 in place of an amount, the label's whole object is switched off instead of showing
  // "x-1".
  widget.SetData(-1, nullptr, cfg::EQuality::BLUE);
  EXPECT_FALSE(widget.amount->object().active());
}

TEST_F(WidgetsTest, TheCoinChestOpensOncePerShowing) {
  CoinChest& chest = *war().coinChest;
  int opened = 0;
  chest.Show([&] { ++opened; });
  chest.FullOpen();
  // The second call has to do nothing, or the callback would run twice for one showing.
  chest.FullOpen();
  EXPECT_EQ(opened, 1);
  // Showing the chest again arms it anew. This time nobody calls FullOpen, so the callback has to
  // come from the chest's own animation before it hides.
  chest.Show([&] { ++opened; });
  ASSERT_TRUE(harness.RunUntil([&] { return !chest.object().active(); }, 3));  // its animation
  EXPECT_EQ(opened, 2);
}

TEST_F(WidgetsTest, FlyingCoinsLeaveOneAFrameAtMostTenAndEndWithTheirFlight) {
  Object& target = At("Canvas/TopBar/Coin/Icon");
  auto flying = [] {
    int count = 0;
    for (int i = 0; i < canvas().childCount(); ++i)
      count += canvas().child(i).name() == "FlyingIcon";
    return count;
  };
  struct Case {
    int amount;
    int flown;
  };
  // The amount sets the number of icons up to a cap of ten: 3 coins fly as 3 icons, 40 coins as
  // 10.
  for (const Case& c : {Case{0, 0}, Case{3, 3}, Case{40, 10}}) {
    FlyIcons(canvas(), target.Get<Image>(), c.amount, {540, 1000});
    // The first icon leaves within the call itself, so one is in flight before a frame has run, or
    // none for an amount of 0.
    EXPECT_EQ(flying(), std::min(c.amount, 1));
    // Twelve frames are enough for ten icons leaving one per frame, yet short enough that the
    // first is still flying.
    harness.Step(12);
    EXPECT_EQ(flying(), c.flown);
    // Lets the flights finish, which also leaves the canvas without icons for the next case.
    harness.Run(1.5);
    EXPECT_EQ(flying(), 0);
  }
}

TEST_F(WidgetsTest, AStatRowHidesNothingShowsFractionsAsPercentAndWholePartsOtherwise) {
  Object& row = canvas().AddChild("Row");
  row.AddChild("Bg").AddChild("Value").Add<Label>();
  struct Case {
    float value;
    bool shown;
    const char* text;
  };
  // Values between 0 and 1 read as percentages, so 0.25 gives "25%". From 1 upwards the fraction
  // is dropped, so 2.5 gives "2". Zero and negative values hide the row.
  for (const Case& c : {Case{0.25f, true, "25%"}, Case{2.5f, true, "2"}, Case{1, true, "1"},
                        Case{0, false, ""}, Case{-3, false, ""}}) {
    // Clears the text of the case before, so that a label SetNumber failed to write cannot pass on
    // old content.
    row.At("Bg/Value").Get<Label>().SetText("");
    StatRow::SetNumber(row, c.value);
    EXPECT_EQ(row.active(), c.shown) << c.value;
    if (c.shown) {
      EXPECT_EQ(row.At("Bg/Value").Get<Label>().text(), c.text);
    }
  }
}

TEST_F(WidgetsTest, TheDoubleClaimGrantsTheRewardsOnceMoreAndShowsThemDoubled) {
  // With ads removed, the doubled rewards are there right after the tap, and the test has no ad to
  // play through.
  Player::inst().RemoveAD();
  ResultLayer& result = *war().resultLayer;
  // Read before ShowVictory on purpose: the balance rises by 100 in total, so showing the panel
  // pays out nothing and the double claim pays the list once, although the panel then lists 200.
  const int gold = Player::inst().gold();
  result.ShowVictory(1, {Reward(GameItem::GOLD, 0, 100), Reward(GameItem::GEM, 0, 3)});
  analytics.TakeEvents();
  Object& twice = result.claimButtons->At("Button_Double");
  EXPECT_EQ(twice.At("Text_DoubleCount").Get<Label>().text(), "10/10");
  harness.Tap(twice);
  EXPECT_EQ(result.claimButtons->At("Button_Close/Text").Get<Label>().text(), "OK");
  EXPECT_FALSE(twice.active());
  EXPECT_THAT(result.rewards(), ElementsAre(Reward(1, 0, 200), Reward(2, 0, 6)));
  EXPECT_EQ(Player::inst().gold(), gold + 100);
  EXPECT_EQ(Player::inst().doubleClaim(), 9);

  int closed = 0;
  result.onClose = [&] { ++closed; };
  harness.Tap(result.claimButtons->At("Button_Close"));
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(result.object().active());
}

TEST_F(WidgetsTest, AnyNumberOfBattleRewardsFitsThePanelBetweenItsTitleAndTheButtons) {
  ResultLayer& result = *war().resultLayer;
  const auto screen = [](const Object& object) {
    return object.LocalToWorld().Bounds(object.rect());
  };
  const Rect whole = screen(result.object());
  // One row, two, the three of a late sweep, four, and more than four rows take.
  for (const int count : {1, 6, 11, 16, 23}) {
    std::vector<RewardItem> rewards;
    for (int i = 0; i < count; ++i)
      rewards.push_back(Reward(GameItem::GREEN_FRAGMENTS, 101 + i % 16, 5));
    result.ShowVictory(1, rewards);
    // All 23 tiles need 23 × 80 ms = 1.84 s to appear, which three seconds cover.
    harness.Run(3);
    const Rect panel = screen(*result.rewardRoot);
    const Rect title = screen(result.rewardRoot->At("Title"));
    const Rect banner = screen(result.victory->At("Ribbon"));
    const Rect claim = screen(result.claimButtons->At("Button_Close"));
    EXPECT_LE(panel.max.y, banner.min.y) << count;
    std::vector<Rect> seen;
    for (const ItemWidget* tile : Tiles(*result.rewardContainer)) {
      ASSERT_NE(tile, nullptr) << count;
      const Rect at = screen(tile->object());
      EXPECT_LE(at.max.y, title.min.y) << count;
      EXPECT_GE(at.min.y, panel.min.y) << count;
      EXPECT_GE(at.min.x, panel.min.x) << count;
      EXPECT_LE(at.max.x, panel.max.x) << count;
      // Two tiles overlap when they cross on both axes. The 1 taken off forgives rounding: a tile
      // ending at x = 100 and one starting at 99.5 count as neighbours, since 99.5 is not below
      // 99.
      for (const Rect& other : seen)
        EXPECT_FALSE(at.min.x < other.max.x - 1 && other.min.x < at.max.x - 1 &&
                     at.min.y < other.max.y - 1 && other.min.y < at.max.y - 1)
            << count << ": tiles overlap";
      // Added after the comparison, so a tile is not tested against itself and each pair is tested
      // once.
      seen.push_back(at);
    }
    EXPECT_EQ(seen.size(), static_cast<size_t>(count));
    // The buttons stand below the panel and on the screen.
    EXPECT_LE(claim.max.y, panel.min.y) << count;
    EXPECT_GE(claim.min.y, whole.min.y) << count;
    result.Hide();
  }
}

TEST_F(WidgetsTest, ALoneClaimButtonStandsInTheMiddle) {
  Player::inst().RemoveAD();
  ResultLayer& result = *war().resultLayer;
  const float middle = result.object().worldPosition().x;
  result.ShowVictory(1, {Reward(GameItem::GOLD, 0, 100)});
  harness.Step(2);
  // While both buttons are shown, the close button stands well off the middle. Claiming the double
  // hides its neighbour, and the close button has to move to the centre.
  EXPECT_GT(std::abs(result.claimButtons->At("Button_Close").worldPosition().x - middle), 100);
  harness.Tap(result.claimButtons->At("Button_Double"));
  harness.Step(2);
  EXPECT_NEAR(result.claimButtons->At("Button_Close").worldPosition().x, middle, 1);
}

TEST_F(WidgetsTest, WithNoDoubleClaimLeftItsButtonIsHiddenAndStillReported) {
  // The saved field counts claims already used, out of ten a player starts with, so 10 leaves
  // none.
  User().chapter.double_claim = 10;
  ResultLayer& result = *war().resultLayer;
  // Drops earlier events, so that the search below sees just what ShowDefeat reports.
  analytics.TakeEvents();
  result.ShowDefeat(1, {Reward(GameItem::GOLD, 0, 10)}, false);
  EXPECT_FALSE(result.claimButtons->At("Button_Double").active());
  bool reported = false;
  for (const RecordingAnalytics::Call& event : analytics.TakeEvents()) {
    if (event.name == "RV_Button_Show")
      reported = event.properties.value("Position", "") == "RV_FailMore";
  }
  EXPECT_TRUE(reported);
}

TEST_F(WidgetsTest, TheSettingsSwitchesFlipTheMuteSettingsAtOnce) {
  // The two settings start out opposite, so the taps check both directions. They are set before
  // the panel opens because the switches are read in their starting state first.
  Global::SetMusicMute(true);
  Global::SetSFXMute(false);
  PauseLayer& pause = *war().pauseLayer;
  pause.Show();
  harness.Run(0.3);
  harness.Tap(pause.GetRoot().At("Button_Setting"));
  harness.Run(0.3);
  Object& list = pause.setting->GetRoot().At("Group_List");
  Object& music = list.At("Music/Switch");
  // The switch shows sound, not mute: a muted channel reads "OFF" with its handle at -56, an
  // audible one "ON" at 56.
  EXPECT_EQ(music.At("Handle/TextState").Get<Label>().text(), "OFF");
  EXPECT_EQ(music.At("Handle").localPosition().x, -56);
  EXPECT_FALSE(music.At("Fill").active());
  harness.Tap(music);
  EXPECT_FALSE(Global::MusicMute());
  EXPECT_EQ(music.At("Handle/TextState").Get<Label>().text(), "ON");
  EXPECT_EQ(music.At("Handle").localPosition().x, 56);
  harness.Tap(list.At("SFX/Switch"));
  EXPECT_TRUE(Global::SFXMute());
}

TEST_F(WidgetsTest, ABoughtRemovalOfAdsClosesTheOfferAndHidesItsButton) {
  SkillLayer& skills = *war().skillLayer;
  skills.Show({1001});
  harness.Run(0.5);
  Object& offer = skills.object().At("RemoveADButton/Offer");
  ASSERT_TRUE(offer.active());
  EXPECT_EQ(offer.At("Button/Price/Text").Get<Label>().text(), "$9.99");
  harness.Tap(offer);
  PopupRemoveAD& popup = Scenes::Find("Canvas")->At("PopupRemoveAD").Get<PopupRemoveAD>();
  ASSERT_TRUE(popup.object().active());
  harness.Run(0.3);
  EXPECT_EQ(popup.price->text(), "$9.99");
  harness.Tap(popup.buy->object());
  // The test plays the store's part and delivers the purchase result itself. The popup and the
  // offer have to be gone when the call returns, as no frame is run before the checks.
  SDK::PurchaseCallback("order", "Remove Ads", "com.quillmoor.removeads", true, "", false, false);
  EXPECT_TRUE(Player::inst().removeAd());
  EXPECT_FALSE(popup.object().active());
  EXPECT_FALSE(offer.active());
}

}  // namespace
}  // namespace game
