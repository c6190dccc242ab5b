/*
 * Checks that a rewarded request gets exactly one answer, either the reward callback or the
 * failure callback, whichever source serves it and however the show ends. A table lists the
 * sources and endings, and one parameterised test plays each row: set up the networks, start,
 * request, act as the player, then wait on for a second answer. Two further tests let requests
 * overlap, once while the first still waits and once just after the first has closed.
 */
#include "sdk/monetization/kelm_reward_ad.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sandbox/native/native_layer.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/monetization/kelm_interstitial_ad.h"
#include "tests/sdk/monetization/ads/ads_phone.h"

namespace Kelm {
namespace {

using sandbox::AdBehaviour;
using sandbox::AdFill;
using sandbox::AdNetwork;
using sandbox::NativeLayerAds;
using testing::Contains;
using testing::Not;

constexpr AdBehaviour NO_FILL{.load = AdFill::NoFill};
constexpr AdBehaviour SHOW_FAILS{.showFails = true};

/// Leaves only the sources that a case names: every other one has nothing to show.
void Only(AdNetwork& network, std::initializer_list<const char*> sources) {
  for (const char* unit :
       {AdsPhone::REWARDED, AdsPhone::SPARE_REWARDED, AdsPhone::INTERSTITIAL,
        AdsPhone::TOPON_REWARDED, AdsPhone::TOPON_INTERSTITIAL, NativeLayerAds::WEB_UNIT}) {
    // The string_view makes the comparison go by text; two const char pointers would be compared
    // by address.
    if (std::find(sources.begin(), sources.end(), std::string_view(unit)) == sources.end()) {
      network.SetBehaviour(unit, NO_FILL);
    }
  }
}

/// What the player does once an advertisement is on screen.
enum class Player { Watches, ClosesEarly, SeesNothing };

struct Answers {
  std::vector<bool> rewards;
  int failures = 0;
  // Counts both kinds of answer, so one reward plus one failure is caught as two.
  int total() const { return static_cast<int>(rewards.size()) + failures; }
};

struct RewardCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> remote;
  std::function<void(AdNetwork&)> prepare;
  Player player;
  /// Null for a failure.
  std::optional<bool> reward;
  /// The event of the advertisement shown and its "ad_id", when the case shows one.
  const char* shownAs = "";
  const char* shownId = "";
  /// Runs once the first loads have ended, before the request.
  std::function<void(AdsPhone&)> beforeRequest = {};
};

// GoogleTest finds this by its name when it prints a parameter; without it a failing case would be
// shown as raw bytes.
void PrintTo(const RewardCase& each, std::ostream* out) { *out << each.name; }

// Has to stay above CASES, which copies it while the file's globals are initialised in order of
// definition.
const std::vector<std::pair<std::string, std::string>> TOPON_ON{{"BIDDING_SWITCH", "1"}};

// In the case that fills during the wait, the units first fail about 2 s into Start and try again
// 2 s later. Start ends at 3 s, so with the load of 1 s the advertisement is ready about 2 s into
// the request's wait of 3 s. The wait that runs out differs in that its units never recover.
const RewardCase CASES[] = {
    {"the main unit, watched",
     {},
     [](AdNetwork& n) { Only(n, {AdsPhone::REWARDED}); },
     Player::Watches,
     true,
     "RV_Show",
     "sandbox-rv-main"},
    {"the main unit, closed early",
     {},
     [](AdNetwork& n) { Only(n, {AdsPhone::REWARDED}); },
     Player::ClosesEarly,
     false,
     "RV_Show",
     "sandbox-rv-main"},
    {"the spare unit, which pays more",
     {},
     [](AdNetwork& n) {
       // Both units are ready, so the revenue decides, and the spare one is expected to win with
       // 0.05.
       Only(n, {AdsPhone::REWARDED, AdsPhone::SPARE_REWARDED});
       n.SetBehaviour(AdsPhone::SPARE_REWARDED, {.revenue = 0.05});
     },
     Player::Watches,
     true,
     "RV_Show",
     "sandbox-rv-spare"},
    {"the second service", TOPON_ON, [](AdNetwork& n) { Only(n, {AdsPhone::TOPON_REWARDED}); },
     Player::Watches, true, "RV_Show", AdsPhone::TOPON_REWARDED},
    {"a web advertisement",
     {},
     [](AdNetwork& n) { Only(n, {NativeLayerAds::WEB_UNIT}); },
     Player::Watches,
     true,
     "RV_Show",
     ""},
    {"a web advertisement, closed early",
     {},
     [](AdNetwork& n) { Only(n, {NativeLayerAds::WEB_UNIT}); },
     Player::ClosesEarly,
     false,
     "RV_Show",
     ""},
    {"one that fills during the wait",
     {{"AdLoading_Time", "3"}},
     [](AdNetwork& n) { Only(n, {}); },
     Player::Watches,
     true,
     "RV_Show",
     "sandbox-rv-main",
     [](AdsPhone& phone) { phone.network().ResetBehaviour(AdsPhone::REWARDED); }},
    {"the main unit, when the web revenue is no number",
     {},
     [](AdNetwork& n) {
       // The web advertisement fills as well, but a revenue that cannot be read as a number must
       // not let it beat the main unit.
       Only(n, {AdsPhone::REWARDED, NativeLayerAds::WEB_UNIT});
     },
     Player::Watches,
     true,
     "RV_Show",
     "sandbox-rv-main",
     [](AdsPhone& phone) {
       // Replaces the answer to the revenue question once the first loads are over, just before
       // the request asks for it.
       phone.phone().nativeLayer().Serve(
           {NativeLayerAds::WEB_REVENUE},
           [](int, const std::string&) { return std::optional<std::string>("n/a"); });
     }},
    {"an interstitial in its place",
     {{"IV_Fill", "1"}},
     [](AdNetwork& n) { Only(n, {AdsPhone::INTERSTITIAL}); },
     Player::Watches,
     true,
     "IV_Show",
     "sandbox-iv-main"},
    {"nothing ready and no wait",
     {},
     [](AdNetwork& n) { Only(n, {}); },
     Player::SeesNothing,
     std::nullopt},
    {"a wait that runs out",
     {{"AdLoading_Time", "2"}},
     [](AdNetwork& n) { Only(n, {}); },
     Player::SeesNothing,
     std::nullopt},
    {"a negative wait, which counts as none",
     {{"AdLoading_Time", "-4"}},
     [](AdNetwork& n) { Only(n, {}); },
     Player::SeesNothing,
     std::nullopt},
    {"the main unit failing to show",
     {},
     [](AdNetwork& n) {
       // The unit loads normally and fails only when shown, so the failure arrives after a source
       // has been chosen.
       Only(n, {AdsPhone::REWARDED});
       n.SetBehaviour(AdsPhone::REWARDED, SHOW_FAILS);
     },
     Player::SeesNothing,
     std::nullopt},
    {"the second service failing to show", TOPON_ON,
     [](AdNetwork& n) {
       Only(n, {AdsPhone::TOPON_REWARDED});
       n.SetBehaviour(AdsPhone::TOPON_REWARDED, SHOW_FAILS);
     },
     Player::SeesNothing, std::nullopt},
    {"a web advertisement failing to show",
     {},
     [](AdNetwork& n) {
       Only(n, {NativeLayerAds::WEB_UNIT});
       n.SetBehaviour(NativeLayerAds::WEB_UNIT, SHOW_FAILS);
     },
     Player::SeesNothing,
     std::nullopt},
    {"an interstitial in its place failing to show",
     {{"IV_Fill", "1"}},
     [](AdNetwork& n) {
       Only(n, {AdsPhone::INTERSTITIAL});
       n.SetBehaviour(AdsPhone::INTERSTITIAL, SHOW_FAILS);
     },
     Player::SeesNothing,
     std::nullopt},
    {"a ready advertisement that pays nothing",
     {},
     [](AdNetwork& n) {
       // The unit fills, yet a revenue of 0 counts as nothing to show, and the request fails
       // without a card.
       Only(n, {AdsPhone::REWARDED});
       n.SetBehaviour(AdsPhone::REWARDED, {.revenue = 0});
     },
     Player::SeesNothing,
     std::nullopt},
};

class EveryRewardedRequest : public testing::TestWithParam<RewardCase> {};

TEST_P(EveryRewardedRequest, IsAnsweredExactlyOnce) {
  const RewardCase& each = GetParam();
  AdsPhone phone(each.remote, each.prepare);
  phone.Start();
  if (each.beforeRequest) each.beforeRequest(phone);

  Answers answers;
  KelmSDKManager::Instance().ShowRewardedAd(
      "RV_Revive", [&](bool earned) { answers.rewards.push_back(earned); },
      [&] { ++answers.failures; }, true, "No advertisements available");
  // The card has to be on screen before Watch looks for its close button.
  if (each.player != Player::SeesNothing) {
    ASSERT_TRUE(phone.RunUntil(AdsPhone::CardShown)) << each.name;
    phone.Watch(each.player == Player::Watches);
  }
  ASSERT_TRUE(phone.RunUntil([&] { return answers.total() > 0; })) << each.name;
  // An answer that comes twice, such as a failure after a reward, would arrive in these three
  // seconds and raise the total to 2.
  phone.harness.Run(3);

  EXPECT_EQ(answers.total(), 1) << each.name;
  if (each.reward) {
    EXPECT_THAT(answers.rewards, testing::ElementsAre(*each.reward)) << each.name;
  } else {
    EXPECT_EQ(answers.failures, 1) << each.name;
  }
  // An empty name marks a case that shows no advertisement.
  if (*each.shownAs) {
    // The "?" tells a missing id from an empty one, which is what the web advertisement's cases
    // expect.
    EXPECT_EQ(phone.LastParams(each.shownAs).value("ad_id", "?"), each.shownId) << each.name;
    EXPECT_THAT(phone.EventNames(), Contains("ad_impression")) << each.name;
  } else {
    EXPECT_THAT(phone.EventNames(), Not(Contains("RV_Show"))) << each.name;
  }
  // However the request ended, no card may be left behind and the game must be running again.
  EXPECT_FALSE(AdsPhone::CardShown()) << each.name;
  EXPECT_FALSE(engine::Application::paused()) << each.name;
  phone.harness.log.Take(engine::LogLevel::Warning);
}

INSTANTIATE_TEST_SUITE_P(AllSources, EveryRewardedRequest, testing::ValuesIn(CASES),
                         [](const testing::TestParamInfo<RewardCase>& param) {
                           std::string name;
                           // Test names may hold only letters, digits and underscores, so "the
                           // main unit, watched" becomes "themainunitwatched". Two cases that
                           // differ only in blanks or punctuation would clash.
                           for (const char c : std::string(param.param.name)) {
                             // The cast is needed because isalnum is undefined for negative char
                             // values.
                             if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                           }
                           return name;
                         });

TEST(RewardedRequests, ANewRequestEndsTheOneThatStillWaits) {
  AdsPhone phone({{"AdLoading_Time", "5"}}, [](AdNetwork& network) { Only(network, {}); });
  phone.Start();
  Answers first;
  Answers second;
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.ShowRewardedAd(
      "RV_Energy", [&](bool earned) { first.rewards.push_back(earned); }, [&] { ++first.failures; },
      false, "");
  phone.harness.Run(1.5);
  // The unit can fill from now on, so the second request gets its advertisement while the first
  // one's wait of 5 s would still be running.
  phone.network().ResetBehaviour(AdsPhone::REWARDED);
  sdk.ShowRewardedAd(
      "RV_Sweep", [&](bool earned) { second.rewards.push_back(earned); },
      [&] { ++second.failures; }, false, "");
  // Checked without a step in between: the new request fails the old one within the call itself.
  EXPECT_EQ(first.failures, 1);
  ASSERT_TRUE(phone.RunUntil(AdsPhone::CardShown));
  phone.Watch(true);
  ASSERT_TRUE(phone.RunUntil([&] { return second.total() > 0; }));
  // Runs well past the end of the first request's wait, so a timer left over from it would show up
  // as another answer.
  phone.harness.Run(8);
  EXPECT_EQ(first.total(), 1);
  EXPECT_THAT(second.rewards, testing::ElementsAre(true));
  EXPECT_EQ(second.total(), 1);
  EXPECT_EQ(phone.LastParams("RV_Show").value("Position", ""), "RV_Sweep");
}

TEST(RewardedRequests, ARequestJustAfterACloseKeepsItsOwnAnswer) {
  AdsPhone phone({}, [](AdNetwork& network) { Only(network, {AdsPhone::REWARDED}); });
  phone.Start();
  Answers first;
  Answers second;
  KelmSDKManager& sdk = KelmSDKManager::Instance();
  sdk.ShowRewardedAd(
      "RV_Energy", [&](bool earned) { first.rewards.push_back(earned); }, [&] { ++first.failures; },
      false, "");
  ASSERT_TRUE(phone.RunUntil(AdsPhone::CardShown));
  phone.Watch(true);
  // The close restarts the interstitials' interval clock.
  ASSERT_TRUE(phone.RunUntil([] { return KelmInterstitialAd::Instance().videoStartTime > 0; }));
  // Within the reward's delay, while the main unit loads again.
  EXPECT_EQ(first.total(), 0);
  sdk.ShowRewardedAd(
      "RV_Sweep", [&](bool earned) { second.rewards.push_back(earned); },
      [&] { ++second.failures; }, false, "");
  phone.harness.Run(1);
  // The main unit may or may not have loaded again by now. If a card is up it is closed early, so
  // in neither case can the second request earn a reward.
  if (AdsPhone::CardShown()) phone.Watch(false);
  ASSERT_TRUE(phone.RunUntil([&] { return second.total() > 0; }));
  phone.harness.Run(1);
  EXPECT_THAT(first.rewards, testing::ElementsAre(true));
  EXPECT_EQ(first.total(), 1);
  EXPECT_EQ(second.total(), 1);
  // A true here would mean that the first request's delayed reward had gone to the second.
  EXPECT_THAT(second.rewards, Not(Contains(true)));
}

}  // namespace
}  // namespace Kelm
