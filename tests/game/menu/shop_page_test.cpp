// The shop's cards on the menu scene, tapped as a player taps them. Advertisements are removed
// where a card needs one, so that the rewarded path answers at once; the sandbox's advertisements
// and store are played through in shop_purchases_test.cpp.

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/menu/popups/chest_open_layer.h"
#include "game/menu/popups/popup_buy_energy.h"
#include "game/menu/popups/popup_chest.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shell/res_bar.h"
#include "game/menu/shop/shop_chest.h"
#include "game/menu/shop/shop_daily_deal.h"
#include "game/widgets/reward_layer.h"
#include "tests/game/menu/shop_fixture.h"

namespace game {
namespace {

using namespace engine;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

TEST_F(ShopTest, FreeCardsGiveTheFirstAtOnceAndTheOthersForAnAdvertisementFourADay) {
  // Pointers to members let one loop body check both cards, each against its own counter and
  // currency.
  struct FreeCard {
    std::string path;
    int ShopData::*counter;
    int UserData::*currency;
    int amount;
  };
  for (const FreeCard& card :
       {FreeCard{"Gems/FreeGem", &ShopData::freegem_buycount, &UserData::gem, 20},
        FreeCard{"Gold/FreeGold", &ShopData::freegold_buycount, &UserData::gold, 100}}) {
    const std::string price = card.path + "/Price/";
    // The counter is set before Reopen because the cards take their state from the profile when
    // the menu is built.
    user().shop.*card.counter = 0;
    Reopen();
    EXPECT_EQ(Text(card.path + "/Count"), "FREE (4)");
    EXPECT_TRUE(Card(price + "Free").active());
    EXPECT_FALSE(Card(price + "AD").active());

    Tap(card.path);
    // The balance is compared with the bare amount, which relies on the new profile holding none
    // of this currency.
    EXPECT_EQ(user().*card.currency, card.amount) << card.path;
    EXPECT_EQ(Text(card.path + "/Count"), "FREE (3)");
    EXPECT_FALSE(Card(price + "Free").active());
    EXPECT_TRUE(Card(price + "AD").active());

    user().removeAD = 1;  // the advertisement then pays at once
    // Together with the free one these make four grants, so the gem card ends at 80 and the gold
    // card at 400.
    for (int i = 0; i < 3; ++i) Tap(card.path);
    EXPECT_EQ(user().*card.currency, 4 * card.amount) << card.path;
    EXPECT_EQ(Text(card.path + "/Count"), "FREE (0)");
    EXPECT_TRUE(Card(price + "SoldOut").active());
    EXPECT_FALSE(Card(price + "AD").active());

    Tap(card.path);
    EXPECT_THAT(TakeToasts(), ElementsAre("Sold Out"));
    EXPECT_EQ(user().*card.currency, 4 * card.amount) << card.path;
    // The next card must again show its advertisement price after the free grant, so the flag may
    // not carry over.
    user().removeAD = 0;
  }
}

TEST_F(ShopTest, ABlueprintOfferShowsItsOwnPriceAndSellsOnce) {
  ShopData::Blueprint& offer = user().shop.blueprints[0];
  // A price in gems with gold at 0 selects the gem icon, and a discount of 0 hides the badge. The
  // second offer covers the opposite case: priced in gold, with a visible 30% badge.
  offer = {.id = 103, .amount = 7, .discount = 0, .gold = 0, .gem = 25, .sold = 0};
  user().shop.blueprints[1] = {.id = 101, .amount = 3, .discount = 30, .gold = 700, .gem = 0};
  Reopen();
  EXPECT_FALSE(Card("DailyDeal/Offers/Blueprint0/Discount").active());
  EXPECT_TRUE(Card("DailyDeal/Offers/Blueprint0/Price/Gem").active());
  EXPECT_FALSE(Card("DailyDeal/Offers/Blueprint0/Price/Gold").active());
  EXPECT_EQ(Text("DailyDeal/Offers/Blueprint0/Price/Text"), "25");
  EXPECT_EQ(Text("DailyDeal/Offers/Blueprint0/Item/Count"), "x7");
  EXPECT_EQ(Text("DailyDeal/Offers/Blueprint1/Discount/Text"), "30%");
  EXPECT_TRUE(Card("DailyDeal/Offers/Blueprint1/Price/Gold").active());
  EXPECT_FALSE(Card("DailyDeal/Offers/Blueprint1/Price/Gem").active());

  Tap("DailyDeal/Offers/Blueprint0");  // no gems
  EXPECT_THAT(TakeToasts(), ElementsAre("Need more gem"));
  EXPECT_FALSE(RewardsShown());

  // 30 gems against a price of 25 leave 5, which shows that the offer's own price was charged.
  user().gem = 30;
  // Read before the purchase, so that the checks measure the 7 fragments gained whatever the
  // profile already held.
  const int fragments = Player::inst().GetEquip(103).frg;
  Tap("DailyDeal/Offers/Blueprint0");
  EXPECT_EQ(user().gem, 5);
  EXPECT_EQ(Player::inst().GetEquip(103).frg, fragments + 7);
  EXPECT_TRUE(RewardsShown());
  EXPECT_FALSE(Card("DailyDeal/Offers/Blueprint0/Price").active());
  EXPECT_TRUE(Card("DailyDeal/Offers/Blueprint0/Text_SoldOut").active());
  // The layer has to be hidden here, or the last check could not tell a refused purchase from
  // rewards still on screen.
  scene().rewardLayer->Hide();

  Tap("DailyDeal/Offers/Blueprint0");
  EXPECT_THAT(TakeToasts(), ElementsAre("Item sold out"));
  EXPECT_EQ(Player::inst().GetEquip(103).frg, fragments + 7);
  EXPECT_FALSE(RewardsShown());
}

TEST_F(ShopTest, TheDealsCountDownToTheLocalMidnightAfterTheLastReset) {
  // The profile was reset at noon UTC.
  struct Case {
    int utcOffset;
    const char* hours;
  };
  // At noon UTC, offset 0 leaves 12 hours to midnight. Two hours ahead it is 14:00 locally,
  // leaving 10; five hours behind it is 07:00, leaving 17. The prefixes stop at the tens of
  // seconds, so a countdown that has run for one to ten seconds matches.
  for (const Case& c :
       {Case{0, "11:59:5"}, Case{2 * 3600, "09:59:5"}, Case{-5 * 3600, "16:59:5"}}) {
    harness.clock.utcOffset = c.utcOffset;
    Reopen();
    EXPECT_THAT(Text("DailyDealHeader/Countdown"), testing::StartsWith(c.hours)) << c.utcOffset;
  }
}

TEST_F(ShopTest, RefreshingDrawsNewOffersUntilTheDaysTwentyAreUsed) {
  const std::string label = "DailyDeal/Button_Refresh/Text";
  EXPECT_EQ(Text(label), "Refresh  (20)");
  user().removeAD = 1;
  // An offer marked as sold shows that a refresh replaces the offers as well as counting itself:
  // the mark is cleared and the price returns.
  user().shop.blueprints[2].sold = 1;
  Tap("DailyDeal/Button_Refresh");
  EXPECT_EQ(user().shop.refresh_count, 1);
  EXPECT_EQ(Text(label), "Refresh  (19)");
  EXPECT_EQ(user().shop.blueprints[2].sold, 0);
  EXPECT_TRUE(Card("DailyDeal/Offers/Blueprint2/Price").active());

  // 20 less 25 would be negative, so this checks that the label stops at 0 and that the refused
  // tap leaves the stored count alone.
  user().shop.refresh_count = 25;  // more than a day allows
  Reopen();
  EXPECT_EQ(Text(label), "Refresh  (0)");
  Tap("DailyDeal/Button_Refresh");
  EXPECT_THAT(TakeToasts(), ElementsAre("Refresh times exhausted"));
  EXPECT_EQ(user().shop.refresh_count, 25);
}

TEST_F(ShopTest, GoldPacksAndTheSuperChestSpendGemsOrSayThereAreTooFew) {
  // Both taps are made without gems, and the two toasts are collected together, so each refusal
  // must add its own.
  Tap("Gold/GoldPack1");
  Tap("SuperChest/Open1");
  EXPECT_THAT(TakeToasts(), ElementsAre("Need more gem", "Need more gem"));
  EXPECT_EQ(user().gold, 0);
  EXPECT_FALSE(scene().chestOpenLayer->object().active());

  // The first pack costs 500 gems for 2500 gold and the second 1500 for 10000, so 2000 gems pay
  // for exactly both.
  user().gem = 2000;
  Tap("Gold/GoldPack1");
  EXPECT_EQ(user().gold, 2500);
  EXPECT_EQ(user().gem, 1500);
  Tap("Gold/GoldPack2");
  EXPECT_EQ(user().gold, 12500);
  EXPECT_EQ(user().gem, 0);

  // Exactly the price of ten: a balance equal to the price must be enough, and nothing may be left
  // over.
  user().gem = 1800;
  Tap("SuperChest/Open10");
  EXPECT_EQ(user().gem, 0);
  EXPECT_TRUE(scene().chestOpenLayer->playing());
  EXPECT_EQ(Text("SuperChest/Open10/Text"), "1800");
}

TEST_F(ShopTest, TheChestLevelBarShowsProgressAndTheTopLevel) {
  struct Case {
    int level;
    int exp;
    const char* shown;
    float fill;
  };
  // The fill is experience over the level's requirement, so 1000 of 2200 is about 0.45. The top
  // level ignores the stored experience, which is why 5 is given there and the bar is still
  // expected to be full.
  for (const Case& c : {Case{1, 0, "0/400", 0}, Case{3, 1000, "1000/2200", 1000.0f / 2200},
                        Case{10, 5, "MAX LEVEL", 1}}) {
    user().shop.chest_level = c.level;
    user().shop.chest_exp = c.exp;
    Reopen();
    const ShopChest& chest = Card("Chest").Get<ShopChest>();
    EXPECT_EQ(chest.level->text(), "LV." + std::to_string(c.level));
    EXPECT_EQ(chest.levelExp->text(), c.shown);
    EXPECT_FLOAT_EQ(chest.levelProgress->fill(), c.fill);
  }
}

TEST_F(ShopTest, AChestOpensForGemsOrOnceADayForAnAdvertisement) {
  // This reference serves until the Reopen below, after which the chest is looked up afresh.
  const ShopChest& chest = Card("Chest").Get<ShopChest>();
  EXPECT_EQ(chest.commonCard->desc->text(), "Guaranteed <color=#11F055>Common</color> Blueprint");
  Tap(chest.commonCard->openWithGem->object());
  EXPECT_THAT(TakeToasts(), ElementsAre("Need more gem"));

  // One common chest costs 30 gems and also adds 30 chest experience, hence the 30/400 below.
  user().gem = 30;
  Tap(chest.commonCard->openWithGem->object());
  EXPECT_EQ(user().gem, 0);
  EXPECT_TRUE(RewardsShown());
  EXPECT_EQ(chest.levelExp->text(), "30/400");
  scene().rewardLayer->Hide();

  user().removeAD = 1;
  Tap(chest.commonCard->openWithAD->object());
  EXPECT_EQ(user().shop.chest_common_free, 1);
  EXPECT_FALSE(chest.commonCard->openWithAD->interactable());
  // The daily advertisement is counted for each kind of chest, so using up the common one leaves
  // the exquisite button enabled.
  EXPECT_TRUE(chest.exquisiteCard->openWithAD->interactable());
  scene().rewardLayer->Hide();
  // The tap lands on a disabled button, and the count staying at 1 shows that no second chest was
  // granted.
  Tap(chest.commonCard->openWithAD->object());
  EXPECT_EQ(user().shop.chest_common_free, 1);

  // The tenth level holds purple fragments in the exquisite chest.
  user().shop.chest_level = 10;
  Reopen();
  EXPECT_EQ(Card("Chest").Get<ShopChest>().exquisiteCard->desc->text(),
            "Guaranteed <color=#FC68F5>Epic</color> Blueprint");
}

TEST_F(ShopTest, TheChestPopupsShowContentsLevelsAndPossibleEquipment) {
  Tap("Chest/Cards/Exquisite");
  // A cast to a reference throws if the popup has another type, so a wrong registration fails here
  // and not at a later read.
  auto& detail = dynamic_cast<PopupChestDetail&>(*scene().GetPopup(MainScene::POPUP_CHEST_DETAIL));
  ASSERT_TRUE(detail.object().active());
  EXPECT_EQ(detail.title->text(), "Exquisite Chest");
  EXPECT_EQ(detail.price->text(), "200");
  EXPECT_TRUE(detail.exquisiteIcon->active());
  EXPECT_FALSE(detail.commonIcon->active());
  EXPECT_FALSE(detail.purple->object().parent()->active());  // none at level 1
  EXPECT_TRUE(detail.blue->object().parent()->active());

  // The row around the green count is what takes the tap. It lies outside the shop's scroll view,
  // so Tap does not scroll for it.
  Tap(*detail.green->object().parent());
  auto& quality =
      dynamic_cast<PopupChestQuality&>(*scene().GetPopup(MainScene::POPUP_CHEST_QUALITY));
  ASSERT_TRUE(quality.object().active());
  const size_t greens = Player::inst().GetEquipsByQuality(cfg::EQuality::GREEN).size();
  // Without this, an empty equipment list would let the comparison below pass as 0 equal to 0.
  ASSERT_GT(greens, 0u);
  EXPECT_EQ(quality.itemsRoot->childCount(), static_cast<int>(greens));
  Tap(quality.GetRoot().At("Button_Confirm"));
  EXPECT_FALSE(quality.object().active());
  // Confirming must also remove the listed items, not just hide the popup.
  EXPECT_EQ(quality.itemsRoot->childCount(), 0);
  Tap(detail.GetRoot().At("Button_Close"));

  // The cards are not rebuilt here: the level popup has to take level 4 from the profile when the
  // button opens it.
  user().shop.chest_level = 4;
  Tap(Card("Chest").Get<ShopChest>().levelInfo->object());
  auto& levels = dynamic_cast<PopupChestLevel&>(*scene().GetPopup(MainScene::POPUP_CHEST_LEVEL));
  EXPECT_EQ(levels.level->text(), "LV.4");
  // Six taps lead from level 4 to 10; the other two check that browsing stops at the top, where
  // the button is hidden.
  for (int i = 0; i < 8; ++i) Tap(levels.nextLv->object());
  EXPECT_EQ(levels.level->text(), "LV.10");
  EXPECT_FALSE(levels.nextLv->object().active());
  Tap(levels.GetRoot().At("Button_Close"));
  // Show on its own keeps the level last browsed to, so 10 is expected although the profile stands
  // at 4.
  levels.Show();
  EXPECT_EQ(levels.level->text(), "LV.10");
}

TEST_F(ShopTest, TheEnergyPopupCountsTodaysPurchasesAndSaysWhenNoneAreLeft) {
  auto& energy = dynamic_cast<PopupBuyEnergy&>(*scene().GetPopup(MainScene::POPUP_BUYENERGY));
  Tap(scene().resbar->buyEnergy->object());
  harness.Run(0.3);
  ASSERT_TRUE(energy.object().active());
  EXPECT_EQ(energy.count1->text(), "3/3");
  EXPECT_EQ(energy.count2->text(), "5/5");
  Tap(energy.withGem->object());
  EXPECT_THAT(TakeToasts(), ElementsAre("Need more gem"));

  user().gem = 150;
  // Energy is compared with the earlier amount, as the profile may already hold some.
  const int before = user().energy;
  Tap(energy.withGem->object());
  EXPECT_EQ(user().energy, before + 15);
  EXPECT_EQ(energy.count1->text(), "2/3");

  // Five is the day's whole allowance, as the 5/5 above shows. It is written while the popup is
  // open, so the refusal must come from the profile as it stands at the tap.
  user().shop.energy_buywithad = 5;
  Tap(energy.withAD->object());  // no advertisement: the grant refuses at once
  EXPECT_THAT(TakeToasts(), ElementsAre("Item sold out"));
  EXPECT_EQ(user().energy, before + 15);
}

TEST_F(ShopTest, TheResourceBarOpensTheShopAtItsPacksAndNamesWhereFrom) {
  struct Case {
    const char* counter;
    const char* entry;
  };
  for (const Case& c : {Case{"ResBar/Gem", "Gems"}, Case{"ResBar/Gold", "Coins"}}) {
    // Starting from the top makes the final position 0 proof that the counter moved the page. The
    // counters are outside the scroll view, so Tap itself leaves the position alone.
    shop().scrollRect->SetVerticalPosition(1);
    Tap(*Scenes::Find(std::string("Canvas/") + c.counter));
    harness.Run(0.3);
    EXPECT_EQ(ShopPage::entry(), c.entry);
    EXPECT_FLOAT_EQ(shop().scrollRect->verticalPosition(), 0);
  }
  // The tab names itself, and a page shown again reports again.
  Tap(*Scenes::Find("Canvas/BottomMenu/Tab_Battle"));
  harness.Run(0.3);
  // Events from the earlier visits are discarded, so the Shop_Show found below can only come from
  // returning to the page.
  analytics.Take();
  Tap(*Scenes::Find("Canvas/BottomMenu/Tab_Shop"));
  harness.Run(0.3);
  EXPECT_EQ(ShopPage::entry(), "Shop");
  EXPECT_THAT(TakeEventNames(), Contains("Shop_Show"));
}

TEST_F(ShopTest, ShowingTheShopReportsItsEntryAndEveryStoreButton) {
  // The entry is static and outlives any one page, so the value left by opening the tab is
  // overwritten before the page reports it.
  ShopPage::entry() = "";
  shop().OnShow();
  harness.Step(12);
  const std::vector<RecordingAnalytics::Call> events = analytics.TakeEvents();
  ASSERT_FALSE(events.empty());
  // The order matters: the page reports itself before its store buttons.
  EXPECT_EQ(events[0].name, "Shop_Show");
  EXPECT_EQ(events[0].properties.value("Shop_Entry", "?"), "");
  EXPECT_EQ(std::count_if(events.begin(), events.end(),
                          [](const auto& event) { return event.name == "IAP_Button_Show"; }),
            9);
}

TEST_F(ShopTest, APurchaseAfterTheMenuWasBuiltAgainReachesOnlyTheNewCards) {
  // The first menu's starter pack and remove-ads offer are gone; their listeners must be too.
  Reopen();
  std::vector<RewardItem> rewards;
  // The purchase goes straight to the player, not through a tap, so the cards can only learn of it
  // by listening. A result of 0 means that it succeeded.
  ASSERT_EQ(Player::inst().BuyStarterPack(0, rewards), 0);
  Player::inst().RemoveAD();
  harness.Step(2);
  // Pack 0 is the basic one, so its card goes while the best pack stays on sale.
  EXPECT_FALSE(Card("StarterPack/Basic").active());
  EXPECT_EQ(Text("StarterPack/Best/Card/Button_Buy/Text"), "$4.99");
  EXPECT_FALSE(Card("Gems/RemoveAD").active());
}

}  // namespace
}  // namespace game
