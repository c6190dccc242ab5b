/*
 * Checks when interstitials may show, that each request is closed once, and how an interstitial
 * stands in for a rewarded advertisement. The rules come from the remote INTER_AD_RULES list, or
 * from built-in ones, and are tried by making requests one after another and noting what became of
 * each. The count of requests and the first-show mark are kept in the preferences, while the
 * interval runs from the last close. Simulated time spent inside one request therefore counts
 * towards the interval of the next.
 */
#include "sdk/monetization/kelm_interstitial_ad.h"

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/files.h"
#include "sandbox/ads/native_layer_ads.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_reward_ad.h"
#include "tests/sdk/monetization/ads/ads_phone.h"

namespace Kelm {
namespace {

using sandbox::AdBehaviour;
using sandbox::AdFill;
using sandbox::AdNetwork;
using sandbox::NativeLayerAds;
using testing::ElementsAre;

constexpr AdBehaviour NO_FILL{.load = AdFill::NoFill};

/// Interstitials of the main unit only.
void MainUnitOnly(AdNetwork& network) {
  for (const char* unit :
       {AdsPhone::REWARDED, AdsPhone::SPARE_REWARDED, NativeLayerAds::WEB_UNIT}) {
    network.SetBehaviour(unit, NO_FILL);
  }
}

/// Requests of one kind, and what became of each.
struct Requests {
  explicit Requests(AdsPhone& adsPhone) : phone(adsPhone) {}

  /// "shown" when a card came up (and is watched to its end), "closed" when the close callback
  /// ran without one; anything else shows up as more than one close.
  std::string Make(KelmIVADType kind = KelmIVADType::IV1) {
    int closes = 0;
    KelmSDKManager::Instance().ShowInterstitial("IV_Succ", kind, [&] { ++closes; });
    // Two frames are enough for an allowed advertisement to bring up its card; after that a
    // missing card counts as a refusal.
    phone.harness.Step(2);
    std::string outcome = "closed";
    if (AdsPhone::CardShown()) {
      outcome = "shown";
      phone.Watch(true);
      if (!phone.RunUntil([&] { return closes > 0; })) return "never closed";
    }
    // Gives a second close time to arrive, in which case the answer reads "closed 2 times". It
    // also means that the next request comes at least 1.5 s after this one's close.
    phone.harness.Run(1.5);
    return closes == 1 ? outcome : "closed " + std::to_string(closes) + " times";
  }

