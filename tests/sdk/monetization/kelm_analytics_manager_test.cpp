/*
 * Follows the analytics manager from its start to the arrival of the remote configuration, and
 * checks what it does before, after and without that answer. Events for Firebase are held until
 * activation, remote reads give their defaults until then, and the push token arrives separately
 * through a callback. The fixture runs the manager against sandbox services, records the fetch
 * answer with the thread it came on, and advances time through the harness. Tests that need remote
 * values call Start, which waits for the answer.
 */
#include "sdk/monetization/kelm_analytics_manager.h"

#include <stdexcept>
#include <thread>

#include <gmock/gmock.h>

#include "engine/application.h"
#include "engine/storage/preferences.h"
#include "platform/phone.h"
#include "sandbox/analytics/analytics_services.h"
#include "sdk/core/debug/kelm_debug_menu.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/core/kelm_tools.h"
#include "tests/sdk/support/sdk_phone.h"

namespace Kelm {
namespace {

using engine::Application;
using nlohmann::ordered_json;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

class Analytics : public testing::Test {
 protected:
  explicit Analytics(
      std::vector<std::pair<std::string, std::string>> remote = {{"Mode_Switch", "Review"},
                                                                 {"AdLoading_Time", "abc"},
                                                                 {"IV_Fill", "FALSE"},
                                                                 {"KELM_ENABLE_LOG", "0"},
                                                                 {"AddGroup", "B"}})
      : phone(std::move(remote), [this] { Configure(); }) {}

  void Configure() {
    KelmStaticParams::Current().TDAppID = "td-app";
    KelmSDKManager::Instance().SetFirebaseFetchDataAsyncSuccess = [this](bool success) {
      fetched.push_back(success);
      // The fetch may be answered on another thread, so the test records whether the manager
      // brought the result back to the thread that built the fixture.
      fetchedOnMainThread = std::this_thread::get_id() == mainThread;
    };
  }

  KelmAnalyticsManager& manager() { return KelmAnalyticsManager::Instance(); }
  sandbox::SandboxRemoteConfig& remote() {
    // The service is looked up on each call, so the tests reach the one that belongs to the
    // current launch.
    return dynamic_cast<sandbox::SandboxRemoteConfig&>(*platform::CurrentPhone().remoteConfig);
  }
  sandbox::SandboxPush& push() {
    return dynamic_cast<sandbox::SandboxPush&>(*platform::CurrentPhone().push);
  }

  /// Starts the manager and waits for the remote configuration's answer.
  void Start() {
    manager().InitializeSdk();
    // An answer left from an earlier launch satisfies this condition as well, so a test that must
    // wait for a new one clears fetched first.
    ASSERT_TRUE(RunUntil([&] { return !fetched.empty(); }));
  }

  bool RunUntil(const std::function<bool()>& done) { return harness().RunUntil(done, 5); }

  test::Harness& harness() { return phone.harness; }

