/*
 * Drives the advertising manager through its start, its loads and retries, and the banner and
 * native formats, against the simulated phone. Most tests set the networks' behaviour or the
 * remote switches first, call Start, and then compare the sandbox's own counters and views with
 * what the managers should have asked for. Replies of the native layer come from another thread,
 * so waits for them go through AdsPhone::RunUntil, while purely timed steps use the harness
 * directly.
 */
#include "sdk/monetization/kelm_ads_manager.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/canvas.h"
#include "engine/scene/scenes.h"
#include "platform/max_mediation.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/ads/sandbox_max.h"
#include "sandbox/ads/sandbox_top_on.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "sdk/monetization/kelm_native_ad.h"
#include "sdk/monetization/kelm_reward_ad.h"
#include "tests/sdk/monetization/ads/ads_phone.h"
#include "tests/support/log_capture.h"

namespace Kelm {
namespace {

using engine::Object;
using engine::Vec2;
using testing::Contains;
using testing::ElementsAre;
using testing::Not;

constexpr int NATIVE_REPLY = 9;

// Does without AdsPhone::Start, whose three seconds would run past the gaps between the loads that
// are measured here.
TEST(AdsManager, StartsOnceAndLoadsTheFourFormatsInTurn) {
  AdsPhone phone;
  KelmAnalyticsManager::Instance().InitializeSdk();
  KelmAdsManager& ads = KelmAdsManager::Instance();
  ads.InitializeSdk();
  ads.InitializeSdk();
  sandbox::SandboxMax& max = phone.phone().max();
  EXPECT_FALSE(max.creativeDebugger());
  EXPECT_EQ(max.initializations(), 1);

  // The service starts after a second; the loads follow 0.12, 0.25 and 0.5 s apart.
  ASSERT_TRUE(phone.harness.RunUntil([&] { return max.loadsOf(AdsPhone::REWARDED) > 0; }, 2));
  // The spare unit is asked for together with the main one, while the interstitial still waits for
  // its gap of 0.12 s.
  EXPECT_EQ(max.loadsOf(AdsPhone::SPARE_REWARDED), 1);
  EXPECT_EQ(max.loadsOf(AdsPhone::INTERSTITIAL), 0);
  // Just past the 0.12 s gap, but short of the banner, which comes 0.25 s after the interstitial.
  phone.harness.Run(0.15);
  EXPECT_EQ(max.loadsOf(AdsPhone::INTERSTITIAL), 1);
  EXPECT_EQ(max.bannerView(AdsPhone::BANNER), nullptr);
  // Brings the time since the first load to 0.40 s, past the banner's 0.12 + 0.25 = 0.37 s.
  phone.harness.Run(0.25);
  EXPECT_NE(max.bannerView(AdsPhone::BANNER), nullptr);
  // The native layer answers from its own thread.
  EXPECT_TRUE(phone.RunUntil([&] {
    const std::vector<std::string> names = phone.EventNames();
    return std::find(names.begin(), names.end(), "NA_Loaded") != names.end();
  }));
  // Time enough for a second load to show up, had the repeated InitializeSdk queued one or a
  // filled unit been loaded again.
  phone.harness.Run(3);
  EXPECT_EQ(max.loadsOf(AdsPhone::REWARDED), 1);
  EXPECT_EQ(max.initializations(), 1);
}

// The switch and the app key are both needed: each of the last two cases lacks one of them and
// expects no start and no registration.
TEST(AdsManager, StartsTheSecondServiceOnlyWhenSwitchedOnAndConfigured) {
  struct Case {
    const char* switchValue;
    const char* appKey;
    int inits;
  };
  for (const Case& each :
       {Case{"1", "topon-key", 1}, Case{"1", "", 0}, Case{"0", "topon-key", 0}}) {
    AdsPhone phone({{"BIDDING_SWITCH", each.switchValue}}, {});
    // Replaces the key that Configure set while the phone was built, so it has to come after the
    // constructor and before Start.
    KelmStaticParams::Current().TopOnAppKey = each.appKey;
    phone.Start();
    // Whatever Start already did and this call must together add up to one start, not two.
    KelmAdsManager::Instance().InitTopOn();
    const sandbox::SandboxTopOn& topOn = phone.phone().topOn();
    EXPECT_EQ(topOn.inits(), each.inits) << each.switchValue << each.appKey;
    EXPECT_EQ(topOn.registrationsOf(AdsPhone::TOPON_REWARDED), each.inits);
    EXPECT_EQ(topOn.registrationsOf(AdsPhone::TOPON_INTERSTITIAL), each.inits);
  }
}

TEST(AdsManager, ASecondServiceLoadFailureIsLoggedWithItsRecord) {
  AdsPhone phone({{"BIDDING_SWITCH", "1"}, {"KELM_ENABLE_LOG", "1"}},
                 [](sandbox::AdNetwork& network) {
                   for (const char* unit : {AdsPhone::TOPON_REWARDED, AdsPhone::TOPON_INTERSTITIAL})
                     network.SetBehaviour(unit, {.load = sandbox::AdFill::NoFill});
                 });
  KelmStaticParams::Current().TopOnAppKey = "topon-key";
  // Capturing begins before Start so that no early failure line is missed.
  test::LogCapture log;
  phone.Start();
  KelmAdsManager::Instance().InitTopOn();
  const auto failures = [&log] {
    std::vector<std::string> lines;
    for (const std::string& line : log.Take(engine::LogLevel::Info))
      if (line.find("OnAdLoadFail:") != std::string::npos) lines.push_back(line);
    return lines;
  };
  std::vector<std::string> lines;
  ASSERT_TRUE(phone.harness.RunUntil([&] {
    // Lines are gathered over many steps, which counts on Take handing out each line once;
    // otherwise one failure could pass for two.
    for (std::string& line : failures()) lines.push_back(std::move(line));
    return lines.size() >= 2;
  }));
  // The line ends with the record of the placement, as the other events' lines do, not its id.
  for (const std::string& line : lines) {
    const bool rewarded = line.find("TopOn Reward OnAdLoadFail:") != std::string::npos;
    // The marker " info:" is six characters long, so the text parsed starts right behind it. A
    // bare placement id there would either fail to parse or lack the fields checked below.
    const nlohmann::json record = nlohmann::json::parse(line.substr(line.find(" info:") + 6));
    EXPECT_EQ(record.at("adunit_id"),
              rewarded ? AdsPhone::TOPON_REWARDED : AdsPhone::TOPON_INTERSTITIAL)
        << line;
    EXPECT_TRUE(record.contains("network_placement_id")) << line;
  }
}

// RetryLoad raises the failure count through its argument, as the loop never changes it. The wait
// is 2 to the power of that count, in seconds, and stops growing at the sixth failure: 2, 4, 8,
// 16, 32, 64, then 64 again. The cap is thus 64 s rather than exactly a minute.
TEST(AdsManager, RetriesAFailedLoadAfterTwiceTheWaitUpToAMinute) {
  AdsPhone phone;
  std::vector<float> waits;
  int failures = 0;
  for (int i = 0; i < 8; ++i) {
    waits.push_back(RetryLoad(KelmAdsManager::Instance(), failures, [] {}));
  }
  EXPECT_THAT(waits, ElementsAre(2, 4, 8, 16, 32, 64, 64, 64));
}

TEST(AdsManager, ALoadThatFailsIsTriedAgainAndASuccessStartsTheWaitsAfresh) {
  AdsPhone phone({}, [](sandbox::AdNetwork& network) {
    network.SetBehaviour(AdsPhone::REWARDED, {.load = sandbox::AdFill::NoFill});
  });
  phone.Start();
  sandbox::SandboxMax& max = phone.phone().max();
  const KelmRewardAd& reward = KelmRewardAd::Instance();
  // Each round starts at the step in which the failure was counted, so the wait is measured from
  // there.
  for (const auto& [failures, wait] : {std::pair{1, 2.0}, std::pair{2, 4.0}}) {
    ASSERT_TRUE(phone.harness.RunUntil([&] { return reward.m_rewardRetryAttempt == failures; }));
    const int loads = max.loadsOf(AdsPhone::REWARDED);
    // Brackets the retry: nothing may load up to 0.1 s before the wait ends, and exactly one load
    // must have begun 0.1 s after it.
    phone.harness.Run(wait - 0.1);
    EXPECT_EQ(max.loadsOf(AdsPhone::REWARDED), loads) << failures;
    phone.harness.Run(0.2);
    EXPECT_EQ(max.loadsOf(AdsPhone::REWARDED), loads + 1) << failures;
  }
  EXPECT_EQ(KelmRewardAd::Instance().m_rewardRetryAttempt, 2);
  phone.network().ResetBehaviour(AdsPhone::REWARDED);
  // Long enough even if the load now under way still fails: about 0.9 s until it ends, 8 s of
  // waiting and 1 s for the next load make 9.9 s.
  phone.harness.Run(10);
  EXPECT_EQ(KelmRewardAd::Instance().m_rewardRetryAttempt, 0);
  EXPECT_TRUE(max.IsRewardedAdReady(AdsPhone::REWARDED));
}

TEST(AdsManager, ShowsTheBannerAndTheNativeAdvertisementWhereTheyAreAskedFor) {
  AdsPhone phone;
  phone.Start();
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.ShowBanner(platform::BannerPosition::TopCenter);
  phone.harness.Step();
  // The pointer is used again after HideBanner, which only deactivates the view. The native view
  // is removed instead, so that one is looked up anew each time.
  const Object* banner = phone.phone().max().bannerView(AdsPhone::BANNER);
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(banner->active());
  EXPECT_EQ(banner->At("Strip").worldPosition(), Vec2(540, 2160));

  Object& canvas = engine::Scenes::AddRoot("Canvas");
  canvas.Add<engine::Canvas>();
  // An off-centre place and a size of its own make sure that the card really follows the slot and
  // does not merely land on a default.
  Object& slot = canvas.AddChild("NativeSlot").SetSize({800, 400}).SetLocalPosition({0, -300});
  phone.harness.Step();
  ASSERT_TRUE(sdk.IsNativeAdReady());
  sdk.ShowNative(slot, "Main");
  // The view is made in answer to the native layer's thread, so it needs real time and not just
  // steps.
  ASSERT_TRUE(phone.RunUntil([&] { return phone.phone().nativeLayerAds().nativeView(); }));
  const Object& card = phone.phone().nativeLayerAds().nativeView()->At("Card");
  EXPECT_EQ(card.worldPosition(), slot.worldPosition());
  EXPECT_EQ(card.size(), Vec2(800, 400));

  sdk.HideBanner();
  sdk.RemoveNative();
  EXPECT_FALSE(banner->active());
  EXPECT_EQ(phone.phone().nativeLayerAds().nativeView(), nullptr);
}

// ShowBanner does not even create a view in this mode, hence the check for null instead of an
// inactive object. The mode also marks the mediation service as age restricted.
TEST(AdsManager, InReviewModeShowsNeitherBannersNorNativeAdvertisements) {
  AdsPhone phone({{"Mode_Switch", "Review"}}, {});
  phone.Start();
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.ShowBanner(platform::BannerPosition::BottomCenter);
  EXPECT_EQ(phone.phone().max().bannerView(AdsPhone::BANNER), nullptr);
  EXPECT_FALSE(sdk.IsNativeAdReady());
  EXPECT_TRUE(phone.phone().max().ageRestricted());
  EXPECT_THAT(phone.EventNames(), Not(Contains("NA_Loaded")));
}

TEST(AdsManager, ANativeLoadFailureIsReportedAndTriedAgain) {
  AdsPhone phone({}, [](sandbox::AdNetwork& network) {
    network.SetBehaviour(AdsPhone::NATIVE, {.load = sandbox::AdFill::NoFill});
  });
  phone.Start();
  ASSERT_TRUE(phone.RunUntil([&] {
    const auto names = phone.EventNames();
    // Two failure events prove that a retry took place, since the first load can report only one.
    return std::count(names.begin(), names.end(), "NA_Fail_Loaded") == 2;
  }));
  EXPECT_EQ(KelmNativeAd::Instance().m_nativeRetryAttempt, 2);
  EXPECT_TRUE(phone.LastParams("NA_Fail_Loaded")["Time"].is_string());

  // Revenue is only reported, and other codes are ignored.
  std::vector<std::string> expected = phone.EventNames();
  expected.push_back("ad_impression");
  KelmNativeCallback::Dispatch(NATIVE_REPLY, R"({"code":6,"revenue":0.01})");
  // Code 3 changes nothing for native advertisements, although the web advertisement's handler
  // takes the same number as a failure.
  KelmNativeCallback::Dispatch(NATIVE_REPLY, R"({"code":3})");
  EXPECT_EQ(phone.EventNames(), expected);
  EXPECT_EQ(KelmNativeAd::Instance().m_nativeRetryAttempt, 2);
}

}  // namespace
}  // namespace Kelm
