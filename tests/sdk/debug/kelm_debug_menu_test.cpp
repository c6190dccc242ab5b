/*
 * Drives the hidden debug overlay by simulated taps and drags: opening it from the corner,
 * copying, scrolling and closing. The fixture starts the SDK on a simulated phone and waits for
 * the remote configuration, because its KELM_ENABLE_LOG value decides whether five taps open
 * anything. KelmDebugMenu counts the taps and KelmDebugView shows the sections, so the tests read
 * the count from one and the visible state from the other. A derived fixture repeats the start
 * with logging switched off.
 */
#include "sdk/core/debug/kelm_debug_menu.h"

#include <chrono>
#include <memory>
#include <thread>

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/application.h"
#include "engine/core/run_static.h"
#include "engine/core/screen.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "sandbox/simulated_phone.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_sdk_settings.h"
#include "sdk/monetization/kelm_analytics_manager.h"
#include "tests/support/harness.h"

namespace Kelm {
namespace {

using namespace testing;
using engine::Vec2;

// Kept outside the fixture so that the set-up function can fill it while the fixture is still
// being constructed.
engine::RunStatic<std::unique_ptr<sandbox::SimulatedPhone>> simulatedPhone;

// Where the overlay's parts lie, in screen points: the list fills the middle of the screen, and
// its buttons, by caption, form the bottom row of the box.
constexpr Vec2 CORNER{60, 60};
constexpr Vec2 LIST{540, 1400};
constexpr Vec2 CLOSE{252, 276};
constexpr Vec2 COPY{540, 276};

/// The SDK on a phone whose remote configuration switches debug logging on or off.
class DebugMenuTest : public Test {
 protected:
  explicit DebugMenuTest(std::string debugLog = "1")
      : debugLog_(std::move(debugLog)), harness(test::BuildFolder(), [this] {
          *simulatedPhone = std::make_unique<sandbox::SimulatedPhone>(
              sandbox::PhoneSetup{.bundleId = "com.quillmoor.game",
                                  .dataDir = engine::Application::dataDir(),
                                  .serverUrl = "http://127.0.0.1:9",
                                  .remoteConfig = {{"KELM_ENABLE_LOG", debugLog_}}});
          // The salts of the shipped configuration files.
          const auto settings = nlohmann::json::parse(
              engine::ReadFile(test::BuildFolder() / "Assets" / "settings.json"));
          KelmSdkSettings::Current() = {.appSalt = settings["sdk"]["app_salt"],
                                        .sdkSalt = settings["sdk"]["sdk_salt"]};
          engine::Scenes::Register("Empty",
                                   [](engine::SceneBuilder& scene) { scene.AddRoot("Game"); });
          engine::Scenes::Load("Empty");
        }) {
    // Creates the facade before analytics starts; the sections checked below need the SDK's
    // configuration to be loaded.
    KelmSDKManager::Instance();
    KelmAnalyticsManager::Instance().InitializeSdk();
    // The remote configuration answers from a thread of the phone, in real time.
    EXPECT_TRUE(harness.RunUntil([] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      return KelmAnalyticsManager::Instance().remoteActive();
    }));
    // Throws away the lines logged during the start.
    harness.log.Take(engine::LogLevel::Info);
  }

  // Asks HasInstance() first, because Instance() would create the view that the question is about.
  bool Shown() { return KelmDebugView::HasInstance() && KelmDebugView::Instance().IsShowData; }
  void TapTimes(Vec2 point, int times) {
    for (int i = 0; i < times; ++i) harness.Tap(point);
  }
  void Open() {
    // Five taps open the overlay, and the two frames let it appear. The assertion ends only this
    // helper, not the test that called it.
    TapTimes(CORNER, 5);
    harness.Step(2);
    ASSERT_TRUE(Shown());
  }

