/*
 * Plays the web advertisement's replies by hand to a rewarded request that is still waiting, and
 * checks what the player's callbacks and the analytics receive. The fixture makes each source it
 * names unable to fill and gives the request a long wait, so that only the dispatched replies can
 * answer it. The replies are JSON texts whose code tells the stage of the show, and their order
 * matters: a start comes first, then a grant or a failure, then the close.
 */
#include "sdk/monetization/kelm_h5_ad.h"

#include <gmock/gmock.h>

#include "sandbox/ads/native_layer_ads.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/core/native/kelm_native_callback.h"
#include "sdk/monetization/kelm_reward_ad.h"
#include "tests/sdk/monetization/ads/ads_phone.h"

namespace Kelm {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

// The first argument of Dispatch decides who handles a reply, so the same JSON can mean a rewarded
// show, an interstitial one or an event to pass on.
constexpr int INTERSTITIAL_REPLY = 10;
constexpr int REWARDED_REPLY = 11;
constexpr int EVENT_REPLY = 12;

/// A rewarded request that waits, so that the web advertisement's replies can be played to it.
class WebRewarded : public testing::Test {
 protected:
  WebRewarded()
      : phone({{"AdLoading_Time", "60"}}, [](sandbox::AdNetwork& network) {
          // With none of these filling and a wait of 60 s, the request stays open for the whole
          // test.
          for (const char* unit :
               {AdsPhone::REWARDED, AdsPhone::SPARE_REWARDED, sandbox::NativeLayerAds::WEB_UNIT}) {
            network.SetBehaviour(unit, {.load = sandbox::AdFill::NoFill});
          }
        }) {
    phone.Start();
    KelmSDKManager::Instance().ShowRewardedAd(
        "RV_HeroLevelUp", [this](bool earned) { rewards.push_back(earned); },
        [this] { ++failures; }, false, "");
    // No web advertisement is really opened, so its position is set here; RV_Show must report it.
    KelmH5Ad::Instance().mAdPos = "RV_HeroLevelUp";
  }

  void Reply(std::initializer_list<const char*> replies) {
    // The replies run back to back with no frame between them, so the outcome cannot depend on
    // timers.
    for (const char* reply : replies) KelmNativeCallback::Dispatch(REWARDED_REPLY, reply);
  }

  AdsPhone phone;
  std::vector<bool> rewards;
  int failures = 0;
};

TEST_F(WebRewarded, PaysAtTheCloseWhenItGrantedTheReward) {
  // Code 2 starts the show, 7 grants the reward and 5 closes.
  Reply({R"({"code":2,"revenue":0.03})", R"({"code":7})", R"({"code":5})"});
  EXPECT_THAT(rewards, ElementsAre(true));
  const nlohmann::ordered_json shown = phone.LastParams("RV_Show");
  EXPECT_EQ(shown["Position"], "RV_HeroLevelUp");
  EXPECT_EQ(shown["ad_platform"], "H5Ads");
  // The revenue of the start reply is passed on unchanged: 0.03 in, 0.03 out.
  EXPECT_EQ(shown["ad_ecpm"], 0.03);
  EXPECT_THAT(phone.EventNames(), Contains("RV_Received_Reward"));
}

// Leaving out code 7 still gives an answer: the reward callback runs with false, and the failure
// callback does not run.
TEST_F(WebRewarded, ClosedWithoutTheRewardPaysNothing) {
  Reply({R"({"code":2,"revenue":0.03})", R"({"code":5})"});
  EXPECT_THAT(rewards, ElementsAre(false));
  EXPECT_EQ(failures, 0);
}

TEST_F(WebRewarded, AFailureIsTheOnlyAnswerEvenWhenACloseFollows) {
  // Code 3 fails the show. The close and the second failure behind it find the request already
  // answered, so neither adds a callback or an event.
  Reply({R"({"code":2,"revenue":0.03})", R"({"code":3})", R"({"code":5})", R"({"code":3})"});
  EXPECT_EQ(failures, 1);
  EXPECT_THAT(rewards, IsEmpty());
  const std::vector<std::string> names = phone.EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "RV_ShowFail_H5"), 1);
}

TEST_F(WebRewarded, EachStartIsCountedForItsKindAsTheMediationServicesCountTheirs) {
  struct Start {
    int reply;
    const char* count;
    const char* property;
    int runShows;
  };
  const int shownBefore = KelmRewardAd::Instance().mShowVideoTimes;
  // The second row expects the same run count as the first: starting from 0, the rewarded start
  // makes it 1 and the interstitial start leaves it at 1.
  for (const Start& start :
       {Start{REWARDED_REPLY, "REWARD_PLAY_COUNT", "total_rv_ad_times", shownBefore + 1},
        Start{INTERSTITIAL_REPLY, "INTER_PLAY_COUNT", "total_iv_ad_times", shownBefore + 1}}) {
    const int before = KelmTools::GetPrefsInt(start.count, 0);
    KelmNativeCallback::Dispatch(start.reply, R"({"code":2,"revenue":0.03})");
    EXPECT_EQ(KelmTools::GetPrefsInt(start.count, 0), before + 1) << start.count;
    // The stored count and the user property must agree. The default of -1 can never equal before
    // + 1 here, so a missing property fails.
    EXPECT_EQ(phone.LastParams("user_set").value(start.property, -1), before + 1) << start.property;
    // Only rewarded shows count towards the attribution's rewarded-show event.
    EXPECT_EQ(KelmRewardAd::Instance().mShowVideoTimes, start.runShows) << start.count;
  }
}

TEST_F(WebRewarded, SendsTheLayersOwnEventsWithBlanksAsUnderscores) {
  // The layer's text becomes the event name, and it goes to both analytics services.
  KelmNativeCallback::Dispatch(EVENT_REPLY, R"({"eventValue":"H5 Reward Show"})");
  EXPECT_THAT(phone.EventNames(), Contains("H5_Reward_Show"));
  EXPECT_THAT(phone.EventNames("firebase"), Contains("H5_Reward_Show"));
}

}  // namespace
}  // namespace Kelm
