/*
 * Test double and fixture for tests that look at what the game reports. The recorder is installed
 * as the phone's analytics and keeps event, super-property and user-property calls in one list, in
 * the order in which they come. The fixture installs it, loads the tables, sets the encryption key
 * and, if asked, logs a player in. It then empties the list, so a test starts without calls from
 * the setup.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "game/core/profile/crypto.h"
#include "game/core/profile/player.h"
#include "game/core/resources/res.h"
#include "platform/analytics.h"
#include "platform/phone.h"
#include "sdk/core/kelm_static_params.h"
#include "tests/game/core/frame/frame_fixture.h"

namespace game {

using Json = nlohmann::ordered_json;

/// Notes what reaches ThinkingData, which gets every property and event of the reports.
class RecordingAnalytics : public platform::Analytics {
 public:
  // `kind` is "event", "super" or "user"; `name` is filled for events and empty for the other two.
  struct Call {
    std::string kind;
    std::string name;
    Json properties;
  };

  void CheckAndFixDependencies(std::function<void(DependencyStatus)>) override {}
  void LogFirebaseEvent(const std::string&, const FirebaseParams&) override {}
  void StartThinkingData(const std::string&, const std::string&, bool) override {}
  void SetAutoTrackProperties(int, const Json&) override {}
  void EnableAutoTrack(int) override {}
  void Track(const std::string& name, const Json& properties) override {
    calls.push_back({"event", name, properties});
  }
  void TrackFirst(const std::string&, const Json&) override {}
  void SetSuperProperties(const Json& properties) override {
    calls.push_back({"super", "", properties});
  }
  void UserSet(const Json& properties) override { calls.push_back({"user", "", properties}); }
  void UserSetOnce(const Json&) override {}
  void Login(const std::string&) override {}
  void EnableLog(bool) override {}
  std::string DistinctId() const override { return ""; }
  bool FacebookConfigured() const override { return false; }
  bool FacebookInitialized() const override { return false; }
  void InitFacebook(std::function<void()>) override {}
  void ActivateFacebookApp() override {}
  void SetFacebookAdvertiserIdCollection(bool) override {}
  void SetFacebookAdvertiserTracking(bool) override {}
  void SetFacebookAutoLogAppEvents(bool) override {}
  void LogFacebookPurchase(double, const std::string&, const Json&) override {}

  // Empties the list as it returns it, so each call is seen by one reader.
  std::vector<Call> Take() { return std::exchange(calls, {}); }
  /// The events sent since the last call, by name.
  std::vector<Call> TakeEvents() {
    std::vector<Call> events;
    // Take() has already emptied the list, so the super and user calls skipped here are gone for
    // later readers too.
    for (Call& call : Take()) {
      if (call.kind == "event") events.push_back(std::move(call));
    }
    return events;
  }

  std::vector<Call> calls;
};

/// The frame, the tables and a new profile, with ThinkingData listening.
class ProfileTest : public FrameTest {
 protected:
  /// Without `logIn` the profile is left to the test to create.
  explicit ProfileTest(bool logIn = true) {
    // Set before Player::Init, so that whatever a login reports lands in the recorder and is
    // dropped by the Take() below.
    platform::CurrentPhone().analytics = &analytics;
    Kelm::KelmStaticParams::Current().TDAppID = "reports";
    const engine::Task load = Res::Load();
    EXPECT_TRUE(harness.RunUntil([&] { return !load.running(); }, 5));
    Crypto::Configure("0123456789abcdef", "fedcba9876543210");
    if (logIn) Player::Init("player");
    analytics.Take();
  }
  // The recorder is a member and dies after this body, so the phone's pointer to it is cleared
  // first.
  ~ProfileTest() override { platform::CurrentPhone().analytics = nullptr; }

  RecordingAnalytics analytics;
};

}  // namespace game
