/*
 * Runs the attribution manager on a simulated phone and checks when the service starts, which
 * source it reports and which tokens its events carry. The derived fixtures fix the remote values
 * in their constructors, and the base fixture registers the callback that fills sources. Activate
 * comes first where a test needs remote values, because the manager gets them through analytics;
 * the harness then moves time on. Launch begins another run on the same phone, which tells stored
 * state from state held in memory.
 */
#include "sdk/monetization/kelm_adjust_manager.h"

#include <thread>

#include <gmock/gmock.h>

#include "platform/phone.h"
#include "sandbox/attribution/sandbox_attribution.h"
#include "sdk/core/kelm_save_store_manager.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/sdk/support/sdk_phone.h"

namespace Kelm {
namespace {

using namespace testing;
using Kind = KelmAdjustManager::KelmAdjustEvent;
using Remote = std::vector<std::pair<std::string, std::string>>;

class Attribution : public Test {
 protected:
  explicit Attribution(Remote remote) : phone(std::move(remote), [this] { Configure(); }) {}

  void Configure() {
    KelmStaticParams::Current().AdjustToken = "app-token";
    KelmStaticParams::Current().TDAppID = "td-app";
    KelmSDKManager::Instance().OnUserSourceListenerCallback = [this](bool organic,
                                                                     const std::string& network) {
      sources.emplace_back(organic, network);
    };
  }

  KelmAdjustManager& manager() { return KelmAdjustManager::Instance(); }
  sandbox::SandboxAttribution& service() {
    return dynamic_cast<sandbox::SandboxAttribution&>(*platform::CurrentPhone().attribution);
  }

  /// Starts analytics, whose remote configuration reaches the manager once it is active.
  void Activate() {
    KelmAnalyticsManager::Instance().InitializeSdk();
    // The real 1 ms sleep in the condition gives work on other threads time to finish between two
    // polls, which moving a simulated clock would not do. The second argument bounds the wait.
    ASSERT_TRUE(phone.harness.RunUntil(
        [] {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
          return KelmAnalyticsManager::Instance().remoteActive();
        },
        5));
  }

  std::vector<std::string> Names(const std::string& service) {
    std::vector<std::string> names = phone.EventNames(service);
    std::erase_if(names, [](const std::string& name) { return !name.starts_with("Adjust_"); });
    return names;
  }
  int Count(const std::string& name) {
    return static_cast<int>(std::ranges::count(phone.EventNames("thinkingdata"), name));
  }

