/*
 * Presses the demonstration screen's buttons and follows each to its outcome: SDK start,
 * analytics, consent values, advertisements and purchases. The fixtures differ in the phone setup
 * they pass to DemoFixture, which decides the remote configuration, whether ads fill and whether
 * the store asks. A typical test presses a button, steps until a condition holds and then compares
 * log lines, events, toasts or fields of the scene. Reading the log takes its lines, so the order
 * of those reads matters.
 */
#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "sandbox/ads/test_ad_card.h"
#include "sandbox/server/publisher_server.h"
#include "sandbox/store/purchase_sheet.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_store_products.h"
#include "sdk/monetization/purchase/kelm_purchase_records.h"
#include "tests/sdk/demo/demo_fixture.h"

namespace {

using engine::Object;
using engine::Scenes;
using Kelm::KelmDemoScene;
using sandbox::TestAdCard;
using testing::Contains;
using testing::HasSubstr;
using testing::Not;

// Interstitials of both kinds show at every request.
constexpr const char* SHOW_AT_ONCE =
    R"([{"type":"0","overLevel":"0","interval":"0","skipLevel":"0","IVShowTime":"0.0"},)"
    R"({"type":"1","overLevel":"0","interval":"0","skipLevel":"0","IVShowTime":"0.0"}])";

// Loads the cache anew on every call, so it can be polled. A cache that is absent and one that
// holds no orders both give an empty list.
std::vector<std::string> CachedOrders() {
  std::vector<std::string> ids;
  if (const auto cache = Kelm::KelmOrderCache::Load()) {
    for (const Kelm::DataConfig& order : *cache) ids.push_back(order.orderId());
  }
  return ids;
}

class DemoSceneTest : public test::DemoFixture {};

TEST_F(DemoSceneTest, StartsTheSdkWithItsProductsOnceAndHidesTheLoginPanel) {
  EXPECT_TRUE(KelmSDKManager::Instance().isInit);
  // Compares the whole table, so an extra product fails the test just as a missing one does.
  EXPECT_EQ(Kelm::KelmInnerPurchaseProducts::ProductDic(),
            (Kelm::ProductTable{
                {KelmDemoScene::NoAds, Kelm::ProductType::NonConsumable},
                {KelmDemoScene::Product01, Kelm::ProductType::Consumable},
                {KelmDemoScene::AutoSubscribeProduct, Kelm::ProductType::Subscription},
                {KelmDemoScene::NonAutoSubscribeProduct, Kelm::ProductType::Subscription}}));
  EXPECT_FALSE(loginView().object().activeInHierarchy());

  // Drops the lines of the launch, whose own start would otherwise be mistaken for one caused by
  // the button.
  Logged();
  Press("Button_InitSDK");
  harness.Run(0.2);
  const std::vector<std::string> lines = Logged();
  EXPECT_THAT(lines, Contains(HasSubstr("Button_InitSDK")));
  // The last line of a start that runs.
  EXPECT_THAT(lines, Not(Contains(HasSubstr("Adjust Init local key"))));
}

TEST_F(DemoSceneTest, AnalyticsButtonsSendTheirEvents) {
  struct Case {
    const char* button;
    const char* event;
    nlohmann::ordered_json params;
  };
  const Case cases[] = {
      {"Button_Event01", "TestEvent01", nlohmann::ordered_json::object()},
      {"Button_Event02", "Level_Enter", {{"pid", 9}, {"ptype", "10"}, {"Level", "1"}}},
      {"Button_Event03", "Level_Success", {{"pid", 119}, {"ptype", "1023"}, {"Level", "1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    Press(c.button);
    harness.Run(0.2);
    std::vector<nlohmann::ordered_json> sent;
    for (const auto& event : Events(c.event)) {
      // Events returns the entries of every service, so only one service's entries are counted;
      // exactly one must have come from the press.
      if (event["service"] == "thinkingdata") sent.push_back(event["params"]);
    }
    ASSERT_EQ(sent.size(), 1u);
    // Compares only the listed parameters, so others may be present, and the first case checks no
    // more than that its event was sent. Types count as well: the number 9 doesn't equal the
    // string "9".
    for (const auto& [key, value] : c.params.items()) EXPECT_EQ(sent[0][key], value) << key;
  }
}

TEST_F(DemoSceneTest, AdjustButtonToastsTheStoredNetwork) {
  // Stored before the press, so that the toast has a known network to show. The colon in the
  // expected text is the full-width one.
  Kelm::KelmSaveStoreManager::Instance().SaveSimpleData("ADJUST_NETWORK", "Unattributed");
  Press("Button_GetAdjustInfo");
  EXPECT_TRUE(RunUntil([&] { return PhoneToast() == "Adjust Network：Unattributed"; }))
      << PhoneToast();
}

TEST_F(DemoSceneTest, PushButtonsOnlyLogTheirNames) {
  ASSERT_TRUE(demo().mPushSwitch);
  const std::string pushSwitch = demo().mPushSwitch->text();
  for (const char* button : {"ButtonEvent_OpenPush", "ButtonEvent_ClosePush",
                             "ButtonEvent_IsGrantedNotificationPermissionButton"}) {
    SCOPED_TRACE(button);
    Logged();
    Press(button);
    harness.Run(0.5);
    // The space before the name makes the match cover the whole last word of the line, so a longer
    // name with the same ending doesn't pass.
    EXPECT_THAT(Logged(), Contains(testing::EndsWith(std::string(" ") + button)));
  }
  // Called directly, as no button in this test leads to it; the label must keep the text it had
  // before the presses.
  demo().SetPushStatus();
  EXPECT_EQ(demo().mPushSwitch->text(), pushSwitch);
  EXPECT_EQ(PhoneToast(), "");
}

class DemoWithAttributionTest : public test::DemoFixture {
 protected:
  DemoWithAttributionTest()
      : DemoFixture({.remoteConfig = {{"Adjust_Get", "1"}, {"Initialization", "0"}}}) {}
};

TEST_F(DemoWithAttributionTest, EachLaunchDrawsItsOwnConsentValues) {
  // Takes the log as it reads, so the second call returns nothing from the first launch and the
  // two lists can be compared by size.
  const auto draws = [this] {
    std::vector<std::string> found;
    for (const std::string& line : Logged()) {
      if (line.find("随机数:") != std::string::npos) found.push_back(line);
    }
    return found;
  };
  const std::vector<std::string> first = draws();
  ASSERT_FALSE(first.empty());
  harness.clock.now = harness.clock.now + 3600;
  harness.Launch();
  harness.Run(1);
  const std::vector<std::string> second = draws();
  ASSERT_EQ(second.size(), first.size());
  // One differing line is enough, so a single value that happens to repeat doesn't fail the test.
  EXPECT_NE(second, first);
}

class DemoAdsTest : public test::DemoFixture {
 protected:
  // The base constructor has already launched the scene and run it for 1 s when this wait begins.
  DemoAdsTest() : DemoFixture({.remoteConfig = {{"INTER_AD_RULES", SHOW_AT_ONCE}}}) {
    harness.Run(2);  // Until the first loads have ended.
  }

  /// Waits for the card, watches it to its end and closes it.
  void WatchCard() {
    ASSERT_TRUE(RunUntil([] { return TestAdCard::Current() != nullptr; })) << "no card";
    // The extra 0.2 s lets the countdown run out before the close button is tapped.
    harness.Run(TestAdCard::COUNTDOWN_SECONDS + 0.2);
    harness.Tap(Scenes::Find(TestAdCard::ROOT)->At("Panel/Button_Close"));
    // Waits until the card has gone, so that the next button is pressed on the screen itself and
    // the next wait can't find the old card.
    ASSERT_TRUE(RunUntil([] { return TestAdCard::Current() == nullptr; }));
  }
};

TEST_F(DemoAdsTest, BannerAndNativeAdAppearWhereAskedAndGo) {
  // A root that doesn't exist yet and one that is hidden both count as not shown, so the same
  // check serves for appearing and for going.
  const auto shown = [](const char* root) {
    const Object* object = Scenes::Find(root);
    return object && object->activeInHierarchy();
  };
  const auto bannerImpressions = [&] {
    int count = 0;
    // Each comparison adds 1 or 0. An impression is reported to two services, so one banner on
    // screen makes the count 2.
    for (const auto& event : Events("ad_impression"))
      count += event["params"]["ad_format"] == "BANNER";
    return count;
  };
  EXPECT_EQ(bannerImpressions(), 0) << "loaded, but never on screen";
  Press("Button_ShowBanner");
  ASSERT_TRUE(RunUntil([&] { return shown("SandboxBanner"); }));
  EXPECT_TRUE(RunUntil([&] { return bannerImpressions() == 2; }))  // one to each service
      << bannerImpressions();
  const Object& strip = Scenes::Find("SandboxBanner")->At("Strip");
  EXPECT_NEAR(strip.worldPosition().y, 0, 1) << "on the bottom edge";
  Press("Button_HideBanner");
  EXPECT_TRUE(RunUntil([&] { return !shown("SandboxBanner"); }));

  Press("Button_ShowNative");
  ASSERT_TRUE(RunUntil([&] { return shown("SandboxNativeAd"); }));
  const Object& card = Scenes::Find("SandboxNativeAd")->At("Card");
  const Object& host = *demo().nativeImage;
  EXPECT_NEAR(card.worldPosition().x, host.worldPosition().x, 1);
  EXPECT_NEAR(card.worldPosition().y, host.worldPosition().y, 1);
  // The card must match the host in position and width; its height isn't compared.
  EXPECT_NEAR(card.size().x, host.size().x, 1);
  Press("Button_RemoveNative");
  EXPECT_TRUE(RunUntil([&] { return !shown("SandboxNativeAd"); }));

  // The native layer has the next one ready by itself.
  harness.Run(2);
  Press("Button_ShowNative");
  EXPECT_TRUE(RunUntil([&] { return shown("SandboxNativeAd"); }));
}

TEST_F(DemoAdsTest, FullScreenAdsShowTheirCards) {
  for (const char* button : {"Button_ShowIV1", "Button_ShowIV2", "Button_ShowRV"}) {
    SCOPED_TRACE(button);
    Press(button);
    WatchCard();
  }
  // This is the first read of the log in the test, so the first pass scans the lines of all three
  // cards. Later passes see only what has been added since, which covers a callback that comes
  // after its card has closed.
  EXPECT_TRUE(RunUntil([&] {
    for (const std::string& line : Logged()) {
      if (line.find("RewardCallback result:True") != std::string::npos) return true;
    }
    return false;
  }));
}

class DemoWithoutAdsTest : public test::DemoFixture {
 protected:
  // With no fill, no rewarded ad can become ready, which leaves the toast as the only answer to
  // the press.
  DemoWithoutAdsTest()
      : DemoFixture({.remoteConfig = {{"AdLoading_Time", "0"}},
                     .ads = {.load = sandbox::AdFill::NoFill}}) {}
};

TEST_F(DemoWithoutAdsTest, RewardedAdThatIsNotReadyOnlyToasts) {
  Press("Button_ShowRV");
  EXPECT_TRUE(RunUntil([&] { return PhoneToast() == "Реклама еще не готова, попробуйте позже"; }))
      << PhoneToast();
  // The toast alone doesn't prove that nothing else follows; the extra second gives a late card or
  // callback time to show itself.
  harness.Run(1);
  EXPECT_EQ(TestAdCard::Current(), nullptr);
  EXPECT_THAT(Logged(), Not(Contains(HasSubstr("RewardCallback"))));
}

class DemoStoreTest : public test::DemoFixture {
 protected:
  // The store asks by putting up its sheet, and the test answers by pressing one of the sheet's
  // buttons.
  DemoStoreTest() : DemoFixture({.store = sandbox::StoreAnswer::Ask}) {}
};

TEST_F(DemoStoreTest, PurchasesGoThroughTheStoreSheetAndShowTheirResult) {
  struct Case {
    const char* button;
    const char* choice;
    const char* productId;
    const char* result;
  };
  const Case cases[] = {
      {"ButtonBuyCoins", "Cancel", KelmDemoScene::Product01, "购买失败"},
      {"ButtonAutoSubscribe", "Buy", KelmDemoScene::AutoSubscribeProduct, "购买成功"},
      {"ButtonNonAutoSubscribe", "Buy", KelmDemoScene::NonAutoSubscribeProduct, "购买成功"},
      {"ButtonBuyNoads", "Buy", KelmDemoScene::NoAds, "购买成功"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Emptied so that the wait below ends with this case's result. Otherwise the text left by the
    // second case would satisfy the wait of the third at once, as both expect the same words.
    demo().mPurchaseBtn->SetText("");
    Press(c.button);
    PressOnPhone(c.choice, sandbox::PurchaseSheet::ROOT);
    ASSERT_TRUE(RunUntil([&] { return !demo().mPurchaseBtn->text().empty(); }));
    EXPECT_EQ(demo().mPurchaseBtn->text(), c.result);
    // The product is recorded for the cancelled purchase too, not only for those that succeed.
    EXPECT_EQ(demo().m_productId, c.productId);
  }
}

TEST_F(DemoStoreTest, AnOwnedSubscriptionIsCheckedWithTheServerAtEveryLaunch) {
  // Collects the check lines logged since the last call, so an empty result means that no check
  // has run in between.
  const auto checks = [this] {
    std::vector<std::string> found;
    for (const std::string& line : Logged()) {
      if (line.find("Sunscribe productid:") != std::string::npos ||
          line.find("[iap] CheckOrder code:") != std::string::npos) {
        // Cuts the line after its first space, so that the rest can be compared exactly. Without a
        // space, find gives npos, npos + 1 wraps to 0 and the whole line is kept.
        found.push_back(line.substr(line.find(' ') + 1));
      }
    }
    return found;
  };
  EXPECT_THAT(checks(), testing::IsEmpty()) << "nothing owned yet";
  Press("ButtonAutoSubscribe");
  PressOnPhone("Buy", sandbox::PurchaseSheet::ROOT);
  ASSERT_TRUE(RunUntil([&] { return demo().mPurchaseBtn->text() == "购买成功"; }));
  harness.Run(1);
  EXPECT_THAT(checks(), testing::IsEmpty()) << "checked at the store's start only";

  // Two launches show that the check is repeated and not used up by the first one.
  for (int launch = 0; launch < 2; ++launch) {
    harness.Launch();
    // Read after the launch, because each launch builds a new phone with its own server.
    const int before = sandbox::PublisherServer::Running()->requests();
    std::vector<std::string> seen;
    EXPECT_TRUE(RunUntil([&] {
      // Gathers lines over several passes, since those taken in one pass are gone from the log in
      // the next. The two expected lines may arrive in different passes, but must come in order.
      for (std::string& line : checks()) seen.push_back(std::move(line));
      return seen.size() >= 2;
    }));
    // Over HTTP to the phone's server, which finds the order in the store's books.
    EXPECT_THAT(seen, testing::ElementsAre("[iap] CheckOrder code:0 illegal:0",
                                           "Sunscribe productid:com.amberloft.test1Validity:True"));
    EXPECT_GT(sandbox::PublisherServer::Running()->requests(), before);
  }
}

TEST_F(DemoStoreTest, TheDeliveryButtonConfirmsOnlyTheLastPurchase) {
  // Before any purchase there is no order to confirm, and nothing happens.
  Press("ButtonGameRewarded");
  harness.Run(0.5);
  EXPECT_THAT(CachedOrders(), testing::IsEmpty());

  Press("ButtonBuyCoins");
  PressOnPhone("Buy", sandbox::PurchaseSheet::ROOT);
  ASSERT_TRUE(RunUntil([&] { return demo().mPurchaseBtn->text() == "购买成功"; }));
  EXPECT_EQ(demo().m_productName, "coins");
  // A successful purchase leaves its order in the cache, and it stays there until the delivery
  // button confirms it.
  EXPECT_THAT(CachedOrders(), testing::ElementsAre(demo().m_orderId));

  Press("ButtonGameRewarded");
  EXPECT_TRUE(RunUntil([] { return CachedOrders().empty(); }));
}

}  // namespace