  // Must stay above the harness: the harness's constructor runs the set-up function, which already
  // reads this value.
  std::string debugLog_;
  test::Harness harness;
};

TEST_F(DebugMenuTest, TheFifthTapInARowInTheCornerOpensTheOverlay) {
  TapTimes(CORNER, 4);
  harness.Tap({500, 500});
  TapTimes(CORNER, 4);
  EXPECT_FALSE(Shown()) << "a tap elsewhere starts the count again";
  // Eight taps hit the corner in all, but the one elsewhere cleared the first four.
  EXPECT_EQ(KelmDebugMenu::Instance().clickCount, 4);

  harness.Tap({500, 500});
  // The corner is 200 points wide and high with its far edges left out: 199 counts and 200
  // doesn't. A miss sets the count to 0, so each hit that follows one starts at 1.
  const struct {
    Vec2 point;
    int count;
  } EDGES[] = {{{199, 199}, 1}, {{200, 10}, 0}, {{10, 199}, 1}, {{10, 200}, 0}};
  for (const auto& edge : EDGES) {
    harness.Tap(edge.point);
    EXPECT_EQ(KelmDebugMenu::Instance().clickCount, edge.count)
        << edge.point.x << "," << edge.point.y;
  }

  TapTimes(CORNER, 5);
  harness.Step();
  EXPECT_TRUE(Shown());
  // Opening uses up the count, so the next opening takes five new taps.
  EXPECT_EQ(KelmDebugMenu::Instance().clickCount, 0);
  EXPECT_THAT(KelmDebugView::Instance().data,
              ElementsAre(Pair("Base Info", _), Pair("Online Info", _), Pair("SDK Info", _),
                          Pair("SDKConfig Info", _)));
}

TEST_F(DebugMenuTest, CopiesEverySectionWithTheTwoKeysMasked) {
  Open();
  harness.Tap(COPY);
  const std::string& copied = harness.host.clipboard;
  // The app's identity in its own order, not sorted by key.
  EXPECT_THAT(copied, StartsWith("===== Base Info =====\n"
                                 "Package Name  : com.quillmoor.game\n"
                                 "User Source  : \n"
                                 "Campaign Name  : \n"
                                 "AdGroup  : \n"
                                 "Creative  : \n"
                                 "UserId  : \n"
                                 "UserType  : 0\n"
                                 "AppVersion  : \n"
                                 "SDKVersion  : 3.0.2\n"));
  // The word after the semicolon tells whether the remote configuration supplied the value. This
  // one was configured; "read_later" in the next test is not, and shows its fallback with "false".
  EXPECT_THAT(copied, HasSubstr("\nKELM_ENABLE_LOG : 1 ; true\n"));
  EXPECT_THAT(copied, ContainsRegex("\nad_appkey : \\*+\n"));
  EXPECT_THAT(copied, ContainsRegex("\nad_appid : \\*+\n"));
  EXPECT_THAT(copied, HasSubstr("ad_banner_id : qm-banner-01\n")) << "only the two keys are masked";
  EXPECT_THAT(copied, Not(HasSubstr("qm-max-sdk-key")));
}

TEST_F(DebugMenuTest, ScrollsByDraggingAndStartsAtTheTopWhenOpenedAgain) {
  Open();
  // A value read after the overlay opened shows in it.
  KelmAnalyticsManager::Instance().GetRemoteConfigStr("read_later", "late");
  harness.Step();
  // Sections point to the live dictionaries, so a new entry appears without opening the overlay
  // again. Index 1 is "Online Info".
  EXPECT_EQ(KelmDebugView::Instance().data[1].second->at("read_later"), "late ; false");

  // The y axis points up, as the bottom buttons at 276 show, so this drag pushes the list upwards
  // and moves on towards its end.
  harness.Drag(LIST, LIST + Vec2(0, 500));
  const float scrolled = KelmDebugView::Instance()._pageDataScrollPosition.y;
  EXPECT_GT(scrolled, 300);
  // Far more than the list's length, so the position has to stop at its limit.
  harness.Drag(LIST, LIST + Vec2(0, 20000));
  EXPECT_LE(KelmDebugView::Instance()._pageDataScrollPosition.y,
            static_cast<float>(KelmDebugView::Instance()._pageDataFixY))
      << "no further than the end of the list";

  harness.Tap(CLOSE);
  harness.Step();
  EXPECT_FALSE(Shown());
  // The view was scrolled to its end when it closed, so the 0 below comes from opening it.
  Open();
  EXPECT_EQ(KelmDebugView::Instance()._pageDataScrollPosition.y, 0);
}

TEST_F(DebugMenuTest, ALongValueTakesMoreRows) {
  Open();
  const KelmDebugView& view = KelmDebugView::Instance();
  // A row is 120 high, so 360 means three. 100 characters fit into three rows but not two, which
  // puts a row at 34 to 49 characters.
  EXPECT_EQ(view.RowHeight(100, 864), 360) << "half a row is 402 wide: three rows";
  EXPECT_EQ(view.RowHeight(0, 864), 120) << "an empty value takes one row";
}

class DebugMenuWithoutLoggingTest : public DebugMenuTest {
 protected:
  // The value goes through the base constructor because the phone is set up there; setting it
  // afterwards would be too late.
  DebugMenuWithoutLoggingTest() : DebugMenuTest("0") {}
};

TEST_F(DebugMenuWithoutLoggingTest, TheFifthTapOnlyStartsTheCountAgain) {
  TapTimes(CORNER, 5);
  harness.Step();
  // Stricter than Shown(): the view must not even have been created. The count still returns to 0,
  // so the fifth tap was noticed and merely opened nothing.
  EXPECT_FALSE(KelmDebugView::HasInstance());
  EXPECT_EQ(KelmDebugMenu::Instance().clickCount, 0);
}

}  // namespace
}  // namespace Kelm