  // This and the two members after it come before phone, so they are set before the phone is built
  // with its callback.
  const std::thread::id mainThread = std::this_thread::get_id();
  std::vector<bool> fetched;
  bool fetchedOnMainThread = false;
  test::SdkPhone phone;
};

// Before activation ThinkingData gets both Level_Enter events at once, while Firebase gets
// nothing. Held events are kept once per name, so two calls with Level Enter release a single
// Level_Enter. The space in the name becomes an underscore.
TEST_F(Analytics, HoldsFirebaseEventsBackUntilActivationAndThenReleasesOneEveryFiveSeconds) {
  manager().InitializeSdk();
  manager().TrackEvent("Level Enter", TrackEventPlatform::All);
  manager().TrackEvent("Level Enter", TrackEventPlatform::All);
  manager().TrackEvent("Shop_Open", TrackEventPlatform::Firebase);
  EXPECT_THAT(phone.EventNames("thinkingdata"),
              ElementsAre("ta_app_install", "ta_app_start", "user_setOnce", "new_device",
                          "Level_Enter", "Level_Enter"));
  EXPECT_THAT(phone.EventNames("firebase"), IsEmpty());

  ASSERT_TRUE(RunUntil([&] { return manager().remoteActive(); }));
  EXPECT_THAT(fetched, ElementsAre(true));
  EXPECT_TRUE(fetchedOnMainThread);
  // An event tracked after activation goes out directly and so overtakes the held ones.
  manager().TrackEvent("After", TrackEventPlatform::Firebase);
  EXPECT_THAT(phone.EventNames("firebase"), ElementsAre("After"));

  // The first held event is out after 2.05 seconds, the second within the next 5, and 10 more
  // seconds bring no third.
  harness().Run(2.05);
  EXPECT_THAT(phone.EventNames("firebase"), ElementsAre("After", "Level_Enter"));
  harness().Run(5);
  EXPECT_THAT(phone.EventNames("firebase"), ElementsAre("After", "Level_Enter", "Shop_Open"));
  harness().Run(10);
  EXPECT_EQ(phone.EventNames("firebase").size(), 3u);

  // Each held event carries the common attributes of the run's first event, in order.
  const ordered_json params = phone.Events("firebase")[1].params;
  EXPECT_EQ(params["is_new"], "Y");
  // These attributes were taken before activation, when Group was still empty.
  EXPECT_EQ(params["Group"], "");
  EXPECT_EQ(params["unity_sdk_version"], "3.0.2");
}

TEST_F(Analytics, ReadsRemoteValuesOnlyOnceActiveAndReportsEachRead) {
  const KelmDebugTable& records = *KelmDebugMenu::Instance().OnlineDic;
  EXPECT_EQ(manager().GetRemoteConfigStr("Mode_Switch", "Online"), "Online");
  // A record holds the value, then whether it came from the remote configuration. Defaults are
  // recorded too, a boolean as True or False.
  EXPECT_EQ(records.at("Mode_Switch"), "Online ; false");
  EXPECT_TRUE(manager().GetRemoteConfigBool("IV_Fill", true));
  EXPECT_EQ(records.at("IV_Fill"), "True ; false");
  manager().GetRemoteConfigBool("absent", false);
  Start();

  EXPECT_EQ(manager().GetRemoteConfigStr("Mode_Switch", "Online"), "Review");
  EXPECT_EQ(records.at("Mode_Switch"), "Review ; true");
  EXPECT_EQ(manager().GetRemoteConfigStr("KELM_ENABLE_LOG", "0"), "0");
  // A remote value that is present but no number reads as 0, not as the default 5; the default is
  // for a missing value, as with absent below.
  EXPECT_EQ(manager().GetRemoteConfigInt("AdLoading_Time", 5), 0);
  EXPECT_FALSE(manager().GetRemoteConfigBool("IV_Fill", true));
  EXPECT_EQ(records.at("IV_Fill"), "FALSE ; true");
  EXPECT_TRUE(manager().GetRemoteConfigBool("absent", true));
  // The read before the start recorded False for this key. The second read returns its own
  // default, true, but does not rewrite the record, whereas a remote value does replace a recorded
  // default, as for IV_Fill.
  EXPECT_EQ(records.at("absent"), "False ; false");
  EXPECT_EQ(manager().GetRemoteConfigInt("absent", 7), 7);
  const auto names = phone.EventNames("firebase");
  EXPECT_THAT(names, Contains("Mode_Switch_Review"));
  EXPECT_THAT(names, Contains("AdLoading_Time_abc"));
  EXPECT_THAT(names, Contains("IV_Fill_FALSE"));
  // A read of a remote value sends an event named after key and value. The log switch was read
  // above too, and is exempt.
  EXPECT_THAT(names, Not(Contains("KELM_ENABLE_LOG_0")));
}

TEST_F(Analytics, AFailedStartLeavesEveryReadAtItsDefaultAndSaysSoOnTheMainThread) {
  enum Failure { DEPENDENCIES, OFFLINE, UNFINISHED };
  for (const Failure failure : {DEPENDENCIES, OFFLINE, UNFINISHED}) {
    harness().Launch();
    fetched.clear();
    auto& services = dynamic_cast<sandbox::SandboxAnalytics&>(*platform::CurrentPhone().analytics);
    if (failure == DEPENDENCIES) {
      services.dependencyStatus = platform::Analytics::DependencyStatus::UnavailableUpdating;
    }
    // Both flags are set in each round, so just one cause of failure is at work at a time.
    remote().offline = failure == OFFLINE;
    remote().unfinished = failure == UNFINISHED;
    Start();
    // The extra 3 seconds would reveal a second answer or a late activation.
    harness().Run(3);
    EXPECT_THAT(fetched, ElementsAre(false)) << failure;
    EXPECT_TRUE(fetchedOnMainThread) << failure;
    EXPECT_FALSE(manager().remoteActive());
    EXPECT_EQ(manager().GetRemoteConfigStr("Mode_Switch", "Online"), "Online");
    manager().TrackEvent("Held", TrackEventPlatform::All);
    EXPECT_THAT(phone.EventNames("firebase"), IsEmpty());
    EXPECT_THAT(phone.EventNames("thinkingdata"), Contains("Held"));
  }
}

TEST_F(Analytics, FlagsTheDaysSinceTheFirstStart) {
  struct Case {
    int daysAgo;
    std::vector<std::string> flags;  // is_new, D_2, D_3, D_7, D_15
  };
  // The flags add up as days pass: after 1 day D_2 is Y and D_3 is still N, and after 14 days all
  // four are Y, while is_new holds on the first day alone.
  for (const Case& c : {Case{0, {"Y", "N", "N", "N", "N"}}, Case{1, {"N", "Y", "N", "N", "N"}},
                        Case{14, {"N", "Y", "Y", "Y", "Y"}}}) {
    harness().Launch();
    // Has to be saved before InitializeSdk, so the manager finds an earlier first start. For 14
    // days that is 1,209,600 seconds back.
    KelmTools::SavePrefsInt("first_time_open_game",
                            static_cast<int>(harness().clock.now) - c.daysAgo * 86400);
    manager().InitializeSdk();
    manager().TrackEvent("Probe", TrackEventPlatform::TD);
    const ordered_json params = phone.Events("thinkingdata").back().params;
    EXPECT_EQ((std::vector<std::string>{params["is_new"], params["D_2"], params["D_3"],
                                        params["D_7"], params["D_15"]}),
              c.flags)
        << c.daysAgo;
  }
}

/// ThinkingData keeps its super properties on the phone, as the library does, so the events of a
/// later launch carry the player's purchase count before any purchase of that launch.
TEST_F(Analytics, SuperPropertiesLastAcrossLaunches) {
  Start();
  manager().SetSuperProperties({{"pay_times", 2}});
  harness().Launch();
  Start();
  manager().TrackEvent("Probe", TrackEventPlatform::TD);
  EXPECT_EQ(phone.Events("thinkingdata").back().params["pay_times"], 2);
}

TEST_F(Analytics, SendsLevelEventsWithTheExtrasFirstAndRefusesARepeatedName) {
  manager().InitializeSdk();
  manager().LevelEnter("3", nullptr);
  manager().LevelEnd("3", StageResult::Level_Fail, {{"wave", 2}});
  EXPECT_EQ(KelmTools::GetPrefsInt("levelStartNum"), 1);
  EXPECT_EQ(KelmTools::GetPrefsInt("levelEndNum"), 1);
  const auto events = phone.Events("thinkingdata");
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events.back().name, "Level_Fail");
  std::vector<std::string> keys;
  for (const auto& [key, value] : events.back().params.items()) keys.push_back(key);
  // The caller's extras come first, then the event's own field, then the common attributes.
  EXPECT_THAT(std::vector(keys.begin(), keys.begin() + 3), ElementsAre("wave", "Level", "is_new"));
  EXPECT_EQ(events[events.size() - 2].params["Level"], "3");

