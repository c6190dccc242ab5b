// The shop on the simulated phone, through taps alone: its store purchases and its rewarded
// advertisements, bought and refused, and a purchase cut off before it was delivered.

#include <algorithm>
#include <functional>

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "game/menu/shell/main_scene.h"
#include "game/menu/shop/shop_page.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;
using game::Player;

// Each test boots a game, reaches the shop page and taps its offers, then checks the gem count,
// the player's saved counters and which overlays are up. Purchases run from a tap through the
// store's sheet to the player's balance; advertisements run from a tap through the test card to
// the reward. Both end some frames after the tap, so the helpers step the harness until a
// condition holds. The fixture's own launch comes first, since the other helpers look up objects
// of the running menu.
constexpr const char* SHEET = "StorePurchaseSheet/Panel/";

class ShopOnThePhone : public PlainLaunch {
 protected:
  /// A player past the bag tutorial, in the shop, with the store's products listed.
  void Launch() {
    Boot(R"({"sandbox": {"sign_in": "accept", "store": "ask",
             "ads": {"load": "fill", "show_fails": false, "load_seconds": 0.1}}})");
    // Set before the game is stepped on, so that it finds the bag tutorial done and goes to the
    // menu, which EnterShop waits for; a new player would be taken to the first battle instead.
    Application::preferences().SetInt("GuideBag", 1);
    EnterShop();
  }
  void EnterShop() {
    ASSERT_TRUE(StepUntil([] { return game::MainScene::Find() != nullptr; }));
    // The menu can be up before the store has answered. One listed product serves as the sign that
    // the products have arrived.
    ASSERT_TRUE(StepUntil([] {
      return KelmSDKManager::Instance().GetProductInfoByID("com.quillmoor.gems1").has_value();
    }));
    harness->Run(1);
    TapNow(*Scenes::Find("Canvas/BottomMenu/Tab_Shop"));
    harness->Run(0.5);
  }
  static Object& Shop(const std::string& path) {
    return game::MainScene::Find()->shopPage()->scrollRect->content().At(path);
  }
  /// Scrolls the shop until the object is on screen, then taps it.
  void TapInShop(const std::string& path) {
    Object& object = Shop(path);
    ScrollView& view = *game::MainScene::Find()->shopPage()->scrollRect;
    // World y grows upwards, so depth is how far the object lies below the content's origin.
    // Position 1 is the top of the list and 0 the bottom, and half the view's height is taken off
    // to bring the object to the middle. With a view of 1000, content of 3000 and a depth of 1500,
    // most is 2000 and the position is 1 - 1000 / 2000 = 0.5. A depth of 300 clamps to 0 and stays
    // at the top. The content must be taller than the view, as most is the divisor.
    const float depth = view.content().worldPosition().y - object.worldPosition().y;
    const float room = view.object().size().y;
    const float most = view.content().size().y - room;
    view.SetVerticalPosition(1 - std::clamp(depth - room / 2, 0.0f, most) / most);
    // The scroll is given a frame to take effect before the object's place on screen is used for
    // the tap.
    harness->Step();
    TapNow(object);
  }
  void TapNow(const Object& object) {
    harness->Tap(object);
    harness->Step();
  }
  /// Waits for the store's sheet and answers it with "Button_Buy" or "Button_Cancel".
  void AnswerSheet(const std::string& button) {
    ASSERT_TRUE(StepUntil([] { return Scenes::Find("StorePurchaseSheet") != nullptr; }));
    harness->Run(0.5);
    TapNow(*Scenes::Find(SHEET + button));
  }
  static bool Waiting() { return Scenes::Find("Global/Wait") != nullptr; }
  static int Gems() { return Player::inst().gem(); }
  static bool RewardsShown() {
    const Object* layer = Scenes::Find("Canvas/RewardLayer");
    // A layer that doesn't exist counts as not shown, and one under an inactive parent does too.
    return layer && layer->activeInHierarchy();
  }
  /// Plays the advertisement that is showing, to its reward or closed at once.
  void WatchAd(bool toTheEnd) {
    ASSERT_TRUE(StepUntil([] { return Scenes::Find("SandboxAd") != nullptr; }));
    // The reward is earned only after a countdown; four seconds outlast it. Without this wait the
    // card is closed as soon as it appears.
    if (toTheEnd) harness->Run(4);
    TapNow(*Scenes::Find("SandboxAd/Panel/Button_Close"));
    ASSERT_TRUE(StepUntil([] { return Scenes::Find("SandboxAd") == nullptr; }));
    harness->Run(0.5);
  }
};

TEST_F(ShopOnThePhone, AGemPackIsGrantedOnlyWhenBoughtAndOnlyOnce) {
  Launch();
  TapInShop("Gems/GemPack0");
  AnswerSheet("Button_Cancel");
  // A refused purchase leaves no change in the gems to wait for, so the end of the waiting overlay
  // marks that the answer has been handled.
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  EXPECT_EQ(Gems(), 0);

  TapInShop("Gems/GemPack0");
  AnswerSheet("Button_Buy");
  ASSERT_TRUE(StepUntil([] { return Gems() == 120; }));
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));

  // Confirmed: the next launch's menu does not hand it over again.
  harness->Launch();
  EnterShop();
  // Leaves time for a repeated delivery to show up. A second grant would make the balance 240.
  harness->Run(3);
  EXPECT_EQ(Gems(), 120);
  EXPECT_FALSE(RewardsShown());
}