  // Declared before phone, so it exists before the phone is built and outlives it; the callback
  // set in Configure writes here.
  std::vector<std::pair<bool, std::string>> sources;
  test::SdkPhone phone;
};

class StartRules : public Attribution {
 protected:
  StartRules()
      : Attribution({{"Adjust_Get", "1"},
                     {"Initialization", "2"},
                     {"ANALYTICS_INIT_LEVEL_START_NUM", "3"}}) {}
};

// With Initialization 2 and a limit of 3, InitAdjust after the counts 1 and 2 leaves the service
// stopped, and after the third count it starts it.
TEST_F(StartRules, StartsAtTheThirdLevelAndAtOnceOnEveryLaterLaunch) {
  Activate();
  for (int level = 1; level <= 2; ++level) {
    KelmAdjustManager::AddLevelStartNum(1);
    manager().InitAdjust();
    EXPECT_FALSE(service().started()) << level;
  }
  KelmAdjustManager::AddLevelStartNum(1);
  manager().InitAdjust();
  EXPECT_TRUE(service().started());
  EXPECT_EQ(Count("Adjust_init"), 1);
  manager().InitAdjust();
  EXPECT_EQ(Count("Adjust_init"), 1);

  // The device remembers: the next launch starts before any remote value is known.
  phone.harness.Launch();
  // Activate has not run in this launch, so the start can only come from what the earlier run
  // stored.
  manager().InitAdjust();
  EXPECT_TRUE(service().started());
  const auto sessions = phone.Events("adjust");
  ASSERT_THAT(sessions, Not(IsEmpty()));
  EXPECT_EQ(sessions.back().params["ta_account_id"], "td-app");
}

// Ties an Initialization value to what fulfils it. For 3, INTER_PLAY_COUNT must be saved before
// InitAdjust starts the service; 0 starts during Activate, and 7 stays stopped.
struct ModeCase {
  const char* mode;
  /// The preference that makes the condition hold; "" for none needed, null when nothing can.
  const char* preference;
};

class Modes : public Attribution, public WithParamInterface<ModeCase> {
 protected:
  Modes() : Attribution({{"Adjust_Get", "1"}, {"Initialization", GetParam().mode}}) {}
};

TEST_P(Modes, EachModeWaitsForItsOwnCondition) {
  Activate();
  const char* preference = GetParam().preference;
  if (preference && *preference) {
    EXPECT_FALSE(service().started());
    if (std::string_view(preference) == "UserID") {
      KelmTools::SavePrefsString(preference, "100001");
    } else {
      KelmTools::SavePrefsInt(preference, 1);
    }
    manager().InitAdjust();
  }
  EXPECT_EQ(service().started(), preference != nullptr);
}

INSTANTIATE_TEST_SUITE_P(Attribution, Modes,
                         Values(ModeCase{"0", ""}, ModeCase{"3", "INTER_PLAY_COUNT"},
                                ModeCase{"8", "levelEndNum"}, ModeCase{"9", "UserID"},
                                ModeCase{"11", "REWARD_PLAY_COUNT"}, ModeCase{"7", nullptr}));

class PlayTime : public Attribution {
 protected:
  PlayTime()
      : Attribution({{"Adjust_Get", "1"}, {"Initialization", "12"}, {"Adjust_Time", "60"}}) {}
};

// The limit is 60 seconds. The first run plays 40 and the second 15, together 55 and still short;
// 10 more make 65. The second run's own 25 seconds would not be enough, so the 40 must have been
// stored.
TEST_F(PlayTime, CarriesPlayTimeOverToTheNextLaunch) {
  Activate();
  phone.harness.Run(40);
  EXPECT_FALSE(service().started());

  phone.harness.Launch();
  Activate();
  phone.harness.Run(15);
  EXPECT_FALSE(service().started());
  phone.harness.Run(10);
  EXPECT_TRUE(service().started());
}

class LateAttribution : public Attribution {
 protected:
  LateAttribution()
      : Attribution({{"Adjust_Get", "1"},
                     {"Initialization", "0"},
                     {"ad_personalization", "-1"},
                     {"ad_user_data", "lots"}}) {}
};

TEST_F(LateAttribution, APaidNetworkSeenByAPollIsReportedAndStored) {
  Activate();
  ASSERT_TRUE(service().started());
  const auto sharing = phone.Events("adjust").front();
  EXPECT_EQ(sharing.name, "third_party_sharing");
  EXPECT_EQ(sharing.params["google_dma"]["ad_personalization"], "0");
  EXPECT_EQ(sharing.params["google_dma"]["ad_user_data"], "1");  // no number: the default

  // The network is set after the fourth poll, so the fifth is the first that can see it.
  ASSERT_TRUE(phone.harness.RunUntil([&] { return Count("Adjust_Try_GetInfo") == 4; }));
  service().SetAttribution({.network = "Paid Net", .campaign = "spring"});
  phone.harness.Run(5);
  EXPECT_EQ(Count("Adjust_Try_GetInfo"), 5);
  // The network's name becomes part of an event name with its space turned into an underscore; the
  // callback and the store get it unchanged.
  EXPECT_THAT(Names("thinkingdata"),
              IsSupersetOf({"Adjust_Check_Start", "Adjust_Get_Time", "Adjust_Get_Time_Paid_Net",
                            "Adjust_Get_Promote", "Adjust_Get_Success"}));
  EXPECT_THAT(sources, ElementsAre(Pair(false, "Paid Net")));
  EXPECT_EQ(KelmSaveStoreManager::Instance().LoadSimpleData("ADJUST_NETWORK"), "Paid Net");
  EXPECT_EQ(KelmSaveStoreManager::Instance().LoadSimpleData("ADJUST_CAMPAIGN"), "spring");
}

// No attribution is set, so the polls run out within the 65 seconds and the install is settled as
// Organic, with one report and no Adjust_Get_Promote.
TEST_F(LateAttribution, AnOrganicInstallIsSettledAfterTheLastPollAndReportedAtOnceLater) {
  Activate();
  phone.harness.Run(65);
  EXPECT_EQ(Count("Adjust_Try_GetInfo"), KelmAdjustManager::MAX_ATTRIBUTION_POLLS);
  EXPECT_EQ(Count("Adjust_Get_Promote"), 0);
  EXPECT_EQ(Count("Adjust_Get_Time_Organic"), 1);
  EXPECT_EQ(Count("Adjust_Get_Success"), 1);
  EXPECT_THAT(sources, ElementsAre(Pair(true, "Organic")));

  phone.harness.Launch();
  // Drops the first run's report, so the next check sees just what InitAdjust reports from the
  // stored result.
  sources.clear();
  manager().InitAdjust();
  EXPECT_THAT(sources, ElementsAre(Pair(true, "Organic")));
  phone.harness.Run(5);
  EXPECT_EQ(Count("Adjust_Try_GetInfo"), 0);  // nothing waits for a callback
}

// Fixes a table from event names to tokens. The group's token is found under UserGroup_ plus the
// remote UserGroup value, here UserGroup_g, and X_RV holds the count at which the RV_Show_Time
// token is sent.
class Tokens : public Attribution {
 protected:
  Tokens()
      : Attribution({{"Adjust_Get", "1"},
                     {"Initialization", "0"},
                     {"UserGroup", "g"},
                     {"Adjust_Event", R"({"Level_Enter": "tok-level", "UserGroup_g": "tok-group",
                                         "X_RV": "3", "RV_Show_Time": "tok-rv"})"}}) {}
  std::vector<std::string> Sent() {
    std::vector<std::string> tokens = phone.EventNames("adjust");
    std::erase_if(tokens, [](const std::string& name) { return !name.starts_with("tok-"); });
    return tokens;
  }
};

TEST_F(Tokens, EventsTakeTheirTokensFromTheRemoteTable) {
  manager().ADJTrackEvent("", Kind::Level_Enter);  // before the start: dropped
  Activate();
  manager().ADJTrackEvent("", Kind::Level_Enter);
  manager().ADJTrackEvent("", Kind::Level_End);
  manager().ADJTrackEvent("own-token", Kind::None);
  // With X_RV at 3, the counts 1, 2, 3, 4 and then 3 again yield a single tok-rv.
  for (int times = 1; times <= 4; ++times) manager().ADJRVShowTimeEvent(times);
  manager().ADJRVShowTimeEvent(3);
  EXPECT_THAT(phone.EventNames("adjust"), Contains("own-token"));
  EXPECT_THAT(Sent(), ElementsAre("tok-group", "tok-level", "tok-rv"));

  // A table that is not JSON must yield no tokens and must not throw.
  phone.remoteConfig = {{"Adjust_Event", "not json"}};
  phone.harness.Launch();
  Activate();
  manager().ADJTrackEvent("", Kind::Level_Enter);
  EXPECT_THAT(Sent(), IsEmpty());
}

}  // namespace
}  // namespace Kelm
