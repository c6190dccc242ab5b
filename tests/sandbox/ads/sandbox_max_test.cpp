/*
 * Checks the sandbox version of the main ad service: rewarded ads, interstitials and banners from
 * load to close, with the events each raises. A log subscribed to the rewarded events turns them
 * into short strings, so a test can compare a whole sequence at once. Loads take a second of
 * harness time, hence the many runs of 1.1 seconds. Full-screen ads pause the app until their card
 * is closed, while banners leave it running.
 */
#include "sandbox/ads/sandbox_max.h"

#include <thread>

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/core/screen.h"
#include "engine/scene/scenes.h"
#include "sandbox/ads/test_ad_card.h"
#include "tests/sandbox/ads/ads_fixture.h"

namespace sandbox {
namespace {

using namespace engine;
using platform::MaxAdInfo;
using platform::MaxErrorCode;
using platform::MaxErrorInfo;
using ::testing::ElementsAre;

/// Writes down the rewarded events of the main service, in order.
struct RewardedLog : Tracked {
  // The handlers capture this, so the log has to stay at the address where it was built.
  explicit RewardedLog(SandboxMax& max) {
    auto& events = max.rewarded;
    events.loaded.Add(*this, [this](const std::string& unit, const MaxAdInfo& info) {
      Note("loaded " + unit + " " + info.networkName);
    });
    events.loadFailed.Add(*this, [this](const std::string&, const MaxErrorInfo& error) {
      Note(std::string("load failed ") + std::string(platform::MaxErrorCodeName(error.code)));
    });
    events.displayed.Add(*this,
                         [this](const std::string&, const MaxAdInfo&) { Note("displayed"); });
    events.displayFailed.Add(*this, [this](const std::string&, const MaxErrorInfo&,
                                           const MaxAdInfo&) { Note("display failed"); });
    events.revenuePaid.Add(*this, [this](const std::string&, const MaxAdInfo& info) {
      // std::to_string writes six decimals, so 0.012 becomes "0.012000" and its first five
      // characters are "0.012".
      Note("revenue " + std::to_string(info.revenue).substr(0, 5));
    });
    events.receivedReward.Add(*this, [this](const std::string&, const platform::MaxReward&,
                                            const MaxAdInfo&) { Note("reward"); });
    events.hidden.Add(*this, [this](const std::string&, const MaxAdInfo&) { Note("hidden"); });
  }

  void Note(std::string event) {
    // Once an event has come from another thread the flag stays false, so a single check at the
    // end covers the whole sequence.
    onMainThread = onMainThread && std::this_thread::get_id() == mainThread;
    events.push_back(std::move(event));
  }

