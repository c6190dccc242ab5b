/*
 * Checks the native layer's ad calls through their single entry point, Call, which takes a command
 * and a string and answers with a string. Results that come later arrive as replies, which the
 * fixture posts to the main thread and stores as "code data". Tests therefore step the harness
 * before reading them, and run just over a second where an ad has to load first.
 */
#include "sandbox/ads/native_layer_ads.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/core/screen.h"
#include "sandbox/ads/test_ad_card.h"
#include "tests/sandbox/ads/ads_fixture.h"

namespace sandbox {
namespace {

using namespace engine;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

struct NativeLayerAdsTest : AdsFixture, ::testing::Test {
  void ShowWebRewarded(double watchSeconds) {
    harness.Run(1.1);
    // A failed ASSERT leaves this helper but not the test that called it, so the replies are still
    // compared afterwards.
    ASSERT_EQ(nativeAds->Call(NativeLayerAds::IS_WEB_READY, ""), "1");
    nativeAds->Call(NativeLayerAds::SHOW_WEB_REWARDED, "");
    harness.Step();
    EXPECT_TRUE(Application::paused());
    // The app is paused here, but the card's countdown goes on with the harness's time.
    harness.Run(watchSeconds);
    TapClose();
    harness.Step(2);
    EXPECT_FALSE(Application::paused());
  }
};

TEST_F(NativeLayerAdsTest, AWebRewardedAdRepliesAsTheLayerDoes) {
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::WEB_REVENUE, ""), "0");
  harness.Run(1.1);
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::WEB_REVENUE, ""), "0.006");
  ShowWebRewarded(3.1);
  // Watched to the end, the ad replies 2 when shown, 7 for the reward and 5 on closing. Closing
  // early leaves out the 7.
  EXPECT_THAT(replies, ElementsAre(R"(11 {"code":2,"revenue":0.006})",
                                   R"(12 {"eventValue":"H5 Reward Show"})", R"(11 {"code":7})",
                                   R"(11 {"code":5})"));
}

TEST_F(NativeLayerAdsTest, ClosingAWebRewardedAdEarlyEarnsNothing) {
  ShowWebRewarded(1);
  EXPECT_THAT(replies,
              ElementsAre(StartsWith("11 {\"code\":2"), StartsWith("12 "), R"(11 {"code":5})"));
}

TEST_F(NativeLayerAdsTest, AWebAdThatIsNotThereOrBreaksFails) {
  // No time has passed yet, so no ad is loaded and the call replies with a failure, code 3.
  nativeAds->Call(NativeLayerAds::SHOW_WEB_INTERSTITIAL, "");
  harness.Step();
  network->SetBehaviour(NativeLayerAds::WEB_UNIT, {.showFails = true});
  harness.Run(1.1);
  nativeAds->Call(NativeLayerAds::SHOW_WEB_REWARDED, "");
  harness.Step(2);
  EXPECT_EQ(TestAdCard::Current(), nullptr);
  EXPECT_THAT(replies, ElementsAre(StartsWith("10 {\"code\":3"), StartsWith("11 {\"code\":3")));
}

TEST_F(NativeLayerAdsTest, ANativeAdShowsOverTheRectangleItIsGiven) {
  nativeAds->Call(NativeLayerAds::LOAD_NATIVE, R"({"applovinKey":"k","nativeAdUnitID":"na"})");
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::IS_NATIVE_READY, ""), "0");
  harness.Run(1.1);
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::IS_NATIVE_READY, ""), "1");

  const auto show = [&] {
    nativeAds->Call(NativeLayerAds::SHOW_NATIVE,
                    R"({"x":"100","y":"200","width":"800","height":"300","pos":"Main"})");
    harness.Step(2);
  };
  show();
  ASSERT_NE(nativeAds->nativeView(), nullptr);
  const Object& card = nativeAds->nativeView()->At("Card");
  EXPECT_EQ(card.size(), Vec2(800, 300));
  // The rectangle is measured from the top left, the world from the bottom. The centre is x = 100
  // + 800 / 2 = 500, and 200 + 300 / 2 = 350 below the top edge.
  EXPECT_EQ(card.worldPosition(), Vec2(500, Screen::SIZE.y - 350));
  EXPECT_FALSE(Application::paused());
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::IS_NATIVE_READY, ""), "0");

  nativeAds->Call(NativeLayerAds::REMOVE_NATIVE, "");
  EXPECT_EQ(nativeAds->nativeView(), nullptr);
  EXPECT_THAT(replies, ElementsAre(StartsWith("9 {\"code\":0,\"revenue\":0.004"),
                                   StartsWith("9 {\"code\":6,\"revenue\":0.004")));

  // The layer has loaded the next one by itself, unasked.
  harness.Run(1.1);
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::IS_NATIVE_READY, ""), "1");
  show();
  EXPECT_NE(nativeAds->nativeView(), nullptr);
  // A load replies 0 and a show replies 6. The last 6 comes although the second view has not been
  // removed.
  EXPECT_THAT(replies, ElementsAre(StartsWith("9 {\"code\":0"), StartsWith("9 {\"code\":6"),
                                   StartsWith("9 {\"code\":0"), StartsWith("9 {\"code\":6")));
}

TEST_F(NativeLayerAdsTest, ANativeLoadWithoutFillFailsAndABadRectangleShowsNothing) {
  network->SetBehaviour("na", {.load = AdFill::NoFill});
  nativeAds->Call(NativeLayerAds::LOAD_NATIVE, R"({"nativeAdUnitID":"na"})");
  harness.Run(1.1);
  EXPECT_THAT(replies, ElementsAre(StartsWith("9 {\"code\":1")));

  network->ResetBehaviour("na");
  nativeAds->Call(NativeLayerAds::LOAD_NATIVE, R"({"nativeAdUnitID":"na"})");
  harness.Run(1.1);
  // Among these are an array where an object is due, an x that is not a number and a negative
  // width.
  for (const char* bad : {"", "[]", R"({"x":"a","y":"0","width":"10","height":"10"})",
                          R"({"x":"0","y":"0","width":"-5","height":"10"})"}) {
    nativeAds->Call(NativeLayerAds::SHOW_NATIVE, bad);
    EXPECT_EQ(nativeAds->nativeView(), nullptr) << bad;
  }
  // A refused show does not use up the loaded ad.
  EXPECT_EQ(nativeAds->Call(NativeLayerAds::IS_NATIVE_READY, ""), "1");
  harness.log.Take(LogLevel::Warning);
}

}  // namespace
}  // namespace sandbox
