// The game's rewarded advertisements on the simulated phone, from the request to the answer.

#include <gmock/gmock.h>

#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "game/core/sdk/sdk.h"
#include "sandbox/ads/ad_network.h"
#include "sandbox/ads/test_ad_card.h"
#include "sandbox/simulated_phone.h"
#include "sdk/core/kelm_static_params.h"
#include "tests/app/plain_launch.h"

namespace app {
namespace {

using namespace engine;
using game::SDK;

class RewardedAds : public PlainLaunch {
 protected:
  /// A launched game whose advertisements have loaded. `prepare` may tell the phone's networks
  /// how to behave once the SDK has read its units, before their first load answers.
  void Launch(const std::string& ads, const std::function<void()>& prepare = {},
              const Options& options = {}) {
    Boot(R"({"sandbox": {"sign_in": "accept", "ads": )" + ads + "}}", options);
    if (prepare) {
      ASSERT_TRUE(StepUntil([] { return !Kelm::KelmStaticParams::Current().ApplovinKey.empty(); }));
      prepare();
    }
    ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
    harness->Run(3);
  }

  /// The kind of the full-screen test advertisement on screen, such as "Web rewarded".
  static std::string CardFormat() {
    return sandbox::TestAdCard::Current()->object().At("Panel/Ribbon/Text").Get<Label>().text();
  }

  /// Asks for an advertisement on behalf of a screen, counting its answers.
  void Request() {
    SDK::ShowRewardedAD(
        SDK::KelmRVPos::RV_Energy, *screen, [this] { ++completions; }, [this] { ++failures; });
  }
  bool Answered() const { return completions + failures > 0; }
  /// Lets the phone and the SDK settle, long enough for any late second answer.
  void Settle() {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) harness->Step();
  }

  Ref<Object> screen;
  int completions = 0;
  int failures = 0;
};

TEST_F(RewardedAds, AWatchedOneRewardsOnceAndOneClosedEarlyEarnsNothing) {
  Launch(R"({"load": "fill", "show_fails": false, "load_seconds": 0.1})");
  screen = Scenes::AddRoot("Screen");

  Request();
  ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current() != nullptr; }));
  sandbox::TestAdCard::Current()->Close();  // at once, before the countdown ends
  ASSERT_TRUE(StepUntil([this] { return Answered(); }));
  Settle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failures, 1);

  failures = 0;
  harness->Run(3);
  Request();
  ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current() != nullptr; }));
  ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current()->rewardEarned(); }));
  sandbox::TestAdCard::Current()->Close();
  ASSERT_TRUE(StepUntil([this] { return Answered(); }));
  Settle();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(failures, 0);
}

TEST_F(RewardedAds, WithoutAnAdvertisementTheFailureComesOnceAndAGoneScreenHearsNothing) {
  Launch(R"({"load": "no_fill", "show_fails": false, "load_seconds": 0.1})");
  screen = Scenes::AddRoot("Screen");
  Request();
  ASSERT_TRUE(StepUntil([this] { return Answered(); }));
  Settle();
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failures, 1);

  // A screen that is gone hears nothing; one that asked beside it still hears its answer.
  failures = 0;
  Request();
  screen->Destroy();
  int otherFailures = 0;
  const Object& other = Scenes::AddRoot("Other");
  SDK::ShowRewardedAD(SDK::KelmRVPos::RV_Sweep, other, {}, [&] { ++otherFailures; });
  ASSERT_TRUE(StepUntil([&] { return otherFailures > 0; }));
  Settle();
  EXPECT_FALSE(Answered());
  EXPECT_EQ(otherFailures, 1);
}

TEST_F(RewardedAds, TheWebAdvertisementPaysWhenTheMediationServiceHasNone) {
  Launch(R"({"load": "fill", "show_fails": false, "load_seconds": 0.1})", [] {
    const Kelm::KelmStaticParams& params = Kelm::KelmStaticParams::Current();
    for (const std::string& unit : {params.RewardAdUnitID, params.SpareRewardAdUnitId}) {
      Phone().adNetwork().SetBehaviour(unit, {.load = sandbox::AdFill::NoFill});
    }
  });
  screen = Scenes::AddRoot("Screen");

  for (const bool watched : {true, false}) {
    completions = failures = 0;
    Request();
    ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current() != nullptr; }));
    EXPECT_EQ(CardFormat(), "Web rewarded");
    if (watched) {
      ASSERT_TRUE(StepUntil([] { return sandbox::TestAdCard::Current()->rewardEarned(); }));
    }
    sandbox::TestAdCard::Current()->Close();
    ASSERT_TRUE(StepUntil([this] { return Answered(); })) << "watched: " << watched;
    Settle();
    EXPECT_EQ(completions, watched ? 1 : 0);
    EXPECT_EQ(failures, watched ? 0 : 1);
    harness->Run(1);  // the web advertisement loads again
  }
}

TEST_F(RewardedAds, WithoutTheSdkTheFailureComesAndNoAdvertisementIsShown) {
  // A test login starts no SDK: the phone's web advertisement is ready all the same, but nothing
  // would hear how it ends.
  Launch(R"({"load": "fill", "show_fails": false, "load_seconds": 0.1})", {},
         Options{.testLogin = true});
  screen = Scenes::AddRoot("Screen");
  Request();
  ASSERT_TRUE(StepUntil([this] { return Answered(); }));
  Settle();
  EXPECT_EQ(sandbox::TestAdCard::Current(), nullptr);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(failures, 1);
}

TEST_F(RewardedAds, RemovedAdvertisementsRewardAtOnceWithoutShowingAny) {
  Launch(R"({"load": "fill", "show_fails": false, "load_seconds": 0.1})");
  screen = Scenes::AddRoot("Screen");
  game::Player::inst().RemoveAD();
  Request();
  EXPECT_EQ(completions, 1);
  Settle();
  EXPECT_EQ(sandbox::TestAdCard::Current(), nullptr);
  EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace app