  std::vector<std::string> events;
  std::thread::id mainThread = std::this_thread::get_id();
  bool onMainThread = true;
};

struct SandboxMaxTest : AdsFixture, ::testing::Test {
  // The AdsFixture base is built before this member, so max already exists here; the log is also
  // destroyed before it.
  RewardedLog log{*max};
};

TEST_F(SandboxMaxTest, StartsOnlyWithAKey) {
  max->Initialize();
  harness.Run(2);
  // Without a key the call has no effect, even after two seconds. With one it counts at once.
  EXPECT_EQ(max->initializations(), 0);
  max->SetSdkKey("key");
  max->Initialize();
  EXPECT_EQ(max->initializations(), 1);
}

TEST_F(SandboxMaxTest, ARewardedAdPausesTheAppAndRewardsAtTheEndOfItsCountdown) {
  max->LoadRewardedAd("rv");
  harness.Run(0.5);
  EXPECT_FALSE(max->IsRewardedAdReady("rv"));
  harness.Run(0.6);
  ASSERT_TRUE(max->IsRewardedAdReady("rv"));

  max->ShowRewardedAd("rv");
  harness.Step(2);
  EXPECT_TRUE(Application::paused());
  // Showing uses up the loaded ad, so another load is needed before the next show.
  EXPECT_FALSE(max->IsRewardedAdReady("rv"));
  EXPECT_EQ(TestAdCard::Current()->secondsLeft(), TestAdCard::COUNTDOWN_SECONDS);
  // Outlasts the countdown, which is what earns the reward; closing comes after it.
  harness.Run(3.1);
  EXPECT_TRUE(TestAdCard::Current()->rewardEarned());
  TapClose();
  harness.Step(2);

  EXPECT_FALSE(Application::paused());
  EXPECT_EQ(TestAdCard::Current(), nullptr);
  EXPECT_THAT(log.events,
              ElementsAre("loaded rv Sandbox", "displayed", "revenue 0.012", "reward", "hidden"));
  EXPECT_TRUE(log.onMainThread);
}

TEST_F(SandboxMaxTest, ClosingARewardedAdEarlyEarnsNothing) {
  max->LoadRewardedAd("rv");
  harness.Run(1.1);
  max->ShowRewardedAd("rv");
  harness.Run(1.5);
  TapClose();
  // Runs on past the point where the countdown would have ended, to show that no reward arrives
  // late. The revenue is still paid, since it comes with the display.
  harness.Run(3);
  EXPECT_THAT(log.events, ElementsAre("loaded rv Sandbox", "displayed", "revenue 0.012", "hidden"));
}

TEST_F(SandboxMaxTest, AnInterstitialClosesOnlyAfterItsCountdown) {
  bool hidden = false;
  max->interstitial.hidden.Add(log, [&](const std::string&, const MaxAdInfo&) { hidden = true; });
  max->LoadInterstitial("iv");
  harness.Run(1.1);
  max->ShowInterstitial("iv");
  harness.Step();
  // Asks the card to close during its countdown, which has to be ignored: two seconds later the ad
  // is still not hidden.
  TestAdCard::Current()->Close();
  harness.Run(2);
  EXPECT_FALSE(hidden);
  harness.Run(1.1);
  TapClose();
  harness.Step(2);
  EXPECT_TRUE(hidden);
}

TEST_F(SandboxMaxTest, LoadsAndShowsFailAsTheNetworkSays) {
  struct Case {
    AdBehaviour behaviour;
    std::vector<std::string> events;
  };
  // A failed load leaves nothing to show, so the show fails as well. In the last case the load
  // succeeds and the show fails, and no revenue is logged despite the 0.02 set.
  const std::vector<Case> cases{
      {{.load = AdFill::NoFill}, {"load failed NoFill", "display failed"}},
      {{.load = AdFill::Error}, {"load failed NetworkError", "display failed"}},
      {{.showFails = true, .revenue = 0.02}, {"loaded rv Sandbox", "display failed"}},
  };
  for (const Case& each : cases) {
    log.events.clear();
    network->SetBehaviour("rv", each.behaviour);
    max->LoadRewardedAd("rv");
    harness.Run(1.1);
    max->ShowRewardedAd("rv");
    harness.Step(2);
    EXPECT_EQ(TestAdCard::Current(), nullptr);
    EXPECT_FALSE(Application::paused());
    EXPECT_EQ(log.events, each.events);
  }
}

TEST_F(SandboxMaxTest, ABannerShowsWhereItIsAskedForOnceLoaded) {
  max->CreateBanner("banner", platform::BannerPosition::BottomCenter);
  max->ShowBanner("banner");
  harness.Step();
  Object* banner = max->bannerView("banner");
  ASSERT_NE(banner, nullptr);
  // The view exists as soon as the banner is created, but stays inactive until the load is done.
  EXPECT_FALSE(banner->active());
  harness.Run(1.1);
  EXPECT_TRUE(banner->active());
  const Object& strip = banner->At("Strip");
  EXPECT_FLOAT_EQ(strip.worldPosition().y, 0);

  max->UpdateBannerPosition("banner", platform::BannerPosition::TopCenter);
  harness.Step();
  // The same strip object is moved from y = 0, the bottom edge, to the top, so the reference taken
  // earlier still serves.
  EXPECT_FLOAT_EQ(strip.worldPosition().y, Screen::SIZE.y);
  max->HideBanner("banner");
  EXPECT_FALSE(banner->active());
  max->DestroyBanner("banner");
  EXPECT_EQ(max->bannerView("banner"), nullptr);
  EXPECT_FALSE(Application::paused());
}

TEST_F(SandboxMaxTest, ABannerEarnsEachTimeItComesOnScreenAndNeverUnseen) {
  struct Earnings : Tracked {
    int paid = 0;
  } earnings;
  max->banner.revenuePaid.Add(earnings,
                              [&](const std::string&, const MaxAdInfo&) { ++earnings.paid; });
  max->CreateBanner("banner", platform::BannerPosition::BottomCenter);
  harness.Run(3);
  EXPECT_EQ(earnings.paid, 0) << "loaded but never shown";

  max->ShowBanner("banner");
  // A second call while the banner is already visible pays nothing more; hiding and showing it
  // again does.
  max->ShowBanner("banner");
  harness.Step(2);
  EXPECT_EQ(earnings.paid, 1);
  max->HideBanner("banner");
  harness.Step(2);
  max->ShowBanner("banner");
  harness.Step(2);
  EXPECT_EQ(earnings.paid, 2);

  // A banner asked for before it has loaded earns once it appears.
  max->CreateBanner("banner", platform::BannerPosition::BottomCenter);
  // Creating the banner again starts a new load, so nothing is paid yet. The earlier request to
  // show still holds: the third payment comes without another ShowBanner.
  harness.Step(2);
  EXPECT_EQ(earnings.paid, 2);
  harness.Run(1.1);
  EXPECT_EQ(earnings.paid, 3);
}

}  // namespace
}  // namespace sandbox