  AdsPhone& phone;
};

// With the built-in rules the first request is skipped, the second shows, and later ones need five
// seconds since the last close.
TEST(InterstitialRules, SkipTheFirstRequestThenShowAtOnceThenKeepTheInterval) {
  AdsPhone phone({}, MainUnitOnly);
  phone.Start();
  Requests requests(phone);
  EXPECT_EQ(requests.Make(), "closed");
  EXPECT_EQ(KelmTools::GetPrefsInt("ivReachTimesIV1"), 1);
  // No advertisement has closed in this run yet, so the first show needs no interval.
  EXPECT_EQ(requests.Make(), "shown");
  // The mark is a preference that holds its own key as its value, with the kind IV1 at the end of
  // the key.
  EXPECT_EQ(KelmTools::GetPrefsString("hasFirstShowIVIV1"), "hasFirstShowIVIV1");
  // The default rule wants five seconds since the last close.
  EXPECT_EQ(requests.Make(), "closed");
  // Adds up to roughly 1.5 + 1.5 + 4 = 7 s since the close, which is past the five.
  phone.harness.Run(4);
  EXPECT_EQ(requests.Make(), "shown");
  EXPECT_EQ(phone.LastParams("IV_Show").value("Position", ""), "IV_Succ");
  EXPECT_THAT(phone.EventNames(), testing::Contains("IV_ShowFail_Rule_Limit"));
}

TEST(InterstitialRules, TheShippedRulesShowNoneThroughTheFirstChapterThenKeepThreeMinutesApart) {
  const auto settings = nlohmann::ordered_json::parse(
      engine::ReadFile(test::BuildFolder() / "Assets" / "settings.json"));
  std::vector<std::pair<std::string, std::string>> remote;
  // Uses the remote values from the built settings file, so a change to the shipped rules is
  // tested here. Each value has to be a string, or get throws.
  for (const auto& [key, value] : settings["sandbox"]["remote_config"].items()) {
    remote.emplace_back(key, value.get<std::string>());
  }
  AdsPhone phone(remote, MainUnitOnly);
  phone.Start();
  Requests requests(phone);
  // A battle of the first chapter offers at most 11 skill choices (118 kills of 3 experience, half
  // as much again with the experience skill); two such battles, two defeats and the victory that
  // passes the chapter show nothing.
  for (int choice = 1; choice <= 22; ++choice)
    EXPECT_EQ(requests.Make(KelmIVADType::IV2), "closed") << choice;
  for (int result = 1; result <= 3; ++result)
    EXPECT_EQ(requests.Make(KelmIVADType::IV1), "closed") << result;
  // Kinds count their requests apart: the 22 of IV2 above did not use up the three that IV1 skips.
  EXPECT_EQ(requests.Make(KelmIVADType::IV1), "shown");
  EXPECT_EQ(requests.Make(KelmIVADType::IV2), "closed");
  EXPECT_EQ(requests.Make(KelmIVADType::IV2), "closed");
  // Then one at most every three minutes.
  EXPECT_EQ(requests.Make(KelmIVADType::IV2), "closed");
  // The close and three refused requests took about 6 s, so this reaches some 176 s, still short
  // of 180.
  phone.harness.Run(170);
  EXPECT_EQ(requests.Make(KelmIVADType::IV1), "closed");
  // Now about 187 s have passed. The interval is shared by the kinds: the IV1 show held back IV2,
  // and this IV2 show holds back IV1 in turn.
  phone.harness.Run(10);
  EXPECT_EQ(requests.Make(KelmIVADType::IV2), "shown");
  EXPECT_EQ(requests.Make(KelmIVADType::IV1), "closed");
}

// With no skipping and no interval, overLevel alone decides: after a show two requests are
// refused, so the first and fourth show and the fifth is refused again.
TEST(InterstitialRules, AfterAShowRefuseAsManyAsTheRuleSays) {
  AdsPhone phone(
      {{"INTER_AD_RULES", R"([{"type":0,"overLevel":"2","interval":"0","skipLevel":"0"}])"}},
      MainUnitOnly);
  phone.Start();
  Requests requests(phone);
  std::vector<std::string> outcomes;
  for (int i = 0; i < 5; ++i) outcomes.push_back(requests.Make());
  EXPECT_THAT(outcomes, ElementsAre("shown", "closed", "closed", "shown", "closed"));
}

TEST(InterstitialRules, ReadEachFieldOrZero) {
  struct Case {
    const char* rules;
    KelmIVADType kind;
    const char* field;
    int value;
  };
  // A number may be written as text or as a number, but "1.5" gives 0 and not 1. A list with one
  // entry serves IV1 alone, so IV2 and NULL_ read 0 from it. Text that is no list falls back to
  // the built-in rules instead of to zeros.
  const Case cases[] = {
      {R"([{"interval":"12"}])", KelmIVADType::IV1, "interval", 12},
      {R"([{"interval":12}])", KelmIVADType::IV1, "interval", 12},
      {R"([{"interval":"1.5"}])", KelmIVADType::IV1, "interval", 0},
      {R"([{"interval":"x"}])", KelmIVADType::IV1, "interval", 0},
      {R"([{"interval":"12"}])", KelmIVADType::IV2, "interval", 0},
      {R"([{}])", KelmIVADType::IV1, "interval", 0},
      {R"([{"interval":"12"}])", KelmIVADType::NULL_, "interval", 0},
      // No array: the built-in rules.
      {"abc", KelmIVADType::IV2, "type", 1},
      {"abc", KelmIVADType::IV1, "interval", 5},
      {"abc", KelmIVADType::IV3, "skipLevel", 0},
  };
  for (const Case& each : cases) {
    // A new phone for each case, because the rules arrive with the remote configuration that Start
    // activates.
    AdsPhone phone({{"INTER_AD_RULES", each.rules}}, {});
    phone.Start();
    EXPECT_EQ(KelmInterstitialAd::Instance().GetInterRules(each.kind, each.field), each.value)
        << each.rules << " " << each.field;
  }
}

// The rules let the request through but nothing has filled. The caller still gets its close, and
// the first-show mark is set although no card appeared.
TEST(InterstitialRules, AnAllowedRequestWithNothingReadySpendsItsTurn) {
  AdsPhone phone({{"INTER_AD_RULES", R"([{"skipLevel":"0","interval":"0"}])"}}, [](AdNetwork& n) {
    MainUnitOnly(n);
    n.SetBehaviour(AdsPhone::INTERSTITIAL, NO_FILL);
  });
  phone.Start();
  Requests requests(phone);
  EXPECT_EQ(requests.Make(), "closed");
  EXPECT_FALSE(KelmTools::GetPrefsString("hasFirstShowIVIV1").empty());
  EXPECT_THAT(phone.EventNames(), testing::Contains("IV_ShowFail_Not_Ready"));
}

// A failed show has to release the caller just as a normal close does, on the mediation path and
// on the web path alike.
TEST(InterstitialRules, EveryRequestEndsOnceEvenWhenItsAdvertisementFails) {
  const char* rules = R"([{"skipLevel":"0","interval":"0"}])";
  struct Case {
    const char* name;
    std::function<void(AdNetwork&)> prepare;
  };
  const Case cases[] = {
      {"the main unit",
       [](AdNetwork& n) {
         MainUnitOnly(n);
         n.SetBehaviour(AdsPhone::INTERSTITIAL, {.showFails = true});
       }},
      {"a web advertisement",
       [](AdNetwork& n) {
         for (const char* unit :
              {AdsPhone::REWARDED, AdsPhone::SPARE_REWARDED, AdsPhone::INTERSTITIAL}) {
           n.SetBehaviour(unit, NO_FILL);
         }
         n.SetBehaviour(NativeLayerAds::WEB_UNIT, {.showFails = true});
       }},
  };
  for (const Case& each : cases) {
    AdsPhone phone({{"INTER_AD_RULES", rules}}, each.prepare);
    phone.Start();
    std::vector<bool> focus;
    // Set before the request, so that the loss of focus at its start is recorded too.
    KelmSDKManager::Instance().SetGameFocusListener = [&](bool focused) {
      focus.push_back(focused);
    };
    int closes = 0;
    KelmSDKManager::Instance().ShowInterstitial("IV_Fail", KelmIVADType::IV1, [&] { ++closes; });
    EXPECT_TRUE(phone.RunUntil([&] { return closes > 0; })) << each.name;
    phone.harness.Run(2);
    EXPECT_EQ(closes, 1) << each.name;
    // Focus must go away once and come back once; without the return the game would stay unfocused
    // after a failed show.
    EXPECT_THAT(focus, ElementsAre(false, true)) << each.name;
  }
}

// No rewarded unit can fill and IV_Fill is on, so the interstitial is shown for the rewarded
// request. Its events carry the request's position behind "Fill_", and m_sendReward is cleared at
// the end so that a later interstitial does not pay again.
TEST(InterstitialRules, AStandInPaysItsRewardedRequestAndTellsWhoseItWas) {
  AdsPhone phone({{"IV_Fill", "1"}}, MainUnitOnly);
  phone.Start();
  phone.network().SetBehaviour(AdsPhone::REWARDED, NO_FILL);
  std::vector<bool> rewards;
  KelmSDKManager::Instance().ShowRewardedAd(
      "RV_Revive", [&](bool earned) { rewards.push_back(earned); }, {}, true, "");
  ASSERT_TRUE(phone.RunUntil(AdsPhone::CardShown));
  phone.Watch(true);
  ASSERT_TRUE(phone.RunUntil([&] { return !rewards.empty(); }));
  EXPECT_THAT(rewards, ElementsAre(true));
  EXPECT_EQ(phone.LastParams("IV_AchieveShow").value("Position", ""), "Fill_RV_Revive");
  EXPECT_EQ(phone.LastParams("IV_Show").value("Position", ""), "Fill_RV_Revive");
  EXPECT_FALSE(KelmRewardAd::Instance().m_sendReward);
}

TEST(InterstitialRules, AStandInPaysEvenWhenTheRemoteSwitchHasTurnedOffMeanwhile) {
  AdsPhone phone({{"IV_Fill", "0"}}, {});
  phone.Start();
  KelmRewardAd& reward = KelmRewardAd::Instance();
  KelmInterstitialAd& interstitial = KelmInterstitialAd::Instance();
  std::vector<bool> rewards;
  int closes = 0;
  reward.m_sendReward = true;
  reward.m_rewardCallback = [&](bool earned) { rewards.push_back(earned); };
  interstitial.m_interCloseCallback = [&] { ++closes; };
  interstitial.CloseStep();
  EXPECT_THAT(rewards, ElementsAre(true));
  EXPECT_FALSE(reward.m_sendReward);
  // The close answered the rewarded request instead, so the interstitial's own close callback
  // stays unused.
  EXPECT_EQ(closes, 0);
}

}  // namespace
}  // namespace Kelm