  const size_t before = phone.Events().size();
  // A name may clash with the event's own field, with a common attribute or within the call
  // itself. The manager must throw before it sends, so the number of events across the services
  // stays the same.
  EXPECT_THROW(manager().LevelEnter("4", {{"Level", "x"}}), std::invalid_argument);
  EXPECT_THROW(manager().TrackEvent("Clash", {{"is_new", "x"}}, TrackEventPlatform::All),
               std::invalid_argument);
  EXPECT_THROW(manager().TrackEvent("Pair", "a", 1, "a", 2, TrackEventPlatform::TD),
               std::invalid_argument);
  EXPECT_EQ(phone.Events().size(), before);
}

TEST_F(Analytics, KeepsThePushTokenAndPassesMessagesOn) {
  std::vector<std::string> tokens;
  std::map<std::string, std::string> message;
  KelmSDKManager::Instance().OnNotificationTokenReceived = [&](const std::string& token) {
    tokens.push_back(token);
  };
  KelmSDKManager::Instance().OnNotificationOnMessageReceived =
      [&](const std::map<std::string, std::string>& data) { message = data; };
  EXPECT_TRUE(manager().IsFirebaseCloudMessagingSwitchOpen());
  Start();
  ASSERT_TRUE(RunUntil([&] { return !tokens.empty(); }));
  EXPECT_EQ(manager().GetFCMToken(), tokens[0]);
  EXPECT_EQ(tokens[0].size(), 64u);

  push().Send({.from = "publisher", .messageId = "m1", .data = {{"reward", "gems"}}});
  ASSERT_TRUE(RunUntil([&] { return !message.empty(); }));
  EXPECT_EQ(message["reward"], "gems");

  manager().SetFirebaseCloudMessagingSwitch(false);
  ASSERT_TRUE(RunUntil([&] { return tokens.size() == 2; }));
  // Switching push off is announced with an empty token, so the game can drop the one it holds.
  EXPECT_EQ(tokens[1], "");
  EXPECT_FALSE(push().subscribed());
  EXPECT_FALSE(manager().IsFirebaseCloudMessagingSwitchOpen());

  manager().SetFirebaseCloudMessagingSwitch(true);
  // Switching back on may announce a token more than once, so this waits for at least a third.
  ASSERT_TRUE(RunUntil([&] { return tokens.size() >= 3; }));
  EXPECT_EQ(Application::preferences().GetInt("enablePush"), 1);
  EXPECT_TRUE(push().subscribed());
  EXPECT_EQ(manager().GetFCMToken().size(), 64u);
}

class AnalyticsLogging : public Analytics {
 protected:
  AnalyticsLogging() : Analytics({{"KELM_ENABLE_LOG", "1"}}) {}
};

TEST_F(AnalyticsLogging, LogsOnlyOnceSwitchedOnAndNeverTheToken) {
  std::string token;
  KelmSDKManager::Instance().OnNotificationTokenReceived = [&](const std::string& t) { token = t; };
  manager().InitializeSdk();
  manager().TrackEvent("Quiet", TrackEventPlatform::Firebase);
  // The log is quiet until the remote switch has arrived, even for an event that is tracked before
  // it.
  EXPECT_THAT(harness().log.Take(engine::LogLevel::Info), IsEmpty());
  ASSERT_TRUE(RunUntil([&] { return !token.empty(); }));
  const auto lines = harness().log.Take(engine::LogLevel::Info);
  EXPECT_THAT(lines, Contains("【KelmSDK】 [analytics] Received Registration Token"));
  for (const std::string& line : lines) EXPECT_EQ(line.find(token), std::string::npos) << line;
}

}  // namespace
}  // namespace Kelm