TEST_F(ShopOnThePhone, APurchaseCutOffBeforeItsDeliveryArrivesAtTheNextLaunch) {
  Launch();
  TapInShop("Gems/GemPack1");
  AnswerSheet("Button_Buy");
  // Only a single frame has passed since the tap on the buy button, so the order is still under
  // way when the game starts anew.
  harness->Launch();  // gone before the order came back
  ASSERT_TRUE(StepUntil([] { return game::MainScene::Find() != nullptr && Gems() == 800; }));
  ASSERT_TRUE(StepUntil([] { return RewardsShown(); }));

  // The late delivery must be confirmed like an ordinary one: a third launch that granted it again
  // would read 1600.
  harness->Launch();
  EnterShop();
  harness->Run(3);
  EXPECT_EQ(Gems(), 800);
}

TEST_F(ShopOnThePhone, FreeGemsPayForAWatchedAdvertisementAndNotForOneClosedEarly) {
  Launch();
  TapInShop("Gems/FreeGem");
  // The first free gems need no advertisement and are paid within the tap's own frame, hence a
  // plain check with no waiting.
  EXPECT_EQ(Gems(), 20);
  EXPECT_EQ(Scenes::Find("SandboxAd"), nullptr);

  TapInShop("Gems/FreeGem");
  WatchAd(false);
  EXPECT_EQ(Gems(), 20);
  // The card closed early has used up nothing: the label goes to 2 only after the watched one has
  // paid.
  EXPECT_EQ(Shop("Gems/FreeGem/Count").Get<Label>().text(), "FREE (3)");

  TapInShop("Gems/FreeGem");
  WatchAd(true);
  ASSERT_TRUE(StepUntil([] { return Gems() == 40; }));
  EXPECT_EQ(Shop("Gems/FreeGem/Count").Get<Label>().text(), "FREE (2)");
}

TEST_F(ShopOnThePhone, EveryRewardedCardPaysOnlyForAWatchedAdvertisement) {
  Launch();
  TapInShop("Gold/FreeGold");  // the first is free; the next ones need an advertisement
  struct Card {
    const char* name;
    std::function<void()> tap;
    // Reads the player's record afresh at each call, so the same function gives the value before
    // and after an advertisement.
    std::function<int()> count;
  };
  const Card cards[] = {
      {"free gold", [this] { TapInShop("Gold/FreeGold"); },
       [] { return Player::inst().shop().freegold_buycount; }},
      {"refresh", [this] { TapInShop("DailyDeal/Button_Refresh"); },
       [] { return Player::inst().shop().refresh_count; }},
      {"common chest", [this] { TapInShop("Chest/Cards/Common/Button_AD"); },
       [] { return Player::inst().shop().chest_common_free; }},
      {"energy",
       [this] {
         // The energy offer sits in a popup, so each tap on this card goes through the resource
         // bar first and lets the popup open.
         TapNow(*Scenes::Find("Canvas/ResBar/Energy"));
         harness->Run(0.5);
         TapNow(*Scenes::Find("Canvas/Popups/PopupBuyEnergy/Root/Offer_AD/Button"));
       },
       [] { return Player::inst().shop().energy_buywithad; }},
  };
  for (const Card& card : cards) {
    // Counters are compared with their own starting value, as they need not start at zero: the
    // free gold taken above has already gone through that card. From 1, an early close must leave
    // 1 and a watched advertisement must make it 2.
    const int before = card.count();
    card.tap();
    WatchAd(false);
    EXPECT_EQ(card.count(), before) << card.name << " closed early";
    card.tap();
    WatchAd(true);
    ASSERT_TRUE(StepUntil([&] { return card.count() == before + 1; })) << card.name;
    // Not every card has to bring up the reward layer. Where it does, it is dismissed before the
    // next card is tapped.
    if (RewardsShown()) TapNow(*Scenes::Find("Canvas/RewardLayer"));
  }
}

TEST_F(ShopOnThePhone, TheStarterPackAndTheRemovalOfAdvertisementsAreSoldOnce) {
  Launch();
  TapInShop("StarterPack/Basic/Card/Button_Buy");
  AnswerSheet("Button_Buy");
  ASSERT_TRUE(StepUntil([] { return Gems() == 500; }));
  ASSERT_TRUE(StepUntil([] { return RewardsShown(); }));
  TapNow(*Scenes::Find("Canvas/RewardLayer"));
  // Once bought, the basic pack gives up its place to the best one.
  EXPECT_FALSE(Shop("StarterPack/Basic").active());
  EXPECT_TRUE(Shop("StarterPack/Best").active());

  TapInShop("Gems/RemoveAD/Button");
  Object& popup = *Scenes::Find("Canvas/Popups/PopupRemoveAD");
  ASSERT_TRUE(popup.active());
  harness->Run(0.5);
  TapNow(popup.At("Root/Button_Buy"));
  AnswerSheet("Button_Cancel");
  ASSERT_TRUE(StepUntil([] { return !Waiting(); }));
  // Refusal leaves the popup open, which is why the second attempt taps its button again without
  // going back through the shop.
  EXPECT_TRUE(popup.active());
  EXPECT_FALSE(Player::inst().removeAd());

  TapNow(popup.At("Root/Button_Buy"));
  AnswerSheet("Button_Buy");
  ASSERT_TRUE(StepUntil([] { return Player::inst().removeAd(); }));
  ASSERT_TRUE(StepUntil([&] { return !popup.active(); }));
  EXPECT_FALSE(Shop("Gems/RemoveAD").active());

  // Free gems no longer need an advertisement.
  TapInShop("Gems/FreeGem");
  // The first tap is the one that is free anyway; this second one would otherwise open an
  // advertisement. The pack's 500 and twice 20 make 540.
  TapInShop("Gems/FreeGem");
  EXPECT_EQ(Gems(), 540);
  EXPECT_EQ(Scenes::Find("SandboxAd"), nullptr);
}

}  // namespace
}  // namespace app
