#include "app/boot.h"

#include <gmock/gmock.h>

#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/label.h"
#include "sdk/core/kelm_sdk_manager.h"
#include "sdk/core/kelm_static_params.h"
#include "tests/support/harness.h"

namespace app {
namespace {

using namespace engine;

TEST(Boot, CyclesTheCaptionAfreshAtEveryLaunch) {
  test::Harness harness(test::BuildFolder(), [] { Boot(Settings::Load(test::BuildFolder(), {})); });
  for (int launch = 0; launch < 2; ++launch, harness.Launch()) {
    harness.Step();
    const Label& caption = Scenes::Find("Canvas/Text_Loading")->Get<Label>();
    for (const char* text : {"LOADING", "LOADING .", "LOADING . .", "LOADING . . .", "LOADING"}) {
      EXPECT_EQ(caption.text(), text);
      harness.Run(0.3);
    }
  }
}

TEST(Boot, GivesTheSdkWhatItNeedsToReadItsConfiguration) {
  test::Harness harness(test::BuildFolder(), [] { Boot(Settings::Load(test::BuildFolder(), {})); });
  KelmSDKManager::Instance();
  EXPECT_EQ(Kelm::KelmStaticParams::Current().BundleID, "com.quillmoor.game");
  EXPECT_FALSE(Kelm::KelmStaticParams::Current().ApplovinKey.empty());
  EXPECT_THAT(harness.log.Take(LogLevel::Error), testing::IsEmpty());
}

TEST(Settings, TheOwnFileWins) {
  const test::TempDir folder;
  ReplaceFile(folder / "own.json", R"({"bundle_id": "org.example.mine"})");
  EXPECT_EQ(Settings::Load(test::BuildFolder(), folder / "own.json").bundleId, "org.example.mine");
}

}  // namespace
}  // namespace app
