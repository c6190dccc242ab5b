/*
 * Launches the application in a test harness and checks its start: the loading caption, the
 * settings, the demonstration screen and the login. The Boot tests build a harness of their own
 * from the shipped settings, the Settings tests call the loader without launching anything, and
 * the PlainLaunch tests play through a login that succeeds or fails. Most checks step the harness
 * until a scene or panel appears, so they depend on the order in which the start-up shows them.
 */
#include "app/boot.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "game/core/profile/player.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "sdk/demo/kelm_demo_scene.h"
#include "tests/app/plain_launch.h"
#include "tests/support/deep_json.h"
#include "tests/support/harness.h"

namespace app {
namespace {

using namespace engine;

TEST(Boot, CyclesTheCaptionAfreshAtEveryLaunch) {
  test::Harness harness(test::BuildFolder(), [] { Boot(Settings::Load(test::BuildFolder(), {})); });
  // The relaunch sits in the loop's step, so the second round checks that the caption begins at
  // "LOADING" again and doesn't go on from where the first launch left it.
  for (int launch = 0; launch < 2; ++launch, harness.Launch()) {
    harness.Step();
    const Label& caption = Scenes::Find("Canvas/Text_Loading")->Get<Label>();
    // Four captions, 0.3 seconds apart; the fifth text is the first again and proves that the
    // cycle wraps.
    for (const char* text : {"LOADING", "LOADING .", "LOADING . .", "LOADING . . .", "LOADING"}) {
      EXPECT_EQ(caption.text(), text);
      harness.Run(0.3);
    }
  }
}

TEST(Boot, GivesTheSdkWhatItNeedsToReadItsConfiguration) {
  test::Harness harness(test::BuildFolder(), [] { Boot(Settings::Load(test::BuildFolder(), {})); });
  // Called for its effect alone; the checks below read what it has set up.
  KelmSDKManager::Instance();
  EXPECT_EQ(Kelm::KelmStaticParams::Current().BundleID, "com.quillmoor.game");
  EXPECT_FALSE(Kelm::KelmStaticParams::Current().ApplovinKey.empty());
  EXPECT_THAT(harness.log.Take(LogLevel::Error), testing::IsEmpty());
}

TEST(Boot, OpensTheDemonstrationScreenInPlaceOfTheGame) {
  test::Harness harness(test::BuildFolder(), [] {
    Boot(Settings::Load(test::BuildFolder(), {}), Options{.demo = true});
  });
  harness.Run(1);
  EXPECT_EQ(Scenes::currentName(), Kelm::KelmDemoScene::SCENE);
  EXPECT_NE(Scenes::FindComponent<Kelm::KelmDemoScene>(), nullptr);
  EXPECT_TRUE(KelmSDKManager::Instance().isInit);
  EXPECT_FALSE(game::Player::initialized()) << "the game never starts";
}

TEST(Settings, TheOwnFileWins) {
  const test::TempDir folder;
  ReplaceFile(folder / "own.json", R"({"bundle_id": "org.example.mine"})");
  // The own file holds a single key, so the load succeeds only if the shipped settings supply the
  // rest.
  EXPECT_EQ(Settings::Load(test::BuildFolder(), folder / "own.json").bundleId, "org.example.mine");
}

TEST(Settings, AFaultNamesTheFileAndTheKeyAndQuotesNoValue) {
  const test::TempDir folder;
  nlohmann::ordered_json shipped =
      nlohmann::ordered_json::parse(ReadFile(test::BuildFolder() / "Assets" / "settings.json"));
  // Without "save" in the shipped file, the own file alone decides how far the reading gets: {}
  // fails on the section, a lone key fails on "save.iv", and a number fails on its type.
  shipped.erase("save");
  std::filesystem::create_directories(folder / "Assets");
  ReplaceFile(folder / "Assets" / "settings.json", shipped.dump());
  const struct {
    std::string own;
    const char* says;
  } cases[] = {
      {"{}", R"("save" is missing)"},
      {R"({"save": {"key": "secret-key"}})", R"("save.iv" is missing)"},
      {R"({"save": {"key": 12345, "iv": "secret-iv"}})", R"("save.key" must be a JSON string)"},
      {R"({"save": )" + test::NestedArrays(70'000) + "}", "not valid JSON"},
  };
  for (const auto& [own, says] : cases) {
    SCOPED_TRACE(says);
    ReplaceFile(folder / "own.json", own);
    // "secret" and "12345" occur in the values of the cases, so a message that quoted a value
    // would fail here. The own file must be named even when it is merely {}.
    EXPECT_THAT([&] { Settings::Load(folder.path(), folder / "own.json"); },
                testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                    testing::HasSubstr((folder / "own.json").string()), testing::HasSubstr(says),
                    testing::Not(testing::HasSubstr("secret")),
                    testing::Not(testing::HasSubstr("12345")))));
  }
}

TEST_F(PlainLaunch, TakesTheUserOfTheSdksLogin) {
  Boot(R"({"sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil([] { return Scenes::currentName() == "War"; }));
  EXPECT_NE(game::Player::inst().userId(), "test");
  EXPECT_FALSE(game::Player::inst().userId().empty());

  // The start-up waited for the SDK and its remote values once; a late answer starts nothing.
  KelmSDKManager::Instance().SetFirebaseFetchDataAsyncSuccess(false);
  // Some frames for a second login to start in, if the late answer were to cause one.
  harness->Step(3);
  const std::vector<std::string> lines = harness->log.Take(engine::LogLevel::Warning);
  // Counts over the whole launch, so both a missing login and a repeated one fail.
  EXPECT_EQ(std::count(
                lines.begin(), lines.end(),
                ">>>Call KelmSDKManager.Instance.Login (LOGIN_BY_GOOGLE_PLAY_GAMES_SERVICES_AUTO)"),
            1);
}

TEST_F(PlainLaunch, AFailedLoginWaitsOnThePanelForARetry) {
  // No server answers there.
  Boot(R"({"sdk": {"base_url": "http://127.0.0.1:1"}, "sandbox": {"sign_in": "accept"}})");
  ASSERT_TRUE(StepUntil([] { return Scenes::Find("Global/LoginFailed") != nullptr; }));
  EXPECT_NE(Scenes::currentName(), "War");
  EXPECT_FALSE(game::Player::initialized());

  // Retry logs in again, behind the spinner, and fails again.
  harness->Tap(*Scenes::Find("Global/LoginFailed/Root/Button_Retry"));
  // Checked right after the tap, before any step: the old panel must be gone, or the wait below
  // would end on it and not on the second failure.
  EXPECT_EQ(Scenes::Find("Global/LoginFailed"), nullptr);
  EXPECT_NE(Scenes::Find("Global/Wait"), nullptr);
  ASSERT_TRUE(StepUntil([] { return Scenes::Find("Global/LoginFailed") != nullptr; }));
  EXPECT_EQ(Scenes::Find("Global/Wait"), nullptr);
}

}  // namespace
}  // namespace app
