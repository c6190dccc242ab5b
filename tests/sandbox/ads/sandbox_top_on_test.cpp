/*
 * Walks rewarded ads from registration to closing and checks which events come out and in what
 * order. The constructor subscribes to the rewarded events and turns each into a short string in
 * log, so a test advances the harness and then compares the whole history at once. Outcomes such
 * as a missing fill or a failed show are set per placement on network before the ad reaches that
 * stage.
 */
#include "sandbox/ads/sandbox_top_on.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "sandbox/ads/test_ad_card.h"
#include "tests/sandbox/ads/ads_fixture.h"

namespace sandbox {
namespace {

using namespace engine;
using platform::TopOnAdInfo;
using platform::TopOnError;
using ::testing::ElementsAre;

struct SandboxTopOnTest : AdsFixture, ::testing::Test, Tracked {
  SandboxTopOnTest() {
    auto& events = topOn->rewarded;
    events.loaded.Add(*this,
                      [this](const std::string&, const TopOnAdInfo&) { log.push_back("loaded"); });
    events.loadFailed.Add(*this,
                          [this](const std::string&, const TopOnError& error, const TopOnAdInfo&) {
                            // The code becomes part of the entry, so a match on "load failed 4001"
                            // checks the error as well as the event.
                            log.push_back("load failed " + error.code);
                          });
    events.videoStarted.Add(*this, [this](const std::string&, const TopOnAdInfo& info) {
      log.push_back("started " + info.networkPlacementId);
    });
    events.videoFailed.Add(*this, [this](const std::string&, const TopOnError&,
                                         const TopOnAdInfo&) { log.push_back("failed"); });
    events.rewarded.Add(
        *this, [this](const std::string&, const TopOnAdInfo&) { log.push_back("reward"); });
    events.closed.Add(*this,
                      [this](const std::string&, const TopOnAdInfo&) { log.push_back("closed"); });
  }

  double StatusRevenue() {
    // adInfo has to be an object even while no ad is ready, since value() throws on anything else;
    // a missing revenue then reads as 0.
    const auto status = nlohmann::json::parse(topOn->CheckAutoLoadRewardedStatus("rv"));
    return status["adInfo"].value("publisher_revenue", 0.0);
  }

  std::vector<std::string> log;
};

TEST_F(SandboxTopOnTest, KeepsARegisteredPlacementFilledOnceStarted) {
  topOn->AddAutoLoadRewardedPlacement("rv");
  // Registering alone loads nothing, but the placement is remembered: Init below fills it without
  // a second registration.
  harness.Run(2);
  EXPECT_FALSE(topOn->AutoLoadRewardedIsReady("rv"));
  topOn->Init("app", "key");
  harness.Run(1.1);
  ASSERT_TRUE(topOn->AutoLoadRewardedIsReady("rv"));
  EXPECT_DOUBLE_EQ(StatusRevenue(), SandboxTopOn::REVENUE);

  topOn->ShowAutoLoadRewarded("rv");
  harness.Step();
  EXPECT_TRUE(Application::paused());
  // The shown ad is used up and the next is not loaded yet, so no revenue is reported.
  EXPECT_EQ(StatusRevenue(), 0);
  // The ad has to play this long before it is closed, because the log expects "reward" ahead of
  // "closed".
  harness.Run(3.1);
  TapClose();
  harness.Run(1.1);
  EXPECT_TRUE(topOn->AutoLoadRewardedIsReady("rv"));
  EXPECT_THAT(log, ElementsAre("loaded", "started sandbox-rv", "reward", "closed", "loaded"));
}

TEST_F(SandboxTopOnTest, TriesAgainByItselfAfterAFailedLoad) {
  network->SetBehaviour("rv", {.load = AdFill::NoFill});
  topOn->Init("app", "key");
  topOn->AddAutoLoadRewardedPlacement("rv");
  // The first load must fail inside this run, before the behaviour is reset.
  harness.Run(1.1);
  network->ResetBehaviour("rv");
  harness.Run(SandboxTopOn::RETRY_SECONDS);
  EXPECT_TRUE(topOn->AutoLoadRewardedIsReady("rv"));
  EXPECT_THAT(log, ElementsAre("load failed 4001", "loaded"));
}

TEST_F(SandboxTopOnTest, WithoutAnAppKeyNothingLoads) {
  topOn->Init("app", "");
  topOn->AddAutoLoadRewardedPlacement("rv");
  harness.Run(2);
  EXPECT_FALSE(topOn->AutoLoadRewardedIsReady("rv"));
  // An empty log also rules out "load failed": nothing was even tried and reported.
  EXPECT_TRUE(log.empty());
}

TEST_F(SandboxTopOnTest, AFailedShowLeavesTheAppRunning) {
  // Only the show goes wrong here; the load still succeeds, so "loaded" comes before "failed" and
  // no "closed" follows.
  network->SetBehaviour("rv", {.showFails = true});
  topOn->Init("app", "key");
  topOn->AddAutoLoadRewardedPlacement("rv");
  harness.Run(1.1);
  topOn->ShowAutoLoadRewarded("rv");
  harness.Step(2);
  EXPECT_EQ(TestAdCard::Current(), nullptr);
  EXPECT_FALSE(Application::paused());
  EXPECT_THAT(log, ElementsAre("loaded", "failed"));
}

}  // namespace
}  // namespace sandbox
